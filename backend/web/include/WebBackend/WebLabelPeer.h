// The label's peer: a span that shows the caption as text, on one line, on the control's
// colour; it takes no focus, and a screen reader reads its text.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebLabelPeer : public TWebControlPeer {
 public:
  explicit TWebLabelPeer(Toolkit::TLabel& label);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
};

}  // namespace WebBackend
