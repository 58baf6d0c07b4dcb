#include "Win32Backend/Win32ControlPeer.h"

#include "Win32Backend/Win32FormPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <uxtheme.h>

namespace Win32Backend {
namespace {

// The window property that leads from a window to its peer.
constexpr const wchar_t* PeerProperty = L"Vantrelle.Peer";

// The first id given out is 101, clear of the dialog ids IDOK (1) and IDCANCEL (2).
int LastControlId = 100;

// Whether the window is a button that a theme draws with a text of its own: an option button,
// a check box or a group box, which Wine's theme draws in a font of its own, not the window's.
bool ThemeDrawsItsOwnText(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (_wcsicmp(name, L"Button") != 0) return false;
  switch (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) {
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
      return true;
    default:
      return false;
  }
}

}  // namespace

using Toolkit::TPeerChange;

COLORREF ToColorRef(Toolkit::TColor color) {
  // A resolved toolkit colour has red in its lowest byte, as a COLORREF has.
  return static_cast<COLORREF>(Toolkit::ColorToRGB(color) & 0xFFFFFFu);
}

TWin32ControlPeer::TWin32ControlPeer(Toolkit::TControl& control, HWND window)
    : FControl(control), FWindow(window) {
  if (FWindow == nullptr) {
    throw Toolkit::Exception("Windows could not make the window of " + control.Name());
  }
  // Messages sent while the window was being created found no property, and so no peer. OfWindow
  // casts the stored pointer straight back, so it must be stored as this base class.
  SetPropW(FWindow, PeerProperty, this);
}

// The property goes first, so that the messages DestroyWindow sends no longer reach a peer that is
// half destroyed.
TWin32ControlPeer::~TWin32ControlPeer() {
  RemovePropW(FWindow, PeerProperty);
  DestroyWindow(FWindow);
  if (FBrush != nullptr) DeleteObject(FBrush);
}

void TWin32ControlPeer::Changed(TPeerChange what) {
  ApplyChange(what);
}

void TWin32ControlPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Bounds: {
      const TWin32ControlPeer* parent = Of(FControl.Parent());
      const POINT origin = parent != nullptr ? parent->ScrollOrigin() : POINT{0, 0};
      SetWindowPos(FWindow, nullptr, FControl.Left() + origin.x, FControl.Top() + origin.y,
                   FControl.Width(), FControl.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      if (TWin32ControlPeer* container = Of(FControl.Parent())) container->ChildBoundsChanged();
      break;
    }
    case TPeerChange::Font:
      if (ShowFontFor(FWindow, FControl.Caption())) DrawInItsFont(FWindow);
      break;
    case TPeerChange::Caption:
      // The font first, so that a caption with a letter the face lacks never shows a bar.
      if (ShowFontFor(FWindow, FControl.Caption())) DrawInItsFont(FWindow);
      SetWindowTextW(FWindow, Widen(FControl.Caption()).c_str());
      break;
    case TPeerChange::Color:
      InvalidateRect(FWindow, nullptr, TRUE);
      break;
    default:
      break;
  }
}

void TWin32ControlPeer::SetFocus() {
  // SetFocus would activate an inactive window, a minimised one as well; the form gives the
  // focus on when it becomes active instead.
  HWND root = GetAncestor(FWindow, GA_ROOT);
  if (root != FWindow && GetActiveWindow() != root) {
    if (auto* form = dynamic_cast<TWin32FormPeer*>(OfWindow(root))) {
      form->FocusWhenActive(FWindow);
      return;
    }
  }
  ::SetFocus(FWindow);
}

bool TWin32ControlPeer::ShowFontFor(HWND window, const std::string& text) const {
  TWin32Fonts& fonts = TheWidgetSet().Fonts();
  HFONT font = fonts.ForText(FControl.Font(), Widen(text));
  if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) != font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  return font != fonts.Handle(FControl.Font());
}

void TWin32ControlPeer::DrawInItsFont(HWND window) {
  // A letter that the theme's font would show as a bar is worth the classic look. (A name of
  // a space is none: Wine refuses an empty one.)
  if (ThemeDrawsItsOwnText(window) && GetWindowTheme(window) != nullptr) {
    SetWindowTheme(window, L" ", L" ");
  }
}

// The brush stays the peer's and is valid until a call with another colour replaces it, so callers
// must neither delete nor keep it.
HBRUSH TWin32ControlPeer::SolidBrush(COLORREF color) {
  if (FBrush == nullptr || color != FBrushColor) {
    if (FBrush != nullptr) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(color);
    FBrushColor = color;
  }
  return FBrush;
}

HBRUSH TWin32ControlPeer::OwnColors(HDC context) {
  const COLORREF color = ToColorRef(FControl.Color());
  SetBkColor(context, color);
  SetTextColor(context, ToColorRef(FControl.TextColor()));
  return SolidBrush(color);
}

TWin32ControlPeer* TWin32ControlPeer::OfWindow(HWND window) noexcept {
  return window != nullptr ? static_cast<TWin32ControlPeer*>(GetPropW(window, PeerProperty))
                           : nullptr;
}

TWin32ControlPeer* TWin32ControlPeer::Of(const Toolkit::TControl* control) noexcept {
  return control != nullptr ? dynamic_cast<TWin32ControlPeer*>(control->Peer()) : nullptr;
}

// Null when the parent has no peer of this backend; Windows then refuses to create a WS_CHILD
// window, and the constructor throws.
HWND TWin32ControlPeer::ParentHandle(const Toolkit::TControl& control) noexcept {
  const TWin32ControlPeer* parent = Of(control.Parent());
  return parent != nullptr ? parent->Handle() : nullptr;
}

int TWin32ControlPeer::NextControlId() noexcept {
  return ++LastControlId;
}

}  // namespace Win32Backend
