// The PNG encoding of a bitmap, pixel for pixel: the one encoder of every picture the programs
// write, to a file or to the clipboard. A picture of at most 256 colours, as every drawing of
// the program is (it has three), becomes a palette PNG of the smallest bit depth that holds its
// colours; any other an 8-bit RGB one. Rows are stored unfiltered and compressed by run length
// with zlib, the settings that measured fastest for the program's pictures while still giving
// the smaller files (bench/README.md has the figures). The same bitmap always gives the same
// bytes, on every platform that has zlib; the browser build, which has none, keeps the same
// header, palette and rows in stored blocks: the same pixels, in a larger file.
#pragma once

#include <cstdint>
#include <vector>

#include "Toolkit/Graphics.h"

namespace Toolkit {

/// The whole PNG file of the bitmap; throws std::runtime_error only when zlib fails.
std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap);

}  // namespace Toolkit
