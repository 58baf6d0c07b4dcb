#include "Win32Backend/Win32FormPeer.h"

#include <algorithm>

#include "Toolkit/ScrollInView.h"
#include "Win32Backend/Win32ButtonPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

namespace Win32Backend {

using Toolkit::TPeerChange;

namespace {

// Made without WS_VISIBLE, so the window stays hidden until the form's Visible change shows it.
HWND MakeFormWindow(const Toolkit::TForm& form) {
  return CreateWindowExW(WS_EX_CONTROLPARENT, FormClassName, Widen(form.Caption()).c_str(),
                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, form.Left(), form.Top(),
                         form.Width(), form.Height(), nullptr, nullptr, TheWidgetSet().Instance(),
                         nullptr);
}

bool IsOwnChild(HWND form, HWND window) {
  return window != nullptr && IsChild(form, window);
}

}  // namespace

TWin32FormPeer::TWin32FormPeer(Toolkit::TForm& form)
    : TWin32ControlPeer(form, MakeFormWindow(form)), FForm(form) {
  // The class's icons serve the title bar; the task bar and Alt+Tab ask the window for them.
  const TWin32WidgetSet& widgetSet = TheWidgetSet();
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(widgetSet.BigIcon()));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(widgetSet.SmallIcon()));
}

void TWin32FormPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Bounds:
      // The form's width and height are its outer size, as a top-level window's are.
      SetWindowPos(Handle(), nullptr, FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case TPeerChange::Visible:
      ShowWindowAsStarted();
      break;
    case TPeerChange::Font:
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

void TWin32FormPeer::ShowWindowAsStarted() {
  if (!FForm.Visible()) {
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  if (IsWindowVisible(Handle())) {
    SetForegroundWindow(Handle());
    return;
  }
  SetTabOrder();
  int command = SW_SHOWNORMAL;
  switch (TheWidgetSet().StartupShowState()) {
    case Toolkit::TWidgetSet::TShowState::Maximized:
      command = SW_SHOWMAXIMIZED;
      break;
    case Toolkit::TWidgetSet::TShowState::MinimizedNoActivate:
      command = SW_SHOWMINNOACTIVE;
      break;
    case Toolkit::TWidgetSet::TShowState::Normal:
      break;
  }
  ShowWindow(Handle(), command);
  UpdateWindow(Handle());
}

// The dialog functions walk the children in z-order, so that order is made to match the tab order.
// For A, B, C, A goes to the top, B behind A and C behind B; a control without a peer is skipped
// and does not break the chain.
void TWin32FormPeer::SetTabOrder() {
  HWND previous = HWND_TOP;
  for (const Toolkit::TControl* control : FForm.TabOrderList()) {
    const TWin32ControlPeer* peer = Of(control);
    if (peer == nullptr) continue;
    SetWindowPos(peer->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = peer->Handle();
  }
}

void TWin32FormPeer::ChildBoundsChanged() {
  const Toolkit::TPoint children = FForm.ChildExtent();
  const SIZE extent{children.X, children.Y};
  // Scrolling moves the children through the same Bounds change, which arrives here again; the
  // unchanged extent ends that circle.
  if (extent.cx == FExtent.cx && extent.cy == FExtent.cy) return;
  FExtent = extent;
  UpdateScrollBars();
}

void TWin32FormPeer::UpdateScrollBars() {
  // Showing a bar changes the client area, which calls here again through WM_SIZE.
  if (FUpdatingScrollBars) return;
  FUpdatingScrollBars = true;
  // The room there would be without bars, and then what each bar that is needed takes away.
  RECT client{};
  GetClientRect(Handle(), &client);
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  // One bar can make the other necessary. With 17-pixel bars, room for 310 by 380 and an extent of
  // 300 by 390, the width fits at first, but the vertical bar leaves 293, so a horizontal one is
  // needed too and the height drops to 363.
  LONG width = client.right + ((style & WS_VSCROLL) != 0 ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  LONG height = client.bottom + ((style & WS_HSCROLL) != 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  bool horizontal = FExtent.cx > width;
  const bool vertical =
      FExtent.cy > (horizontal ? height - GetSystemMetrics(SM_CYHSCROLL) : height);
  if (vertical) width -= GetSystemMetrics(SM_CXVSCROLL);
  horizontal = horizontal || FExtent.cx > width;
  if (horizontal) height -= GetSystemMetrics(SM_CYHSCROLL);

  POINT position{};
  for (const int bar : {SB_HORZ, SB_VERT}) {
    const bool needed = bar == SB_HORZ ? horizontal : vertical;
    const LONG extent = bar == SB_HORZ ? FExtent.cx : FExtent.cy;
    // Taking bars away from a tiny client area can go below zero, which would become a huge page
    // once cast to unsigned.
    const LONG page = std::max<LONG>(bar == SB_HORZ ? width : height, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // The range is inclusive, and the furthest position is nMax - nPage + 1: an extent of 300 with
    // a page of 293 gives 299 - 293 + 1 = 7, exactly the hidden part.
    info.nMax = needed ? extent - 1 : 0;
    info.nPage = needed ? static_cast<UINT>(page) : 0;
    SetScrollInfo(Handle(), bar, &info, TRUE);
    ShowScrollBar(Handle(), bar, needed ? TRUE : FALSE);
    // Windows has fitted the old position to the new range and page, so it is read back rather
    // than assumed.
    info.fMask = SIF_POS;
    GetScrollInfo(Handle(), bar, &info);
    (bar == SB_HORZ ? position.x : position.y) = needed ? info.nPos : 0;
  }
  FUpdatingScrollBars = false;
  // The position comes back as far as the window grew.
  ScrollTo(position.x, position.y);
}

void TWin32FormPeer::ScrollToFocus(HWND focus) {
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  if ((style & (WS_HSCROLL | WS_VSCROLL)) == 0) return;
  for (std::size_t i = 0; i < FForm.ControlCount(); ++i) {
    const Toolkit::TControl& child = *FForm.Controls(i);
    const TWin32ControlPeer* peer = Of(&child);
    if (peer == nullptr || (peer->Handle() != focus && IsChild(peer->Handle(), focus) == FALSE))
      continue;
    RECT client{};
    GetClientRect(Handle(), &client);
    const Toolkit::TPoint position = Toolkit::ScrollInView(
        Toolkit::Rect(FScroll.x, FScroll.y, FScroll.x + client.right, FScroll.y + client.bottom),
        Toolkit::Rect(child.Left(), child.Top(), child.Left() + child.Width(),
                      child.Top() + child.Height()));
    POINT clamped{};
    for (const int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_POS;
      info.nPos = bar == SB_HORZ ? position.X : position.Y;
      SetScrollInfo(Handle(), bar, &info, TRUE);
      GetScrollInfo(Handle(), bar, &info);
      (bar == SB_HORZ ? clamped.x : clamped.y) = info.nPos;
    }
    ScrollTo((style & WS_HSCROLL) != 0 ? clamped.x : 0, (style & WS_VSCROLL) != 0 ? clamped.y : 0);
    return;
  }
}

void TWin32FormPeer::ScrollTo(LONG x, LONG y) {
  if (x == FScroll.x && y == FScroll.y) return;
  FScroll = {x, y};
  for (std::size_t i = 0; i < FForm.ControlCount(); ++i) {
    if (TWin32ControlPeer* child = Of(FForm.Controls(i))) child->Changed(TPeerChange::Bounds);
  }
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TWin32FormPeer::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, &info);
  int position = info.nPos;
  const int line = 16;
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The position comes from SCROLLINFO because the one in the message has only 16 bits.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  // Positions beyond the ends are left to Windows to limit, and the result is read back: a line up
  // from 5 asks for -11 and gives 0, and SB_BOTTOM asks for nMax but gives the last full page.
  SetScrollInfo(Handle(), bar, &info, TRUE);
  GetScrollInfo(Handle(), bar, &info);
  if (bar == SB_HORZ) {
    ScrollTo(info.nPos, FScroll.y);
  } else {
    ScrollTo(FScroll.x, info.nPos);
  }
}

LRESULT CALLBACK TWin32FormPeer::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  auto* peer = dynamic_cast<TWin32FormPeer*>(OfWindow(window));
  // This covers messages that come before the constructor has set the property or after the
  // destructor has removed it.
  if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return peer->Answer(message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through Windows' own frames; the handlers report their own errors, so
    // what arrives here is a failure of the backend itself.
    std::terminate();
  }
}

LRESULT TWin32FormPeer::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Handle();
  switch (message) {
    case WM_CLOSE:
      Toolkit::Application->RequestClose(FForm);
      return 0;
    case WM_COMMAND:
      if (TWin32ControlPeer* child = OfWindow(reinterpret_cast<HWND>(lParam))) {
        child->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      } else if (TWin32ControlPeer* byId = OfWindow(GetDlgItem(window, LOWORD(wParam)))) {
        byId->Command(byId->Handle(), HIWORD(wParam));
      }
      return 0;
    case WM_NOTIFY: {
      // An up-down control tells of its arrows so; its peer is its buddy's.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && header->code == UDN_DELTAPOS) {
        auto* buddy = reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, UDM_GETBUDDY, 0, 0));
        if (TWin32ControlPeer* child = OfWindow(buddy)) return child->Notify(*header);
      }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (TWin32ControlPeer* child = OfWindow(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case DM_GETDEFID: {
      // Enter clicks the button that has the focus; the form has no default button of its own.
      HWND focus = GetFocus();
      if (IsOwnChild(window, focus) && dynamic_cast<TWin32ButtonPeer*>(OfWindow(focus))) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(lParam) != 0
                        ? reinterpret_cast<HWND>(wParam)
                        : GetNextDlgTabItem(window, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target != nullptr) {
        ::SetFocus(target);
        // As in a dialog: a one-line edit that the keyboard comes to has its text selected,
        // so that what is typed replaces it.
        if ((SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
          SendMessageW(target, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); IsOwnChild(window, focus)) FFocus = focus;
        return 0;
      }
      // Not while minimised (the high word): the focus waits for the restore.
      if (HIWORD(wParam) != 0) return 0;
      if (IsOwnChild(window, FFocus)) {
        ::SetFocus(FFocus);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (IsOwnChild(window, FFocus)) ::SetFocus(FFocus);
      return 0;
    case WM_SIZE:
      UpdateScrollBars();
      break;
    case WM_HSCROLL:
      // A track bar's moves come as the scroll bar's would, from the track bar's window.
      if (lParam != 0) {
        if (TWin32ControlPeer* child = OfWindow(reinterpret_cast<HWND>(lParam)))
          child->Command(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return 0;
      }
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      // An up-down control's arrows come as a scroll bar's would; its peer has had them as
      // UDN_DELTAPOS, and the form does not scroll for them.
      if (lParam != 0) return 0;
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, SolidBrush(ToColorRef(FForm.Color())));
      return 1;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Win32Backend
