/*
 * Shows a check box as a label element around an input and a caption span, so that a click on the
 * caption toggles the input too; the user's ticks go to the control, its changes to the page.
 */
#include "WebBackend/WebCheckBoxPeer.h"

#include "Toolkit/Forms.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebCheckBoxPeer::TWebCheckBoxPeer(Toolkit::TCheckBox& box)
    : TWebControlPeer(box, "label"),
      FBox(box),
      FInput(CreateChild("input", Element())),
      FCaption(CreateChild("span", Element())) {
  Page::SetAttribute(Element(), "class", "check");
  Page::SetAttribute(FInput, "type", "checkbox");
  PlaceInTabOrder();
  Listen(FInput, Page::TEventType::Change, [this] {
    // Read now and captured by value, because the handler call may wait and run after this event.
    const bool checked = Page::Checked(FInput);
    Toolkit::Application->CallHandler([this, checked] { FBox.SetChecked(checked); });
  });
}

void TWebCheckBoxPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Caption:
      Page::SetText(FCaption, FBox.Caption());
      break;
    case TPeerChange::Checked:
      Page::SetChecked(FInput, FBox.Checked());
      break;
    // These go on the input, not on the label as the base class would do, since the input has the
    // check box role.
    case TPeerChange::Accessibility:
      if (!FBox.AccessibleName().empty())
        Page::SetAttribute(FInput, "aria-label", FBox.AccessibleName());
      if (!FBox.AccessibleDescription().empty())
        Page::SetAttribute(FInput, "aria-description", FBox.AccessibleDescription());
      Page::SetAttribute(FInput, "aria-busy", FBox.Busy() ? "true" : "false");
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
