// The renderer's PNG onto an open stream: the toolkit's encoding (Toolkit/PngEncoder.h), which
// the window's copies and saves of the picture use as well, written to the stream.
#pragma once

#include <cstdio>
#include <string>

#include "Toolkit/Graphics.h"

namespace Render {

/// Writes the bitmap to `stream` as a PNG. Returns an empty string on success, else the reason;
/// a failed write to the stream leaves errno set as the stream left it.
std::string EncodePng(const Toolkit::TBitmap& bitmap, std::FILE* stream);

}  // namespace Render
