#include "Win32Backend/Win32ButtonPeer.h"

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32WidgetSet.h"

namespace Win32Backend {

TWin32ButtonPeer::TWin32ButtonPeer(Toolkit::TButton& button)
    : TWin32ControlPeer(
          button,
          CreateWindowExW(0, L"BUTTON", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY,
                          0, 0, 0, 0, ParentHandle(button),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                          TheWidgetSet().Instance(), nullptr)),
      FButton(button) {}

void TWin32ButtonPeer::Command(HWND /*from*/, WORD code) {
  switch (code) {
    case BN_CLICKED:
      Toolkit::Application->CallHandler([this] { FButton.Click(); }, Toolkit::THandlerKind::Press);
      break;
    case BN_SETFOCUS:
      SendMessageW(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_NOTIFY, TRUE);
      break;
    case BN_KILLFOCUS:
      SendMessageW(Handle(), BM_SETSTYLE, BS_PUSHBUTTON | BS_NOTIFY, TRUE);
      break;
    default:
      break;
  }
}

}  // namespace Win32Backend
