// What the canvas tests share: a bitmap read back as rows of characters, '#' for black (the
// default pen), 'o' for yellow, '.' for white and '?' for anything else, so that an expected
// picture can be written out in the test as it looks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NamedCase.h"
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

/// A picture of width × height made pixel by pixel from a rule, as a reference.
inline std::vector<std::string> Rows(
    std::int32_t width, std::int32_t height,
    const std::function<char(std::int32_t x, std::int32_t y)>& rule) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < height; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < width; ++x) row += rule(x, y);
    rows.push_back(row);
  }
  return rows;
}

/// The size of a picture given as rows.
inline std::int32_t Width(const std::vector<std::string>& picture) {
  return picture.empty() ? 0 : static_cast<std::int32_t>(picture.front().size());
}
inline std::int32_t Height(const std::vector<std::string>& picture) {
  return static_cast<std::int32_t>(picture.size());
}

/// One drawing call: a rectangle or an ellipse in the box, or a line from its top left corner to
/// its bottom right one.
inline void Draw(Toolkit::TCanvas& canvas, Toolkit::TShapeKind kind, const Toolkit::TRect& box) {
  switch (kind) {
    case Toolkit::TShapeKind::Rectangle:
      canvas.Rectangle(box);
      break;
    case Toolkit::TShapeKind::Ellipse:
      canvas.Ellipse(box);
      break;
    case Toolkit::TShapeKind::Line:
      canvas.MoveTo(box.Left, box.Top);
      canvas.LineTo(box.Right, box.Bottom);
      break;
  }
}

/// What one call draws on a new white bitmap of width × height, with the pen at its default
/// (black) and a yellow brush, so that '#' is outline and 'o' fill.
inline std::vector<std::string> Drawn(std::int32_t width, std::int32_t height,
                                      Toolkit::TShapeKind kind, const Toolkit::TRect& box) {
  Toolkit::TBitmap bitmap(width, height);
  bitmap.Canvas().Brush.Color = Toolkit::clYellow;
  Draw(bitmap.Canvas(), kind, box);
  return Picture(bitmap);
}

/// A picture worked out by hand and the one call that must draw it, in a table of cases that
/// the canvas tests of each kind of shape add to.
struct TPictureCase : NamedCase::TNamedCase {
  Toolkit::TShapeKind Kind;
  Toolkit::TRect Box;
  std::vector<std::string> Expected;
};

class CanvasPictureTest : public testing::TestWithParam<TPictureCase> {};

}  // namespace CanvasTest
