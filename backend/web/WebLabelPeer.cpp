#include "WebBackend/WebLabelPeer.h"

namespace WebBackend {

TWebLabelPeer::TWebLabelPeer(Toolkit::TLabel& label) : TWebControlPeer(label, "span") {
  Page::SetAttribute(Element(), "class", "label");
}

void TWebLabelPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Caption) {
    Page::SetText(Element(), Control().Caption());
  } else {
    TWebControlPeer::ApplyChange(what);
  }
}

}  // namespace WebBackend
