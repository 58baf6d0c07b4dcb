#include "Win32Backend/Win32CheckBoxPeer.h"

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {

TWin32CheckBoxPeer::TWin32CheckBoxPeer(Toolkit::TCheckBox& box)
    : TWin32ControlPeer(
          box, CreateWindowExW(0, L"BUTTON", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0,
                               0, 0, 0, ParentHandle(box),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                               TheWidgetSet().Instance(), nullptr)),
      FBox(box) {
  AnswerAccessibleObject(Handle(), ROLE_SYSTEM_CHECKBUTTON);
}

TWin32CheckBoxPeer::~TWin32CheckBoxPeer() {
  StopAnsweringAccessibleObject(Handle());
}

void TWin32CheckBoxPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Checked) {
    SendMessageW(Handle(), BM_SETCHECK, FBox.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  } else {
    TWin32ControlPeer::ApplyChange(what);
  }
}

void TWin32CheckBoxPeer::Command(HWND /*from*/, WORD code) {
  if (code != BN_CLICKED) return;
  const bool checked = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  Toolkit::Application->CallHandler([this, checked] { FBox.SetChecked(checked); });
}

}  // namespace Win32Backend
