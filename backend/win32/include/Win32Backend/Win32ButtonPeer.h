// The push button: a click with the mouse, Space, or Enter while it has the focus runs the
// control's Click through the application's handler call. It wears the default-button look
// while it has the focus, as buttons of a dialog do.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32ButtonPeer : public TWin32ControlPeer {
 public:
  explicit TWin32ButtonPeer(Toolkit::TButton& button);
  void Command(HWND from, WORD code) override;

 private:
  Toolkit::TButton& FButton;
};

}  // namespace Win32Backend
