// Taking the picture out of the window on Windows: its bitmap as a PNG, the very bytes the
// renderer writes for the same drawing (Toolkit/PngEncoder.h), put on the clipboard (as "PNG",
// the format image programs exchange PNGs in, and as a device-independent bitmap for the rest)
// or saved to a file chosen in the common Save As dialog. A file is written beside its target
// under a name of its own and put in the target's place only once it is complete and flushed:
// an existing file is replaced with ReplaceFileW, which keeps its access rights and attributes,
// and a failed write leaves it as it was. A failed save reaches the toolkit's error box. The
// dialog can be answered by a test in place of a person.
#pragma once

#include <functional>
#include <string>

#include "Toolkit/Graphics.h"
#include "Win32Backend/Win32Api.h"

namespace Win32Backend {

/// Asks where to save a picture; an empty answer saves nothing.
using TSaveFileQuestion = std::function<std::wstring(HWND owner)>;

/// The clipboard format that carries PNG files.
UINT PngClipboardFormat() noexcept;
/// Puts the bitmap on the clipboard; false when the clipboard could not be had.
bool CopyPicture(HWND owner, const Toolkit::TBitmap& bitmap);
/// Asks for a file and writes the bitmap to it as a PNG.
void SavePictureAs(HWND owner, const Toolkit::TBitmap& bitmap);
/// Writes the bytes to the file in place of what was there; throws Toolkit::Exception naming
/// the file and the reason.
void ReplaceFileWith(const std::wstring& path, const std::string& bytes);
/// Answers the save dialog's question with `question` from now on; an empty one brings back the
/// dialog.
void SetSaveFileQuestion(TSaveFileQuestion question);

}  // namespace Win32Backend
