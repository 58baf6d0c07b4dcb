// The check box's peer: a label that holds a checkbox input and the caption, so that a click
// on either turns the box over, as Space does while the input has the focus. The browser's
// change event sends the new state to the control; the program's changes only show. The
// control's accessible name and description go on the input, which is what a screen reader
// reads as the check box.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebCheckBoxPeer : public TWebControlPeer {
 public:
  explicit TWebCheckBoxPeer(Toolkit::TCheckBox& box);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  int FocusElement() const noexcept override { return FInput; }

 private:
  Toolkit::TCheckBox& FBox;
  int FInput;
  int FCaption;
};

}  // namespace WebBackend
