#include "WebBackend/WebLabelPeer.h"

namespace WebBackend {

TWebLabelPeer::TWebLabelPeer(Toolkit::TLabel& label) : TWebControlPeer(label, "span") {
  Page::SetAttribute(Element(), "class", "label");
}

void TWebLabelPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Caption) {
    Page::SetText(Element(), Control().Caption());
    return;
  }
  TWebControlPeer::ApplyChange(what);
  // A page's plain text takes no name of its own: a label that has one (a note, a count) is a
  // named group round its text, which a screen reader reads with the name.
  if (what == Toolkit::TPeerChange::Accessibility && !Control().AccessibleName().empty())
    Page::SetAttribute(Element(), "role", "group");
}

}  // namespace WebBackend
