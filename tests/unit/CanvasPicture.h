// What the canvas tests share: a bitmap read back as rows of characters, '#' for black (the
// default pen), 'o' for yellow, '.' for white and '?' for anything else, so that an expected
// picture can be written out in the test as it looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Toolkit/Graphics.h"

namespace CanvasTest {

inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kBlack = 0xFF000000u;
inline constexpr std::uint32_t kYellow = 0xFFFFFF00u;

inline std::vector<std::string> Picture(const Toolkit::TBitmap& bitmap) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      const std::uint32_t pixel = bitmap.Pixel(x, y);
      row += pixel == kBlack ? '#' : pixel == kYellow ? 'o' : pixel == kWhite ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace CanvasTest
