// The sunflower of the window's default options (golden turn, seeds of one size) drawn on a
// toolkit bitmap in the draw command's steps: clear, then seeds 0 to 900, with a pause after
// every seed whose index is a multiple of 16 (57 pauses) where the caller shows the picture.
// The bare window draws with it, and FindFinishPixel tells the window probe which screen pixel
// proves that the finished picture is showing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Toolkit/Graphics.h"

namespace BareWindow {

/// Paints `bitmap` white with a black frame and draws the 901 seeds on it with the program's
/// seed arithmetic and the toolkit's canvas; `afterStep` runs after seeds 0, 16, ..., 896.
void DrawSunflower(Toolkit::TBitmap& bitmap, const std::function<void()>& afterStep);

/// A picture pixel and its 0xRRGGBB colour in the finished drawing.
struct TFinishPixel {
  std::int32_t X;
  std::int32_t Y;
  std::uint32_t Rgb;
};

/// The first pixel, row by row, whose colour in the finished picture of `width` × `height`
/// differs from its colour at each of the 57 pauses, so that it takes that colour only once the
/// last seeds are on screen; none when no pixel does.
std::optional<TFinishPixel> FindFinishPixel(std::int32_t width, std::int32_t height);

}  // namespace BareWindow
