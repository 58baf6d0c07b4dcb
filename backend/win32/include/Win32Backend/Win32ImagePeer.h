// The picture: a child window that shows the toolkit's bitmap pixel for pixel from its top left
// corner with SetDIBitsToDevice. A drawing marks the window invalid, and it is repainted the
// next time messages are handled. Before the first drawing it shows its parent's colour. Its
// window text is the picture's accessible name, which the system's accessibility proxies read.
// A click gives it the focus (Tab still passes it by), which it shows with a focus rectangle
// where the toolkit puts the cue, and the right mouse button, the Menu key or Shift+F10 open
// its menu: the image's commands that the backend serves, with their shortcuts.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

/// The header of a 32-bit DIB of width × height whose rows run from the top: the layout of a
/// toolkit bitmap's pixels, whose 0xAARRGGBB words are, byte by byte, a DIB's blue, green, red.
BITMAPINFO TopDownBitmapInfo(std::int32_t width, std::int32_t height) noexcept;

class TWin32ImagePeer : public TWin32ControlPeer {
 public:
  explicit TWin32ImagePeer(Toolkit::TImage& image);

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  /// The identifier with which the menu sends the image's command at `index` to its window
  /// as WM_COMMAND.
  static constexpr WORD CommandId(std::size_t index) noexcept {
    return static_cast<WORD>(index + 1);
  }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  void Paint();
  void ShowMenu(LPARAM where);
  void RunCommand(WORD id);

  Toolkit::TImage& FImage;
};

}  // namespace Win32Backend
