// The draw command's drawing for any turn, number of seeds and picture size: the framed white
// square, then seed after seed as the command places and draws it, with a pause after every
// sixteenth seed where the window would show the picture. For the window's own turns, its 901
// seeds and its 425-pixel picture, the calls and the pixels are the command's own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "Program/SeedGeometry.h"
#include "Toolkit/Colors.h"
#include "Toolkit/Graphics.h"

namespace Render {

struct TGrowth {
  double Theta = 0;        // turn per seed in radians
  std::int32_t Style = 0;  // 0 fixed, 1 increasing; any other draws no seed
  std::int32_t Seeds = 0;  // seeds 0 to Seeds − 1
};

/// Draws the growth onto the bitmap through its canvas, about its centre (width / 2,
/// height / 2), in the draw command's loop (`Program/SeedDrawing.h`), and calls `onPause`
/// wherever that loop pauses, as the window handles its messages there. `seedColours`, when not
/// empty, gives each seed its fill instead of the program's yellow (one colour per seed). A
/// position out of the 32-bit range raises the toolkit's ERangeError, as in the window.
void DrawGrowth(Toolkit::TBitmap& bitmap, const TGrowth& growth,
                std::span<const Toolkit::TColor> seedColours = {},
                const std::function<void()>& onPause = {});

/// The same drawing of seeds placed beforehand about the bitmap's centre, seeds 0 to
/// seeds.size() − 1 in order, as the spiral analysis places them: each seed's disc is its box,
/// so the work of placing many seeds is done once for the analysis and the picture.
void DrawGrowth(Toolkit::TBitmap& bitmap, std::span<const SeedGeometry::TPlacedSeed> seeds,
                std::span<const Toolkit::TColor> seedColours = {},
                const std::function<void()>& onPause = {});

}  // namespace Render
