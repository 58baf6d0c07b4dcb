// The PNG encoding of a bitmap, pixel for pixel, onto an open stream. A picture of at most 256
// colours, as every drawing of the program is (it has three), becomes a palette PNG of the
// smallest bit depth that holds its colours; any other an 8-bit RGB one. Rows are stored
// unfiltered and compressed by run length, the settings that measured fastest for the
// program's pictures while still giving the smaller files (bench/README.md has the figures).
#pragma once

#include <cstdio>
#include <string>

#include "Toolkit/Graphics.h"

namespace Render {

/// Writes the bitmap to `stream` as a PNG. Returns an empty string on success, else libpng's
/// reason; a failed write to the stream leaves errno set as the stream left it.
std::string EncodePng(const Toolkit::TBitmap& bitmap, std::FILE* stream);

}  // namespace Render
