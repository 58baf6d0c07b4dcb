#include "Win32Backend/Win32MemoPeer.h"

#include <vector>

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

namespace Win32Backend {
namespace {

std::wstring JoinLines(const Toolkit::TStrings& lines) {
  std::wstring text;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += L"\r\n";
    text += Widen(lines[i]);
  }
  return text;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

TWin32MemoPeer::TWin32MemoPeer(Toolkit::TMemo& memo)
    : TWin32ControlPeer(
          memo, CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_MULTILINE |
                                    ES_AUTOVSCROLL | ES_WANTRETURN,
                                0, 0, 0, 0, ParentHandle(memo),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                                TheWidgetSet().Instance(), nullptr)),
      FMemo(memo) {}

void TWin32MemoPeer::Show(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Lines: {
      const std::wstring text = JoinLines(FMemo.Lines());
      if (WindowText(Handle()) == text) return;
      FShowingLines = true;
      SetWindowTextW(Handle(), text.c_str());
      FShowingLines = false;
      break;
    }
    case Toolkit::TPeerChange::Font:
      TWin32ControlPeer::Show(what);
      // No margins inside the frame, as an EDIT has them with a bitmap font such as the
      // layout's, whose longest lines are about as wide as the room inside the frame.
      SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
      break;
    case Toolkit::TPeerChange::Caption:
      // A memo's caption is not shown; its lines are its text.
      break;
    default:
      TWin32ControlPeer::Show(what);
      break;
  }
}

void TWin32MemoPeer::Command(HWND /*from*/, WORD code) {
  if (code != EN_CHANGE || FShowingLines) return;
  const std::wstring text = WindowText(Handle());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    lines.push_back(Narrow(text.substr(start, end == std::wstring::npos ? end : end - start)));
    if (end == std::wstring::npos) break;
    start = end + 2;
  }
  Toolkit::TStrings strings;
  strings.Assign(std::move(lines));
  // The memo tells its peer about the new lines, which are the ones shown already.
  Toolkit::Application->CallHandler([this, &strings] { FMemo.SetLines(strings); });
}

HBRUSH TWin32MemoPeer::ControlColor(HDC context) {
  const COLORREF color = ToColorRef(FMemo.Color());
  SetBkColor(context, color);
  SetTextColor(context, ToColorRef(FMemo.Font().Color));
  return SolidBrush(color);
}

}  // namespace Win32Backend
