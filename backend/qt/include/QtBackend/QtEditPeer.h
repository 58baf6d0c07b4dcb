// The line edit of a TEdit: one line of text on the edit's colour, Tab moving the focus on.
// What the user types replaces the control's Text through the application's handler call; a
// change of Text replaces what is shown unless it shows that already, so the caret stays where
// the user put it. Assistive technology reads the text as the edit's value.
#pragma once

#include <QLineEdit>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtEditPeer : public TQtPeer<Toolkit::TEdit, QLineEdit> {
 public:
  explicit TQtEditPeer(Toolkit::TEdit& edit);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::Base; }
};

}  // namespace QtBackend
