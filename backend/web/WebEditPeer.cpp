#include "WebBackend/WebEditPeer.h"

#include <utility>

#include "Toolkit/Forms.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebEditPeer::TWebEditPeer(Toolkit::TEdit& edit) : TWebControlPeer(edit, "input"), FEdit(edit) {
  Page::SetAttribute(Element(), "type", "text");
  Page::SetAttribute(Element(), "class", "edit");
  PlaceInTabOrder();
  Page::SetAttribute(Element(), "spellcheck", "false");
  Listen(Element(), Page::TEventType::Input, [this] {
    std::string text = Page::Value(Element());
    // The handler may wait beyond the nesting limit, so it keeps the text itself.
    Toolkit::Application->CallHandler([this, text = std::move(text)] { FEdit.SetText(text); });
  });
}

void TWebEditPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Text:
      if (Page::Value(Element()) != FEdit.Text()) Page::SetValue(Element(), FEdit.Text());
      break;
    case TPeerChange::Caption:
      // An edit's caption is not shown; its text is.
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
