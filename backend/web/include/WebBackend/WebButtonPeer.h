// The button's peer: an HTML button, which the browser clicks for the mouse, Enter and Space.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebButtonPeer : public TWebControlPeer {
 public:
  explicit TWebButtonPeer(Toolkit::TButton& button);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
};

}  // namespace WebBackend
