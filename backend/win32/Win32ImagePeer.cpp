#include "Win32Backend/Win32ImagePeer.h"

#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {

BITMAPINFO TopDownBitmapInfo(std::int32_t width, std::int32_t height) noexcept {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TWin32ImagePeer::TWin32ImagePeer(Toolkit::TImage& image)
    : TWin32ControlPeer(
          image,
          CreateWindowExW(0, ImageClassName, L"", WS_CHILD | WS_VISIBLE | WS_GROUP, 0, 0, 0, 0,
                          ParentHandle(image), nullptr, TheWidgetSet().Instance(), nullptr)),
      FImage(image) {}

void TWin32ImagePeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Picture) {
    InvalidateRect(Handle(), nullptr, FALSE);
  } else if (what == Toolkit::TPeerChange::Accessibility) {
    // The proxies that give a plain window to assistive technology name it by its text.
    SetWindowTextW(Handle(), Widen(FImage.AccessibleName()).c_str());
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
  } else {
    TWin32ControlPeer::ApplyChange(what);
  }
}

void TWin32ImagePeer::Paint() {
  PAINTSTRUCT paint{};
  HDC context = BeginPaint(Handle(), &paint);
  RECT client{};
  GetClientRect(Handle(), &client);
  const Toolkit::TBitmap* bitmap = FImage.Picture();
  if (bitmap != nullptr && bitmap->Width() > 0 && bitmap->Height() > 0) {
    const BITMAPINFO info = TopDownBitmapInfo(bitmap->Width(), bitmap->Height());
    SetDIBitsToDevice(context, 0, 0, static_cast<DWORD>(bitmap->Width()),
                      static_cast<DWORD>(bitmap->Height()), 0, 0, 0,
                      static_cast<UINT>(bitmap->Height()), bitmap->Pixels(), &info, DIB_RGB_COLORS);
    ExcludeClipRect(context, 0, 0, bitmap->Width(), bitmap->Height());
  }
  const Toolkit::TControl* parent = FImage.Parent();
  FillRect(context, &client,
           SolidBrush(ToColorRef(parent != nullptr ? parent->Color() : Toolkit::clBtnFace)));
  if (GetFocus() == Handle()) {
    SelectClipRgn(context, nullptr);
    const Toolkit::TRect cue = Toolkit::FocusCueRect(FImage);
    const RECT box{cue.Left, cue.Top, cue.Right, cue.Bottom};
    DrawFocusRect(context, &box);
  }
  EndPaint(Handle(), &paint);
}

void TWin32ImagePeer::ShowMenu(LPARAM where) {
  // From the keyboard the menu comes at the picture's middle; from the mouse where it was.
  POINT at{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
  if (where == -1) {
    RECT client{};
    GetClientRect(Handle(), &client);
    at = POINT{client.right / 2, client.bottom / 2};
    ClientToScreen(Handle(), &at);
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  const std::vector<Toolkit::TCommand>& commands = *FImage.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Toolkit::TCommand& command = commands[i];
    if (!Toolkit::CommandOffered(command)) continue;
    // The shortcut after a tab, which the menu shows right-aligned.
    std::wstring text = Widen(command.Caption);
    if (command.ShortCut) text.append(L"\t").append(Widen(command.ShortCut.Text()));
    const UINT state = Toolkit::CommandEnabled(command) ? UINT{MF_ENABLED} : UINT{MF_GRAYED};
    AppendMenuW(menu, UINT{MF_STRING} | state, CommandId(i), text.c_str());
  }
  // The chosen command comes back as WM_COMMAND once the menu has closed.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, Handle(),
                 nullptr);
  DestroyMenu(menu);
}

void TWin32ImagePeer::RunCommand(WORD id) {
  const std::vector<Toolkit::TCommand>& commands = *FImage.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (CommandId(i) == id) Toolkit::RunCommand(commands[i]);
  }
}

LRESULT CALLBACK TWin32ImagePeer::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  auto* peer = dynamic_cast<TWin32ImagePeer*>(OfWindow(window));
  if (peer != nullptr) {
    if (message == WM_PAINT) {
      peer->Paint();
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        ::SetFocus(window);
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        // The focus cue comes and goes with the focus.
        InvalidateRect(window, nullptr, FALSE);
        break;
      case WM_CONTEXTMENU:
        // DefWindowProc sends it for the right button's release and for Shift+F10.
        peer->ShowMenu(lParam);
        return 0;
      case WM_KEYDOWN:
      case WM_KEYUP:
        // The Menu key opens the menu when it is let go, as the system's own menus do; the
        // key is the picture's, so that no default handling opens a second one.
        if (wParam == VK_APPS) {
          if (message == WM_KEYUP) peer->ShowMenu(-1);
          return 0;
        }
        break;
      case WM_GETOBJECT:
        // A picture, named and described by the toolkit's control, busy while it is drawn.
        if (const LRESULT object =
                AccessibleObjectFor(window, wParam, lParam, ROLE_SYSTEM_GRAPHIC)) {
          return object;
        }
        break;
      case WM_COMMAND:
        peer->RunCommand(LOWORD(wParam));
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Win32Backend
