/*
 * Shows a toolkit button as an HTML button element: a click reaches the control through the
 * application's handler call, and ApplyChange carries the control's caption and font to the page.
 */
#include "WebBackend/WebButtonPeer.h"

#include "Toolkit/Forms.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebButtonPeer::TWebButtonPeer(Toolkit::TButton& button) : TWebControlPeer(button, "button") {
  // HTML makes a button without a type a submit button inside a form element.
  Page::SetAttribute(Element(), "type", "button");
  PlaceInTabOrder();
  Listen(Element(), Page::TEventType::Click, [&button] {
    Toolkit::Application->CallHandler([&button] { button.Click(); }, Toolkit::THandlerKind::Press);
  });
}

void TWebButtonPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Caption:
      Page::SetText(Element(), Control().Caption());
      break;
    case TPeerChange::Color:
      // A button keeps the face of the page's buttons.
      break;
    case TPeerChange::Font:
      Page::SetStyle(Element(), "font", CssFont(Control().Font()).Shorthand());
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
