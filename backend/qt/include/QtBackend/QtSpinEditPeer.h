// The spin box of a TSpinEdit: a QSpinBox over the control's range on the edit's colour. Its
// steps, by the arrows, Page Up and Page Down, its buttons and the mouse wheel, go by the
// toolkit's rule (TSpinEdit::StepValue) from the text as typed; the text the user types is the
// box's own until Enter or the focus leaving commits it through TSpinEdit::CommitText. Either
// way the control's Value changes through the application's handler call, and the box then
// shows it; the program's changes only show. Assistive technology reads it as a spin box with
// the control's accessible name and the shown number as its value.
#pragma once

#include <QSpinBox>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtSpinEditPeer : public TQtPeer<Toolkit::TSpinEdit, QSpinBox> {
 public:
  explicit TQtSpinEditPeer(Toolkit::TSpinEdit& edit);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::Base; }

 private:
  void ShowValue();
};

}  // namespace QtBackend
