/*
 * Places the seeds anew for each drawing and leaves the painting order and pauses to the program's
 * own seed loop; the pixel search runs that drawing twice on one bitmap and compares the states,
 * so both runs must give identical pixels.
 */
#include "SunflowerSteps.h"

#include <cstddef>
#include <vector>

#include "Program/SeedDrawing.h"
#include "Program/SeedGeometry.h"

namespace BareWindow {

using namespace Toolkit;

void DrawSunflower(TBitmap& bitmap, const std::function<void()>& afterStep) {
  const std::vector<SeedGeometry::TPlacedSeed> seeds =
      SeedGeometry::PlaceSeeds(static_cast<std::int32_t>(SeedGeometry::TRotation::GoldenTurn),
                               static_cast<std::int32_t>(SeedGeometry::TSeedStyle::Fixed),
                               TPoint{bitmap.Width() / 2, bitmap.Height() / 2});
  // The last index is inclusive: 901 placed seeds give 0 to 900.
  SeedDrawing::DrawSeeds(
      bitmap.Canvas(), Rect(0, 0, bitmap.Width(), bitmap.Height()), 0,
      static_cast<std::int32_t>(seeds.size()) - 1,
      [&](std::int32_t i) { bitmap.Canvas().Ellipse(seeds[static_cast<std::size_t>(i)].Box); },
      afterStep);
}

std::optional<TFinishPixel> FindFinishPixel(std::int32_t width, std::int32_t height) {
  TBitmap bitmap(width, height);
  DrawSunflower(bitmap, [] {});
  const std::size_t count =
      static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
  // Copied, because the second drawing paints over the same pixel buffer.
  const std::vector<std::uint32_t> finished(bitmap.Pixels(), bitmap.Pixels() + count);

  // A second drawing marks every pixel that already shows its finished colour at a pause: the
  // screen may show any of those states, so such a pixel proves nothing.
  std::vector<bool> shownEarlier(count, false);
  // A mark is never taken back, even if a later seed repaints the pixel. The last pause follows
  // seed 896, so only seeds 897 to 900 can give an unmarked pixel its finished colour.
  DrawSunflower(bitmap, [&] {
    for (std::size_t p = 0; p < count; ++p) {
      if (bitmap.Pixels()[p] == finished[p]) shownEarlier[p] = true;
    }
  });
  for (std::size_t p = 0; p < count; ++p) {
    if (shownEarlier[p]) continue;
    const auto w = static_cast<std::size_t>(bitmap.Width());
    // At width 425, p = 1000 gives X 150, Y 2; the mask drops the top byte.
    return TFinishPixel{static_cast<std::int32_t>(p % w), static_cast<std::int32_t>(p / w),
                        finished[p] & 0xFFFFFFu};
  }
  return std::nullopt;
}

}  // namespace BareWindow
