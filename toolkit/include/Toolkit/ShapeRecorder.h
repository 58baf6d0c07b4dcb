// A canvas observer that keeps every drawing call it sees, in the order they came: the
// renderer's vector output is made from it, and tests read back what a drawing asked the canvas
// for. It does not attach itself: hand it to TCanvas::SetObserver, and take it off again before
// the recorder goes.
#pragma once

#include <cstddef>
#include <vector>

#include "Toolkit/Graphics.h"

namespace Toolkit {

class TShapeRecorder : public TCanvasObserver {
 public:
  void ShapeDrawn(const TShapeCall& call) override { FShapes.push_back(call); }

  /// Every call since the recorder was made or last cleared, boxes as the caller gave them.
  const std::vector<TShapeCall>& Shapes() const noexcept { return FShapes; }
  /// How many of those calls drew this kind of shape.
  std::size_t Count(TShapeKind kind) const noexcept;
  void Clear() noexcept { FShapes.clear(); }

 private:
  std::vector<TShapeCall> FShapes;
};

}  // namespace Toolkit
