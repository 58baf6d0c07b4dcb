// The form's peer: a block of the layout's size in the page, its caption the page's title.
// The page has no frame or title bar, so the form's outer box is the block's box and its
// children sit in it at their own places; a page smaller than the block scrolls.
#pragma once

#include "Toolkit/Forms.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebFormPeer : public TWebControlPeer {
 public:
  explicit TWebFormPeer(Toolkit::TForm& form);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
};

}  // namespace WebBackend
