/*
 * Shows a radio group as a group box window that is the parent of one radio button per item.
 * Changes in the group come down through ApplyChange, which rebuilds, checks or places the
 * buttons. Clicks reach Command through the box's subclass procedure, arrow keys come in through
 * ArrowKey, and both set the group's index through the application's handler call. FButtons keeps
 * the order of the items, so a button's place in it is its item's index.
 */
#include "Win32Backend/Win32RadioGroupPeer.h"

#include <algorithm>

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32FormPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

namespace Win32Backend {
namespace {

constexpr UINT_PTR SubclassId = 1;

}  // namespace

using Toolkit::TPeerChange;

TWin32RadioGroupPeer::TWin32RadioGroupPeer(Toolkit::TRadioGroup& group)
    : TWin32ControlPeer(
          group, CreateWindowExW(WS_EX_CONTROLPARENT, L"BUTTON", L"",
                                 WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 0, 0, 0, 0,
                                 ParentHandle(group), nullptr, TheWidgetSet().Instance(), nullptr)),
      FGroup(group) {
  // Buttons send their notices and colour questions to their parent, which is the box and not the
  // form, so the box's own procedure has to answer them.
  SetWindowSubclass(Handle(), BoxProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TWin32RadioGroupPeer::~TWin32RadioGroupPeer() {
  // The procedure holds a bare pointer to this peer, so it is taken off before the peer goes.
  RemoveWindowSubclass(Handle(), BoxProcedure, SubclassId);
}

void TWin32RadioGroupPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Items:
      MakeButtons();
      break;
    case TPeerChange::ItemIndex:
      CheckItemIndex();
      break;
    case TPeerChange::Font: {
      TWin32ControlPeer::ApplyChange(what);
      ShowItemFonts();
      // The caption's line height sets where the rows begin and how high each button is, so a new
      // font moves the buttons.
      PlaceButtons();
      break;
    }
    case TPeerChange::Bounds:
      TWin32ControlPeer::ApplyChange(what);
      PlaceButtons();
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

void TWin32RadioGroupPeer::MakeButtons() {
  // The buttons are not matched against the old ones: any change of the items replaces them all.
  for (HWND button : FButtons) DestroyWindow(button);
  FButtons.clear();
  const auto& items = FGroup.Items();
  for (std::size_t i = 0; i < items.Count(); ++i) {
    // WS_GROUP on the first button alone makes all of them one group, within which Windows
    // unchecks the others when one is clicked.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    HWND button =
        CreateWindowExW(0, L"BUTTON", Widen(items[i]).c_str(), style, 0, 0, 0, 0, Handle(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                        TheWidgetSet().Instance(), nullptr);
    FButtons.push_back(button);
  }
  // New buttons have no size, no chosen font and no check mark; these three calls supply them.
  ShowItemFonts();
  PlaceButtons();
  CheckItemIndex();
}

void TWin32RadioGroupPeer::ShowItemFonts() {
  const auto& items = FGroup.Items();
  bool linked = false;
  // The shorter of the two lists ends the loop, so neither is read past its end.
  for (std::size_t i = 0; i < FButtons.size() && i < items.Count(); ++i) {
    // ShowFontFor stands before the "or" so that it still runs for every button after one has
    // returned true.
    linked = ShowFontFor(FButtons[i], items[i]) || linked;
  }
  // The buttons of one group keep one look, drawn in their fonts where one of them must be.
  if (linked) {
    for (HWND button : FButtons) DrawInItsFont(button);
  }
}

void TWin32RadioGroupPeer::PlaceButtons() {
  if (FButtons.empty()) return;
  // The rows share the room below the caption's line; each button is a line and a little high,
  // in the middle of its row.
  const int line = TheWidgetSet().Fonts().LineHeight(FGroup.Font());
  const int top = line + 2;
  const int left = 8;
  // With a line of 16, a width of 200 and a height of 100, the room runs from 8 to 196 across and
  // from 18 to 96 down. In a group too small for that, the limits keep the width and height at
  // zero instead of negative.
  const Toolkit::TRect room = Toolkit::Rect(
      left, top, left + std::max(FGroup.Width() - left - 4, 0), std::max(FGroup.Height() - 4, top));
  const int count = static_cast<int>(FButtons.size());
  for (int i = 0; i < count; ++i) {
    const Toolkit::TRect item = Toolkit::TRadioGroup::ItemBounds(room, i, count, line + 4);
    SetWindowPos(FButtons[static_cast<std::size_t>(i)], nullptr, item.Left, item.Top, item.Width(),
                 item.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TWin32RadioGroupPeer::CheckItemIndex() {
  const int index = FGroup.ItemIndex();
  // While this is set, Command ignores clicks, so checks made here are not taken for the user's
  // choice.
  FShowingItemIndex = true;
  for (std::size_t i = 0; i < FButtons.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    SendMessageW(FButtons[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab reaches the group at its selected button (the first while none is).
    const LONG_PTR style = GetWindowLongPtrW(FButtons[i], GWL_STYLE);
    const bool tabStop = static_cast<int>(i) == FGroup.TabStopIndex();
    SetWindowLongPtrW(FButtons[i], GWL_STYLE,
                      tabStop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP}));
  }
  FShowingItemIndex = false;
}

HBRUSH TWin32RadioGroupPeer::ControlColor(HDC context) {
  // The box and its buttons show the colour of the form under the group.
  const Toolkit::TControl* parent = FGroup.Parent();
  const COLORREF color = ToColorRef(parent != nullptr ? parent->Color() : Toolkit::clBtnFace);
  SetBkColor(context, color);
  SetTextColor(context, ToColorRef(FGroup.TextColor()));
  return SolidBrush(color);
}

void TWin32RadioGroupPeer::SetFocus() {
  if (FButtons.empty()) return;
  // The index is held to the last button: a tab stop of 4 with three buttons gives 2.
  const auto index = static_cast<std::size_t>(
      std::min(FGroup.TabStopIndex(), static_cast<int>(FButtons.size()) - 1));
  HWND button = FButtons[index];
  HWND root = GetAncestor(Handle(), GA_ROOT);
  // Setting the focus would activate a window that is not active, so its form peer is given the
  // button to focus once it becomes active.
  if (GetActiveWindow() != root) {
    if (auto* form = dynamic_cast<TWin32FormPeer*>(OfWindow(root))) {
      form->FocusWhenActive(button);
      return;
    }
  }
  ::SetFocus(button);
}

bool TWin32RadioGroupPeer::ArrowKey(HWND button, WPARAM key) {
  const auto found = std::find(FButtons.begin(), FButtons.end(), button);
  // False tells the caller that the key was not handled here, as for a window that is not one of
  // the buttons.
  if (found == FButtons.end()) return false;
  int step = 0;
  switch (key) {
    case VK_DOWN:
    case VK_RIGHT:
      step = 1;
      break;
    case VK_UP:
    case VK_LEFT:
      step = -1;
      break;
    default:
      return false;
  }
  // Windows' own search for the next button of a group runs on past the group's last button
  // into the windows after it; the items wrap round here instead.
  const int count = static_cast<int>(FButtons.size());
  // Adding the count keeps the sum from going negative: with three buttons, down from 2 gives 6 %
  // 3 = 0, and up from 0 gives 2 % 3 = 2.
  const int index = (static_cast<int>(found - FButtons.begin()) + step + count) % count;
  ::SetFocus(FButtons[static_cast<std::size_t>(index)]);
  if (index != FGroup.ItemIndex()) {
    Toolkit::Application->CallHandler([this, index] { FGroup.SetItemIndex(index); });
  }
  return true;
}

void TWin32RadioGroupPeer::Command(HWND from, WORD code) {
  if (code != BN_CLICKED || FShowingItemIndex) return;
  const auto found = std::find(FButtons.begin(), FButtons.end(), from);
  if (found == FButtons.end()) return;
  const auto index = static_cast<std::int32_t>(found - FButtons.begin());
  // A click on the button already selected changes nothing, so no handler is run.
  if (index == FGroup.ItemIndex()) return;
  Toolkit::Application->CallHandler([this, index] { FGroup.SetItemIndex(index); });
}

LRESULT CALLBACK TWin32RadioGroupPeer::BoxProcedure(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR /*id*/,
                                                    DWORD_PTR data) {
  auto* peer = reinterpret_cast<TWin32RadioGroupPeer*>(data);
  switch (message) {
    case WM_COMMAND:
      // For a control's notice, lParam carries the window that sent it and the high word of wParam
      // its code.
      peer->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(peer->ControlColor(reinterpret_cast<HDC>(wParam)));
    case WM_ERASEBKGND: {
      // A group box paints only its frame and caption, and the form leaves its children's
      // area alone; the inside would show whatever was on the screen before.
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               peer->ControlColor(reinterpret_cast<HDC>(wParam)));
      // A nonzero answer tells Windows that the background has been erased.
      return 1;
    }
    default:
      return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace Win32Backend
