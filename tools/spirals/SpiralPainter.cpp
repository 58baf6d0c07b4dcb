/*
 * Repaints a finished drawing with other seed colours and draws spiral families over it as lines.
 * ColourSeeds changes the recorded calls and the canvas together, so that both show the same
 * colours, and DrawFamilyLines joins seeds whose numbers differ by a family's count. Both put back
 * the canvas's pen, and ColourSeeds its brush, when they finish.
 */
#include "Spirals/SpiralPainter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Spirals/SpiralColours.h"

namespace Spirals {

using Toolkit::TShapeCall;
using Toolkit::TShapeKind;

// Ellipses are matched to seeds by order alone, the nth ellipse being the nth seed. The sizes and
// boxes are checked before anything is changed, so a mismatch throws with the shapes and the
// canvas as they were.
void ColourSeeds(Toolkit::TCanvas& canvas, std::vector<TShapeCall>& shapes,
                 std::span<const SeedGeometry::TPlacedSeed> seeds,
                 std::span<const Toolkit::TColor> colours) {
  if (colours.size() != seeds.size()) {
    throw std::logic_error("seed colours: " + std::to_string(colours.size()) + " colours for " +
                           std::to_string(seeds.size()) + " seeds");
  }
  std::vector<TShapeCall*> discs;
  for (TShapeCall& call : shapes) {
    if (call.Kind == TShapeKind::Ellipse) discs.push_back(&call);
  }
  if (discs.size() != seeds.size()) {
    throw std::logic_error("seed colours: the drawing has " + std::to_string(discs.size()) +
                           " discs for " + std::to_string(seeds.size()) + " seeds");
  }
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    if (discs[i]->Box != seeds[i].Box) {
      throw std::logic_error("seed colours: disc " + std::to_string(i) +
                             " of the drawing is not where its seed is");
    }
  }

  const Toolkit::TPen pen = canvas.Pen;
  const Toolkit::TBrush brush = canvas.Brush;
  // Discs are repainted in their first order, so overlapping ones cover each other as before. Just
  // the brush's colour is replaced; the pen and the rest of the brush stay as recorded.
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    TShapeCall& disc = *discs[i];
    disc.Brush.Color = colours[i];
    canvas.Pen = disc.Pen;
    canvas.Brush = disc.Brush;
    canvas.Ellipse(disc.Box);
  }
  canvas.Pen = pen;
  canvas.Brush = brush;
}

void DrawFamilyLines(Toolkit::TCanvas& canvas, std::span<const SeedGeometry::TPlacedSeed> seeds,
                     std::span<const TRing> rings, std::span<const TFamily> families) {
  const Toolkit::TPen pen = canvas.Pen;
  const auto seedCount = static_cast<std::int32_t>(seeds.size());
  std::vector<bool> seen(seeds.size());
  // Families past the last line colour are not drawn.
  for (std::size_t f = 0; f < families.size() && f < FamilyLineColours.size(); ++f) {
    const std::int32_t count = families[f].Count;
    if (count <= 0) continue;
    // Which seeds lie in a ring where this family is one of the two.
    std::fill(seen.begin(), seen.end(), false);
    for (const TRing& ring : rings) {
      const bool has =
          std::any_of(ring.Families.begin(), ring.Families.end(),
                      [count](const TFamily& family) { return family.Count == count; });
      for (std::int32_t i = std::max(ring.First, 0); has && i <= ring.Last && i < seedCount; ++i) {
        seen[static_cast<std::size_t>(i)] = true;
      }
    }
    canvas.Pen = Toolkit::TPen{FamilyLineColours[f], Toolkit::TPenStyle::psSolid};
    // Joining each seed to the one count further on gives count separate lines: for 3 they run
    // 0-3-6, 1-4-7 and 2-5-8.
    for (std::int32_t i = 0; i + count < seedCount; ++i) {
      const auto from = static_cast<std::size_t>(i);
      const std::size_t to = from + static_cast<std::size_t>(count);
      // Both ends must lie in rings that have the family, so a line stops where the family gives
      // way to another but runs on across the border of two rings that share it.
      if (!seen[from] || !seen[to]) continue;
      canvas.MoveTo(seeds[from].Position.X, seeds[from].Position.Y);
      canvas.LineTo(seeds[to].Position.X, seeds[to].Position.Y);
    }
  }
  canvas.Pen = pen;
}

}  // namespace Spirals
