// The drawing loop of a sunflower, once for every caller: the framed white picture, the yellow
// brush, then seed after seed, with a pause after every sixteenth seed where a window handles
// its waiting messages and shows the seeds drawn so far. The draw command, the renderer and the
// window benchmark each hand it their own seed and pause; the loop decides the order of the
// calls, and so the pixels at every pause.
#pragma once

#include <cstdint>

#include "Toolkit/Colors.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Types.h"

namespace SeedDrawing {

/// A pause comes after every seed whose index is a multiple of this: after seeds 0, 16, 32, …,
/// which for seeds 0 to 900 makes 57 pauses.
inline constexpr std::int32_t SeedsPerPause = 16;

/// Whether a pause comes right after seed `index`.
constexpr bool PausesAfter(std::int32_t index) noexcept {
  return index % SeedsPerPause == 0;
}

/// Paints `picture` white inside a one-pixel frame in the pen's colour, makes the brush yellow,
/// and then, for each seed i from `first` to `last` in turn, calls `drawSeed(i)` (which draws
/// that seed on the canvas, or nothing) and, where PausesAfter(i), `pause()`. What either
/// throws leaves the loop at once.
template <typename TDrawSeed, typename TPause>
void DrawSeeds(Toolkit::TCanvas& canvas, const Toolkit::TRect& picture, std::int32_t first,
               std::int32_t last, TDrawSeed&& drawSeed, TPause&& pause) {
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Rectangle(picture);
  canvas.Brush.Color = Toolkit::clYellow;
  for (std::int32_t i = first; i <= last; ++i) {
    drawSeed(i);
    if (PausesAfter(i)) pause();
  }
}

}  // namespace SeedDrawing
