// The form's peer: a block of the layout's size in the page, its caption the page's title.
// The page has no frame or title bar, so the form's outer box is the block's box and its
// children sit in it at their own places; a page smaller than the block scrolls. A shortcut
// key pressed anywhere in the block runs the form's command through the toolkit's rule.
#pragma once

#include "Toolkit/Forms.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebFormPeer : public TWebControlPeer {
 public:
  explicit TWebFormPeer(Toolkit::TForm& form);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  /// The control inside `parent`, however deep, whose peer's element is `element`.
  static const Toolkit::TControl* ControlOf(const Toolkit::TControl& parent, int element);
  void RunShortCut();
  void ShowShortCuts();
};

}  // namespace WebBackend
