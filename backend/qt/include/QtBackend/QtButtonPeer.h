// The push button of a TButton. A click with the mouse, or Enter, Return or Space while the
// button has the focus, runs the control's Click through the application's handler call, so
// that an exception from the event handler reaches the default error report.
#pragma once

#include <QPushButton>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtButtonPeer : public TQtPeer<Toolkit::TButton, QPushButton> {
 public:
  explicit TQtButtonPeer(Toolkit::TButton& button);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::Button; }
};

}  // namespace QtBackend
