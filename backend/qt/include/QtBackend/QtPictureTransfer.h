// What the Qt backend does for the picture's commands: puts its PNG (the very bytes the
// renderer writes for the same drawing, Toolkit/PngEncoder.h) on the clipboard as an image,
// and shows the save dialog for the toolkit's question (Toolkit/PictureFile.h saves there).
#pragma once

#include <QWidget>
#include <string>

#include "Toolkit/Commands.h"
#include "Toolkit/Graphics.h"

namespace QtBackend {

/// Puts the bitmap on the clipboard as an image/png.
void CopyPicture(const Toolkit::TBitmap& bitmap);
/// Shows the save dialog over `parent`, on the question's folder and name, and gives the file
/// chosen (in the file system's encoding); "" when it was cancelled.
std::string AskSavePath(QWidget* parent, const Toolkit::TSaveFileQuestion& question);

}  // namespace QtBackend
