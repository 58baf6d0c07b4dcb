#include "Win32Backend/Win32MemoPeer.h"

#include <algorithm>
#include <vector>

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

namespace Win32Backend {
namespace {

constexpr UINT_PTR SubclassId = 1;

// A multi-line EDIT breaks its lines with a carriage return and a line feed.
constexpr std::string_view LineBreak = "\r\n";

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// How far the blanks at the ends of the lines may reach past the right edge of the formatting
// room `room`, in the window's font: as far as the widest run of them reaches beyond it, when
// what every line shows fits the room; not at all when some line must wrap anyway, since a
// wider formatting rectangle would then let its words run on into the hidden strip.
LONG TrailingBlankWidth(HWND window, const Toolkit::TStrings& lines, LONG room) {
  HDC context = GetDC(window);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  bool allFit = true;
  for (std::size_t i = 0; i < lines.Count() && allFit; ++i) {
    const std::wstring line = Widen(lines[i]);
    const std::size_t end = line.find_last_not_of(L' ');
    const std::size_t shown = end == std::wstring::npos ? 0 : end + 1;
    SIZE whole{};
    SIZE visible{};
    GetTextExtentPoint32W(context, line.c_str(), static_cast<int>(line.size()), &whole);
    GetTextExtentPoint32W(context, line.c_str(), static_cast<int>(shown), &visible);
    allFit = visible.cx <= room;
    widest = std::max(widest, whole.cx - room);
  }
  SelectObject(context, previous);
  ReleaseDC(window, context);
  return allFit ? widest : 0;
}

}  // namespace

TWin32MemoPeer::TWin32MemoPeer(Toolkit::TMemo& memo)
    : TWin32ControlPeer(
          memo, CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT |
                                    ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                0, 0, 0, 0, ParentHandle(memo),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                                TheWidgetSet().Instance(), nullptr)),
      FMemo(memo) {
  SetWindowSubclass(Handle(), EditProcedure, SubclassId, 0);
}

TWin32MemoPeer::~TWin32MemoPeer() {
  RemoveWindowSubclass(Handle(), EditProcedure, SubclassId);
}

LRESULT CALLBACK TWin32MemoPeer::EditProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // An EDIT asks the dialog keys to select all its text when Tab brings the focus, which in
  // a multiline one also scrolls to the end of the text: the memo's first lines would go out
  // of sight, with no scroll bar to bring them back.
  if (message == WM_GETDLGCODE) return result & ~LRESULT{DLGC_HASSETSEL};
  return result;
}

void TWin32MemoPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Lines: {
      const std::wstring text = Widen(Toolkit::JoinLines(FMemo.Lines(), LineBreak));
      if (WindowText(Handle()) != text) {
        FShowingLines = true;
        SetWindowTextW(Handle(), text.c_str());
        FShowingLines = false;
      }
      HangTrailingBlanks();
      break;
    }
    case Toolkit::TPeerChange::Font:
      TWin32ControlPeer::ApplyChange(what);
      // No margins inside the frame, as an EDIT has them with a bitmap font such as the
      // layout's, whose longest lines are as wide as the room inside the frame.
      SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
      HangTrailingBlanks();
      break;
    case Toolkit::TPeerChange::Bounds:
      // A new size sets the formatting rectangle back to the room inside the frame.
      TWin32ControlPeer::ApplyChange(what);
      HangTrailingBlanks();
      break;
    case Toolkit::TPeerChange::Caption:
      // A memo's caption is not shown; its lines are its text.
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

void TWin32MemoPeer::HangTrailingBlanks() {
  // The EDIT wraps a line when the line is wider than its formatting rectangle, the blanks at
  // its end included, so a line whose last word ends at the rectangle's right edge and is
  // followed by a blank would lose that word to the next line. Where every line's words fit
  // the room inside the frame, the rectangle reaches past its right edge by as much as the
  // blanks need, where they hang unseen, as a word processor lets them. Where some line is
  // wider than the room (another face, another size), the EDIT wraps at the room's own edge,
  // so that no word is ever cut there; text that then falls below the frame stays in reach of
  // the caret and the wheel, which scroll an EDIT with ES_AUTOVSCROLL.
  HWND window = Handle();
  RECT rectangle{};
  GetClientRect(window, &rectangle);
  // Whatever the EDIT keeps inside the rectangle it is given (a pixel on each side within a
  // sunken frame, and the margins), it keeps inside a wider one as it does inside its own.
  SendMessageW(window, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rectangle));
  RECT room{};
  SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  const LONG hang = TrailingBlankWidth(window, FMemo.Lines(), room.right - room.left);
  if (hang == 0) return;
  rectangle.right += hang;
  SendMessageW(window, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rectangle));
}

void TWin32MemoPeer::Command(HWND /*from*/, WORD code) {
  if (code != EN_CHANGE || FShowingLines) return;
  Toolkit::TStrings strings = Toolkit::SplitLines(Narrow(WindowText(Handle())), LineBreak);
  // The memo tells its peer about the new lines, which are the ones shown already.
  Toolkit::Application->CallHandler(
      [this, strings = std::move(strings)] { FMemo.SetLines(strings); });
}

HBRUSH TWin32MemoPeer::ControlColor(HDC context) {
  const COLORREF color = ToColorRef(FMemo.Color());
  SetBkColor(context, color);
  SetTextColor(context, ToColorRef(FMemo.TextColor()));
  return SolidBrush(color);
}

}  // namespace Win32Backend
