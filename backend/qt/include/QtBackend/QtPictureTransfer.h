// Taking the picture out of the window: its bitmap as a PNG, the very bytes the renderer writes
// for the same drawing (Toolkit/PngEncoder.h), put on the clipboard as an image or saved to a
// file chosen in a file dialog, through the renderer's own output file (Toolkit/OutputFile.h):
// an existing file is replaced only by a complete new one that keeps its permissions. A failed
// save reaches the toolkit's error box. The dialog can be answered by a test in place of a
// person.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "Toolkit/Graphics.h"

namespace QtBackend {

/// Asks where to save a picture; an empty answer saves nothing.
using TSaveFileQuestion = std::function<QString(QWidget* parent)>;

/// Puts the bitmap on the clipboard as an image/png.
void CopyPicture(const Toolkit::TBitmap& bitmap);
/// Asks for a file and writes the bitmap to it as a PNG.
void SavePictureAs(QWidget* parent, const Toolkit::TBitmap& bitmap);
/// Answers the save dialog's question with `question` from now on; an empty one brings back the
/// dialog.
void SetSaveFileQuestion(TSaveFileQuestion question);

}  // namespace QtBackend
