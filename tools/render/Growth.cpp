#include "Render/Growth.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "Program/SeedDrawing.h"

namespace Render {

namespace {

// The draw command's loop over seeds 0 to seeds − 1, each seed's disc as `boxOf` gives it (none
// for a style that draws no seed), in its own colour where one is given.
template <typename TBoxOf>
void DrawSeeds(Toolkit::TBitmap& bitmap, std::int32_t seeds, TBoxOf&& boxOf,
               std::span<const Toolkit::TColor> seedColours, const std::function<void()>& onPause) {
  if (!seedColours.empty() && seedColours.size() != static_cast<std::size_t>(seeds)) {
    throw std::logic_error("growth: " + std::to_string(seedColours.size()) + " colours for " +
                           std::to_string(seeds) + " seeds");
  }
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  SeedDrawing::DrawSeeds(
      canvas, Toolkit::Rect(0, 0, bitmap.Width(), bitmap.Height()), 0, seeds - 1,
      [&](std::int32_t i) {
        if (const std::optional<Toolkit::TRect> box = boxOf(i)) {
          if (!seedColours.empty()) canvas.Brush.Color = seedColours[static_cast<std::size_t>(i)];
          canvas.Ellipse(*box);
        }
      },
      [&] {
        if (onPause) onPause();
      });
}

}  // namespace

void DrawGrowth(Toolkit::TBitmap& bitmap, const TGrowth& growth,
                std::span<const Toolkit::TColor> seedColours,
                const std::function<void()>& onPause) {
  const Toolkit::TPoint centre{bitmap.Width() / 2, bitmap.Height() / 2};
  // The table of turns that the draw command makes; seeds past its 901 work theirs out.
  SeedGeometry::TSeedTurns turns(growth.Theta);
  DrawSeeds(
      bitmap, growth.Seeds,
      [&](std::int32_t i) -> std::optional<Toolkit::TRect> {
        const auto seed = SeedGeometry::SeedFor(growth.Style, i, growth.Theta);
        if (!seed) return std::nullopt;
        return SeedGeometry::PlaceSeed(*seed, centre, turns).Box;
      },
      seedColours, onPause);
}

void DrawGrowth(Toolkit::TBitmap& bitmap, std::span<const SeedGeometry::TPlacedSeed> seeds,
                std::span<const Toolkit::TColor> seedColours,
                const std::function<void()>& onPause) {
  DrawSeeds(
      bitmap, static_cast<std::int32_t>(seeds.size()),
      [&](std::int32_t i) -> std::optional<Toolkit::TRect> {
        return seeds[static_cast<std::size_t>(i)].Box;
      },
      seedColours, onPause);
}

}  // namespace Render
