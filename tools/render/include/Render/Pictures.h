// The renderer's pictures of a drawing: the picture drawn as the draw command draws it, its
// spirals shown on it, written as a PNG or SVG file and its growth as an animated GIF, as the
// options ask. The renderer's command line and the explorer's Save… both write through it, so
// that a file saved in the window holds the renderer's bytes.
#pragma once

#include "Render/RenderOptions.h"
#include "Spirals/SpiralCounts.h"
#include "Spirals/Turn.h"

namespace Render {

/// Draws the options' picture for `turn` (their TurnOf) and writes it to Output in Format and
/// its growth to Animation, each where given. `spirals`, the drawing's analysis
/// (Spirals::AnalyseDrawing, nullptr for none), is needed when ColourBy or Spirals asks to show
/// them. Throws EWriteError when a file cannot be written, and leaves that file as it was.
void DrawPicture(const TRenderOptions& options, const Spirals::TTurn& turn,
                 const Spirals::TDrawingSpirals* spirals);

}  // namespace Render
