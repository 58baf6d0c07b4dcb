// The check box of a TCheckBox, its caption beside the box, on the control's colour. A click
// with the mouse, or Space while it has the focus, turns it over and tells the control through
// the application's handler call; the program's changes only show. Assistive technology reads
// it as a check box with its caption (or the control's accessible name) and its state.
#pragma once

#include <QCheckBox>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtCheckBoxPeer : public TQtPeer<Toolkit::TCheckBox, QCheckBox> {
 public:
  explicit TQtCheckBoxPeer(Toolkit::TCheckBox& box);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
};

}  // namespace QtBackend
