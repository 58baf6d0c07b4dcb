#include "WebBackend/WebMemoPeer.h"

#include <cmath>
#include <string>
#include <vector>

#include "Toolkit/Forms.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {
namespace {

// The width, in percent, that the desktop draws the memo's face at.
constexpr int Narrowing = 93;

std::string JoinLines(const Toolkit::TStrings& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

Toolkit::TStrings SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  Toolkit::TStrings strings;
  strings.Assign(std::move(lines));
  return strings;
}

}  // namespace

using Toolkit::TPeerChange;

TWebMemoPeer::TWebMemoPeer(Toolkit::TMemo& memo) : TWebControlPeer(memo, "textarea"), FMemo(memo) {
  Page::SetAttribute(Element(), "class", "memo");
  Page::SetAttribute(Element(), "tabindex", TabIndex());
  Page::SetAttribute(Element(), "spellcheck", "false");
  Page::SetStyle(Element(), "transform", "scaleX(0." + std::to_string(Narrowing) + ")");
  Listen(Element(), Page::TEventType::Input, [this] { TextEdited(); });
}

void TWebMemoPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Lines: {
      const std::string text = JoinLines(FMemo.Lines());
      if (Page::Value(Element()) != text) Page::SetValue(Element(), text);
      break;
    }
    case TPeerChange::Bounds: {
      const auto wide = static_cast<std::int32_t>(std::lround(FMemo.Width() * 100.0 / Narrowing));
      Page::SetBounds(Element(), FMemo.Left(), FMemo.Top(), wide, FMemo.Height());
      break;
    }
    case TPeerChange::Font:
      TWebControlPeer::ApplyChange(what);
      // A line as high as the toolkit measures it, so that the rows match the desktop's.
      Page::SetStyle(Element(), "line-height",
                     std::to_string(TheWidgetSet().MeasureTextHeight(FMemo.Font())) + "px");
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

void TWebMemoPeer::TextEdited() {
  const Toolkit::TStrings lines = SplitLines(Page::Value(Element()));
  if (lines == FMemo.Lines()) return;
  // The memo tells its peer about the new lines, which are the ones shown already.
  Toolkit::Application->CallHandler([this, &lines] { FMemo.SetLines(lines); });
}

}  // namespace WebBackend
