// What the Win32 backend does for the picture's commands: puts its bitmap on the clipboard (as
// "PNG", the format image programs exchange PNGs in, holding the very bytes the renderer writes
// for the same drawing, and as a device-independent bitmap for the rest), and shows the common
// Save As dialog for the toolkit's question (Toolkit/PictureFile.h saves there).
#pragma once

#include <string>

#include "Toolkit/Commands.h"
#include "Toolkit/Graphics.h"
#include "Win32Backend/Win32Api.h"

namespace Win32Backend {

/// The clipboard format that carries PNG files.
UINT PngClipboardFormat() noexcept;
/// Puts the bitmap on the clipboard; throws Toolkit::Exception when the clipboard cannot be had.
void CopyPicture(HWND owner, const Toolkit::TBitmap& bitmap);
/// Shows the Save As dialog owned by `owner`, on the question's folder and name, and gives the
/// file chosen, UTF-8; "" when it was cancelled.
std::string AskSavePath(HWND owner, const Toolkit::TSaveFileQuestion& question);

}  // namespace Win32Backend
