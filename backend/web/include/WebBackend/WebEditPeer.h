// The one-line edit's peer: a text input on the control's colour. Each input event sends the
// field's value to the control's Text; a change of Text replaces the value unless it is that
// already, so the caret stays where the visitor put it. A screen reader reads the value.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebEditPeer : public TWebControlPeer {
 public:
  explicit TWebEditPeer(Toolkit::TEdit& edit);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TEdit& FEdit;
};

}  // namespace WebBackend
