#include "Win32Backend/Win32EditPeer.h"

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {
namespace {

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

TWin32EditPeer::TWin32EditPeer(Toolkit::TEdit& edit)
    : TWin32ControlPeer(
          edit,
          CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL,
                          0, 0, 0, 0, ParentHandle(edit),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                          TheWidgetSet().Instance(), nullptr)),
      FEdit(edit) {
  AnswerAccessibleObject(Handle(), ROLE_SYSTEM_TEXT);
}

TWin32EditPeer::~TWin32EditPeer() {
  StopAnsweringAccessibleObject(Handle());
}

void TWin32EditPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Text:
      if (const std::wstring text = Widen(FEdit.Text()); WindowText(Handle()) != text) {
        FShowingText = true;
        SetWindowTextW(Handle(), text.c_str());
        FShowingText = false;
      }
      break;
    case Toolkit::TPeerChange::Caption:
      // An edit's caption is not shown; its text is.
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

void TWin32EditPeer::Command(HWND /*from*/, WORD code) {
  if (code != EN_CHANGE || FShowingText) return;
  std::string text = Narrow(WindowText(Handle()));
  Toolkit::Application->CallHandler([this, text = std::move(text)] { FEdit.SetText(text); });
}

}  // namespace Win32Backend
