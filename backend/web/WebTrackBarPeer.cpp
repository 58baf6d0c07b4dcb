#include "WebBackend/WebTrackBarPeer.h"

#include <charconv>
#include <string>

#include "Toolkit/Forms.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebTrackBarPeer::TWebTrackBarPeer(Toolkit::TTrackBar& bar)
    : TWebControlPeer(bar, "input"), FBar(bar) {
  Page::SetAttribute(Element(), "type", "range");
  Page::SetAttribute(Element(), "class", "track");
  Page::SetAttribute(Element(), "step", "1");
  PlaceInTabOrder();
  Listen(Element(), Page::TEventType::Input, [this] {
    const std::string value = Page::Value(Element());
    std::int32_t position = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
    if (error != std::errc{} || end != value.data() + value.size()) return;
    Toolkit::Application->CallHandler([this, position] { FBar.SetPosition(position); });
  });
}

void TWebTrackBarPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Range:
      Page::SetAttribute(Element(), "min", std::to_string(FBar.Min()));
      Page::SetAttribute(Element(), "max", std::to_string(FBar.Max()));
      Page::SetAttribute(Element(), "data-line-size", std::to_string(FBar.LineSize()));
      Page::SetAttribute(Element(), "data-page-size", std::to_string(FBar.PageSize()));
      [[fallthrough]];
    case TPeerChange::Position:
      // The input keeps its value within min and max, so the value follows the range.
      if (const std::string position = std::to_string(FBar.Position());
          Page::Value(Element()) != position) {
        Page::SetValue(Element(), position);
      }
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
