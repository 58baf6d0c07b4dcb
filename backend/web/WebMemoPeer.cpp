#include "WebBackend/WebMemoPeer.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "Toolkit/Forms.h"
#include "Toolkit/StandInFaces.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {
namespace {

// A text area's value breaks its lines with a line feed.
constexpr std::string_view LineBreak = "\n";

// The width, in percent, that the desktop draws the memo's face at: its stand-in's, where the
// face has one.
std::int32_t WidthPercent(const Toolkit::TFont& font) {
  const Toolkit::TFaceStandIn* standIn = Toolkit::FaceStandIn(font.Name);
  return standIn != nullptr ? standIn->WidthPercent : 100;
}

}  // namespace

using Toolkit::TPeerChange;

TWebMemoPeer::TWebMemoPeer(Toolkit::TMemo& memo) : TWebControlPeer(memo, "textarea"), FMemo(memo) {
  Page::SetAttribute(Element(), "class", "memo");
  Page::SetAttribute(Element(), "tabindex", TabIndex());
  Page::SetAttribute(Element(), "spellcheck", "false");
  Listen(Element(), Page::TEventType::Input, [this] { TextEdited(); });
}

void TWebMemoPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Lines: {
      const std::string text = Toolkit::JoinLines(FMemo.Lines(), LineBreak);
      if (Page::Value(Element()) != text) Page::SetValue(Element(), text);
      break;
    }
    case TPeerChange::Bounds: {
      const auto wide = static_cast<std::int32_t>(
          std::lround(FMemo.Width() * 100.0 / WidthPercent(FMemo.Font())));
      Page::SetBounds(Element(), FMemo.Left(), FMemo.Top(), wide, FMemo.Height());
      break;
    }
    case TPeerChange::Font:
      TWebControlPeer::ApplyChange(what);
      Page::SetStyle(Element(), "transform",
                     "scaleX(" + std::to_string(WidthPercent(FMemo.Font()) / 100.0) + ")");
      // A line as high as the toolkit measures it, so that the rows match the desktop's.
      Page::SetStyle(Element(), "line-height",
                     std::to_string(TheWidgetSet().MeasureTextHeight(FMemo.Font())) + "px");
      // The box is as much wider as the face is narrowed, which another face may change.
      ApplyChange(TPeerChange::Bounds);
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

void TWebMemoPeer::TextEdited() {
  Toolkit::TStrings lines = Toolkit::SplitLines(Page::Value(Element()), LineBreak);
  if (lines == FMemo.Lines()) return;
  // The memo tells its peer about the new lines, which are the ones shown already. The handler
  // may wait beyond the nesting limit, so it keeps the lines itself.
  Toolkit::Application->CallHandler([this, lines = std::move(lines)] { FMemo.SetLines(lines); });
}

}  // namespace WebBackend
