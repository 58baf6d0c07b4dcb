/*
 * Backs a toolkit label with a STATIC child window, created with no size and with ampersands shown
 * as they are. The window answers accessibility queries as static text from construction until the
 * destructor begins.
 */
#include "Win32Backend/Win32LabelPeer.h"

#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {

TWin32LabelPeer::TWin32LabelPeer(Toolkit::TLabel& label)
    : TWin32ControlPeer(
          label,
          CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0,
                          0, ParentHandle(label), nullptr, TheWidgetSet().Instance(), nullptr)) {
  AnswerAccessibleObject(Handle(), ROLE_SYSTEM_STATICTEXT);
}

TWin32LabelPeer::~TWin32LabelPeer() {
  StopAnsweringAccessibleObject(Handle());
}

}  // namespace Win32Backend
