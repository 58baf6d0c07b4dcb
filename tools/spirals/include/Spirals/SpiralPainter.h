// Shows a drawing's spirals on its picture, after the draw command has finished: the seeds
// coloured arm by arm, and the chains of the outer families as thin lines through the seeds'
// centres. Both go through the picture's own canvas, so the bitmap and the recorded calls (the
// vector picture) show the same thing.
#pragma once

#include <span>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Spirals/SpiralCounts.h"
#include "Toolkit/Graphics.h"

namespace Spirals {

/// Gives every seed of a finished drawing its colour. `shapes` are the drawing's calls as the
/// canvas recorded them; their ellipses must be the seeds' discs, one per seed in index order
/// (std::logic_error otherwise). Each disc is painted again, in the same order, with its own
/// pen and box and the brush in the seed's colour, and its recorded brush is changed to match:
/// a later seed covers an earlier one just where it did, so the picture is the one the drawing
/// would have made with those colours from the start. The canvas's observer sees the repainting
/// as new calls; take it off first to keep `shapes` the one record.
void ColourSeeds(Toolkit::TCanvas& canvas, std::vector<Toolkit::TShapeCall>& shapes,
                 std::span<const SeedGeometry::TPlacedSeed> seeds,
                 std::span<const Toolkit::TColor> colours);

/// Draws the spirals of each of `families` as one-pixel lines in FamilyLineColours, in the
/// given order, where the eye sees them: a family of k spirals joins seed i to seed i + k,
/// centre to centre, wherever both lie in rings that have k among their two families. The
/// canvas's pen is as it was afterwards; its observer sees every line.
void DrawFamilyLines(Toolkit::TCanvas& canvas, std::span<const SeedGeometry::TPlacedSeed> seeds,
                     std::span<const TRing> rings, std::span<const TFamily> families);

}  // namespace Spirals
