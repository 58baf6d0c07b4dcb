#include "WebBackend/WebFormPeer.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebFormPeer::TWebFormPeer(Toolkit::TForm& form) : TWebControlPeer(form, "div") {
  Page::SetAttribute(Element(), "class", "form");
  // Hidden until the toolkit shows the form, with every control in place.
  Page::SetStyle(Element(), "visibility", "hidden");
}

void TWebFormPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Caption:
      Page::SetTitle(Control().Caption());
      break;
    case TPeerChange::Bounds:
      // Where a window would go on a screen is the browser's matter here: the block keeps
      // only the layout's size.
      Page::SetStyle(Element(), "width", std::to_string(Control().Width()) + "px");
      Page::SetStyle(Element(), "height", std::to_string(Control().Height()) + "px");
      break;
    case TPeerChange::Visible:
      Page::SetStyle(Element(), "visibility", "visible");
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
