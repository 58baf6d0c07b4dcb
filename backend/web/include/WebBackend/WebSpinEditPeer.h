// The number edit's peer: a number input with the control's range as its min and max and its
// Increment as its step. Up, Down, Page Up and Page Down step the value by the toolkit's rule
// (TSpinEdit::StepValue), from the text as typed: the page's own keydown listener queues each
// as a step event (its count of increments in the event's detail) in place of the browser's
// step. The text the user types is the input's until the browser commits it (Enter, the focus
// leaving, a click on its own arrows), and then its change event sends it through
// TSpinEdit::CommitText; a text that is no number the browser gives as "", which the rule
// answers by showing the value again. A screen reader reads it as a spin button with the
// control's accessible name and its value.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebSpinEditPeer : public TWebControlPeer {
 public:
  explicit TWebSpinEditPeer(Toolkit::TSpinEdit& edit);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TSpinEdit& FEdit;
};

}  // namespace WebBackend
