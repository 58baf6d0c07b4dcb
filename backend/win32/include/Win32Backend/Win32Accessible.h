// What assistive technology reads of a control's window on Windows: the system's own proxy for
// the window (CreateStdAccessibleObject), which knows its place, focus and parent, with the
// control's accessible name, description, a role and its busy state in place of the proxy's.
// A peer's window answers WM_GETOBJECT with it. The control is looked up through the window at
// every question, so an object that a screen reader keeps past the window's end falls back on
// the proxy.
#pragma once

#include "Win32Backend/Win32Api.h"

namespace Win32Backend {

/// The answer to WM_GETOBJECT for the client area of a peer's window, in the given role (one
/// of the ROLE_SYSTEM_ values); 0 for any other object, which the caller leaves to
/// DefWindowProc.
LRESULT AccessibleObjectFor(HWND window, WPARAM wParam, LPARAM lParam, LONG role);

/// Makes one of the system's control windows (a STATIC, a BUTTON, an EDIT) answer WM_GETOBJECT
/// with AccessibleObjectFor in the role, so that its control's name and state reach assistive
/// technology; the peer stops it before the window goes.
void AnswerAccessibleObject(HWND window, LONG role);
void StopAnsweringAccessibleObject(HWND window);

}  // namespace Win32Backend
