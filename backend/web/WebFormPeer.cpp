#include "WebBackend/WebFormPeer.h"

#include "Toolkit/Commands.h"
#include "Toolkit/Forms.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebFormPeer::TWebFormPeer(Toolkit::TForm& form) : TWebControlPeer(form, "div") {
  Page::SetAttribute(Element(), "class", "form");
  // Hidden until the toolkit shows the form, with every control in place.
  Page::SetStyle(Element(), "visibility", "hidden");
  Listen(Element(), Page::TEventType::ShortCut, [this] { RunShortCut(); });
}

const Toolkit::TControl* TWebFormPeer::ControlOf(const Toolkit::TControl& parent, int element) {
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    const Toolkit::TControl* child = parent.Controls(i);
    if (const TWebControlPeer* peer = Of(child); peer != nullptr && peer->Element() == element)
      return child;
    if (const Toolkit::TControl* inner = ControlOf(*child, element)) return inner;
  }
  return nullptr;
}

void TWebFormPeer::RunShortCut() {
  const Page::TShortCutDetail key = Page::DecodeShortCut(TheWidgetSet().EventDetail());
  const auto& form = static_cast<const Toolkit::TForm&>(Control());
  Toolkit::RunShortCut(form, ControlOf(form, key.Focused),
                       Toolkit::TShortCut{key.Modifiers, key.Key});
}

void TWebFormPeer::ShowShortCuts() {
  // The keys of the form's offered commands, which the page keeps from the browser's own
  // use of them (Ctrl+S would save the page) wherever the focus is outside a control that
  // takes such keys itself.
  std::string keys;
  for (const Toolkit::TCommand* command : Toolkit::CommandsWithin(Control())) {
    if (!command->ShortCut || !Toolkit::CommandOffered(*command)) continue;
    if (!keys.empty()) keys += ' ';
    keys += command->ShortCut.Text();
  }
  Page::SetAttribute(Element(), "data-shortcuts", keys);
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
    case TPeerChange::Visible: {
      ShowShortCuts();
      const bool shown = static_cast<const Toolkit::TForm&>(Control()).Visible();
      Page::SetStyle(Element(), "visibility", shown ? "visible" : "hidden");
      break;
    }
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
