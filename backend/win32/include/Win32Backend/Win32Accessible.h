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

}  // namespace Win32Backend
