/*
 * Counts the recorded shape calls of one kind by scanning the whole list; an empty list gives
 * zero.
 */
#include "Toolkit/ShapeRecorder.h"

#include <algorithm>

namespace Toolkit {

std::size_t TShapeRecorder::Count(TShapeKind kind) const noexcept {
  return static_cast<std::size_t>(
      std::count_if(FShapes.begin(), FShapes.end(),
                    [kind](const TShapeCall& call) { return call.Kind == kind; }));
}

}  // namespace Toolkit
