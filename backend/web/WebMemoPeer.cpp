#include "WebBackend/WebMemoPeer.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "Toolkit/Forms.h"
#include "Toolkit/StandInFaces.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {
namespace {

// The page's narrower memo face: Liberation Sans with a width axis, which font-stretch sets to
// the desktop's width, so that the box itself stays as laid out and its borders as crisp as any
// other control's.
constexpr const char* NarrowFamily = "\"Vantrelle Memo\", ";

// A text area's value breaks its lines with a line feed.
constexpr std::string_view LineBreak = "\n";

// The number of characters in a UTF-8 text.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

}  // namespace

using Toolkit::TPeerChange;

TWebMemoPeer::TWebMemoPeer(Toolkit::TMemo& memo) : TWebControlPeer(memo, "textarea"), FMemo(memo) {
  Page::SetAttribute(Element(), "class", "memo");
  PlaceInTabOrder();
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
    case TPeerChange::Font: {
      TWebControlPeer::ApplyChange(what);
      const Toolkit::TFaceStandIn* standIn = Toolkit::FaceStandIn(FMemo.Font().Name);
      if (standIn != nullptr && standIn->WidthPercent != 100) {
        TCssFont css = CssFont(FMemo.Font());
        css.Family = NarrowFamily + css.Family;
        const std::string stretch = std::to_string(standIn->WidthPercent) + "%";
        Page::SetStyle(Element(), "font-family", css.Family);
        Page::SetStyle(Element(), "font-stretch", stretch);
        // An engine that sets every glyph at whole pixels (WebKit does) draws the narrowed
        // face wider than its advances, the common lower-case letters by a third of a pixel
        // each, and the memo's lines would break early. The letters are then set closer by
        // what the sample measures beyond the desktop's width, shared among its characters,
        // so that the lines are as wide as the desktop's and break where the layout has them.
        const double desktop = standIn->SampleWidth * css.PixelSize / standIn->PixelSize;
        const std::string sample(standIn->Sample);
        const double drawn = Page::TextWidth(css.Shorthand(), stretch, sample);
        // A property of its own, which the stacked layout and a visitor's text spacing override.
        char spacing[32] = "normal";
        if (drawn > desktop) {
          std::snprintf(spacing, sizeof spacing, "%.3fpx",
                        (desktop - drawn) / static_cast<double>(Characters(sample)));
        }
        Page::SetStyle(Element(), "--memo-letter-spacing", spacing);
      }
      // A line as high as the toolkit measures it, so that the rows match the desktop's.
      Page::SetStyle(Element(), "line-height",
                     std::to_string(TheWidgetSet().MeasureTextHeight(FMemo.Font())) + "px");
      break;
    }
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
