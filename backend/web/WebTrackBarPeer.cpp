#include "WebBackend/WebTrackBarPeer.h"

#include <optional>
#include <string>

#include "Toolkit/Forms.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebTrackBarPeer::TWebTrackBarPeer(Toolkit::TTrackBar& bar)
    : TWebControlPeer(bar, "input"), FBar(bar) {
  Page::SetAttribute(Element(), "type", "range");
  Page::SetAttribute(Element(), "class", "track");
  PlaceInTabOrder();
  Listen(Element(), Page::TEventType::Input, [this] {
    const std::optional<std::int32_t> position = FBar.PositionFromUnitText(Page::Value(Element()));
    if (!position) return;
    Toolkit::Application->CallHandler([this, at = *position] { FBar.SetPosition(at); });
  });
}

void TWebTrackBarPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Range:
      // In the bar's units, a step of one position; the page's keys work in whole positions.
      Page::SetAttribute(Element(), "min", FBar.UnitText(FBar.Min()));
      Page::SetAttribute(Element(), "max", FBar.UnitText(FBar.Max()));
      Page::SetAttribute(Element(), "step", FBar.UnitText(1));
      Page::SetAttribute(Element(), "data-positions-per-unit",
                         std::to_string(FBar.PositionsPerUnit()));
      Page::SetAttribute(Element(), "data-line-size", std::to_string(FBar.LineSize()));
      Page::SetAttribute(Element(), "data-page-size", std::to_string(FBar.PageSize()));
      [[fallthrough]];
    case TPeerChange::Position:
      // The input keeps its value within min and max, so the value follows the range.
      if (const std::string position = FBar.UnitText(FBar.Position());
          Page::Value(Element()) != position) {
        Page::SetValue(Element(), position);
      }
      // What a screen reader says of the bar, also where the value's text is a number the
      // browser would round.
      Page::SetAttribute(Element(), "aria-valuetext", FBar.UnitText(FBar.Position()));
      break;
    case TPeerChange::Caption:
      // A track bar shows no caption.
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace WebBackend
