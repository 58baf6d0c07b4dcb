#include "WebBackend/WebSpinEditPeer.h"

#include <string>
#include <utility>

#include "Toolkit/Forms.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebSpinEditPeer::TWebSpinEditPeer(Toolkit::TSpinEdit& edit)
    : TWebControlPeer(edit, "input"), FEdit(edit) {
  Page::SetAttribute(Element(), "type", "number");
  Page::SetAttribute(Element(), "class", "spin");
  PlaceInTabOrder();
  // The handlers keep the text as it was when the event was taken, since they may wait beyond
  // the nesting limit.
  Listen(Element(), Page::TEventType::Change, [this] {
    std::string typed = Page::Value(Element());
    Toolkit::Application->CallHandler(
        [this, typed = std::move(typed)] { FEdit.CommitText(typed); });
  });
  Listen(Element(), Page::TEventType::Step, [this] {
    std::string typed = Page::Value(Element());
    const int steps = TheWidgetSet().EventDetail();
    Toolkit::Application->CallHandler([this, typed = std::move(typed), steps] {
      FEdit.CommitText(typed);
      FEdit.SetValue(FEdit.StepValue(steps));
    });
  });
}

void TWebSpinEditPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Range:
      Page::SetAttribute(Element(), "min", std::to_string(FEdit.MinValue()));
      Page::SetAttribute(Element(), "max", std::to_string(FEdit.MaxValue()));
      Page::SetAttribute(Element(), "step", std::to_string(FEdit.Increment()));
      [[fallthrough]];
    case TPeerChange::Position:
      // Also when the value stayed: a text the user typed that the rule did not take goes.
      if (const std::string value = FEdit.ValueText(); Page::Value(Element()) != value) {
        Page::SetValue(Element(), value);
      }
      break;
    case TPeerChange::Caption:
      // A number edit shows its value, not a caption.
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
