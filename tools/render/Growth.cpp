#include "Render/Growth.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "Program/SeedGeometry.h"

namespace Render {

void DrawGrowth(Toolkit::TBitmap& bitmap, const TGrowth& growth,
                std::span<const Toolkit::TColor> seedColours, const std::function<void()>& onPause) {
  if (!seedColours.empty() && seedColours.size() != static_cast<std::size_t>(growth.Seeds)) {
    throw std::logic_error("growth: " + std::to_string(seedColours.size()) + " colours for " +
                           std::to_string(growth.Seeds) + " seeds");
  }
  const Toolkit::TPoint centre{bitmap.Width() / 2, bitmap.Height() / 2};
  // The table of turns that the draw command makes; seeds past its 901 work theirs out.
  SeedGeometry::TSeedTurns turns(growth.Theta);

  Toolkit::TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Rectangle(Toolkit::Rect(0, 0, bitmap.Width(), bitmap.Height()));
  canvas.Brush.Color = Toolkit::clYellow;

  for (std::int32_t i = 0; i < growth.Seeds; ++i) {
    if (const auto seed = SeedGeometry::SeedFor(growth.Style, i, growth.Theta)) {
      if (!seedColours.empty()) canvas.Brush.Color = seedColours[static_cast<std::size_t>(i)];
      canvas.Ellipse(SeedGeometry::PlaceSeed(*seed, centre, turns).Box);
    }
    if (i % 16 == 0 && onPause) onPause();
  }
}

}  // namespace Render
