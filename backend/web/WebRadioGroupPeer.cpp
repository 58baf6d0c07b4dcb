/*
 * Shows a radio group as a fieldset with the caption in its legend and, for each item, a label
 * round a radio input and its text. Changes in the group reach ApplyChange, which rebuilds, places
 * or checks the buttons; the visitor's choice goes the other way, from an input's change event
 * through CallHandler to SetItemIndex. FItems keeps the order of the group's items, so one index
 * serves both sides.
 */
#include "WebBackend/WebRadioGroupPeer.h"

#include <algorithm>

#include "Toolkit/Forms.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {
namespace {

// The fieldset's border, and the room left of the buttons inside it.
constexpr std::int32_t Border = 2;
constexpr std::int32_t Inset = 6;
// An option button's round indicator.
constexpr std::int32_t IndicatorSize = 13;

}  // namespace

using Toolkit::TPeerChange;

TWebRadioGroupPeer::TWebRadioGroupPeer(Toolkit::TRadioGroup& group)
    : TWebControlPeer(group, "fieldset"), FGroup(group), FLegend(CreateChild("legend", Element())) {
  Page::SetAttribute(Element(), "class", "options");
}

void TWebRadioGroupPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Caption:
      Page::SetText(FLegend, FGroup.Caption());
      break;
    case TPeerChange::Items:
      MakeItems();
      break;
    case TPeerChange::ItemIndex:
      CheckItemIndex();
      break;
    case TPeerChange::Bounds:
    case TPeerChange::Font:
      TWebControlPeer::ApplyChange(what);
      PlaceItems();
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

// A negative index turns into a huge unsigned one and fails the range test, so the fieldset itself
// is the answer then, as it is for an empty group.
int TWebRadioGroupPeer::FocusElement() const noexcept {
  const auto index = static_cast<std::size_t>(FGroup.TabStopIndex());
  return index < FItems.size() ? FItems[index].Input : Element();
}

void TWebRadioGroupPeer::MakeItems() {
  for (const TItem& item : FItems) RemoveChild(item.Label);
  FItems.clear();
  // The browser keeps one button checked among those of one name, so the name carries this
  // element's handle, as in "options12", to keep groups apart.
  const std::string name = "options" + std::to_string(Element());
  const Toolkit::TStrings& items = FGroup.Items();
  for (std::size_t i = 0; i < items.Count(); ++i) {
    TItem item{CreateChild("label", Element()), 0};
    item.Input = CreateChild("input", item.Label);
    Page::SetAttribute(item.Input, "type", "radio");
    Page::SetAttribute(item.Input, "name", name);
    const int text = CreateChild("span", item.Label);
    Page::SetText(text, items[i]);
    const auto index = static_cast<std::int32_t>(i);
    Listen(item.Input, Page::TEventType::Change, [this, index] {
      Toolkit::Application->CallHandler([this, index] { FGroup.SetItemIndex(index); });
    });
    FItems.push_back(item);
  }
  // The new elements have neither place nor state yet, so both are applied here and do not wait
  // for another change.
  PlaceItems();
  CheckItemIndex();
}

void TWebRadioGroupPeer::PlaceItems() {
  if (FItems.empty()) return;
  // The legend stands in the top border, and the inner box starts below it.
  const std::int32_t lineHeight = TheWidgetSet().MeasureTextHeight(FGroup.Font());
  // With a line height of 15, a group of 200 by 100 gives 4, 0, 196 and 83.
  const Toolkit::TRect room = Toolkit::Rect(Inset - Border, 0, FGroup.Width() - 2 * Border,
                                            FGroup.Height() - lineHeight - Border);
  // A row fits the taller of text and indicator: a line height of 11 gives 15, one of 18 gives 20.
  const std::int32_t itemHeight = std::max(lineHeight, IndicatorSize) + 2;
  const auto count = static_cast<std::int32_t>(FItems.size());
  for (std::int32_t i = 0; i < count; ++i) {
    const Toolkit::TRect box = Toolkit::TRadioGroup::ItemBounds(room, i, count, itemHeight);
    Page::SetBounds(FItems[static_cast<std::size_t>(i)].Label, box.Left, box.Top,
                    box.Right - box.Left, box.Bottom - box.Top);
  }
}

void TWebRadioGroupPeer::CheckItemIndex() {
  // Only the tab stop is in the tab order; the arrows move among all the buttons, as the
  // browser moves them in a group of one name.
  const std::int32_t index = FGroup.ItemIndex();
  const std::int32_t tabStop = FGroup.TabStopIndex();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    // An ItemIndex that matches no button unchecks them all.
    Page::SetChecked(FItems[i].Input, static_cast<std::int32_t>(i) == index);
    Page::SetAttribute(FItems[i].Input, "tabindex",
                       static_cast<std::int32_t>(i) == tabStop ? TabIndex() : "-1");
  }
}

}  // namespace WebBackend
