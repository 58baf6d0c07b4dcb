#include "Win32Backend/Win32ImagePeer.h"

#include "Win32Backend/Win32WidgetSet.h"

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
  EndPaint(Handle(), &paint);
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
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Win32Backend
