// A finished picture taken apart into the runs of equal pixels that differ from its background,
// found row by row, so that it can be painted again with the least work there is: one fill with
// the background, then one fill per run. No run crosses the end of a row, and no two runs
// overlap, so the order in which they are painted does not change the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Toolkit/Graphics.h"

namespace Bench {

struct TPixelRun {
  /// Index of the run's first pixel in the bitmap's buffer (row × width + column).
  std::uint32_t Start;
  std::uint32_t Length;
  std::uint32_t Pixel;
};

class TPixelRuns {
 public:
  TPixelRuns(const Toolkit::TBitmap& picture, std::uint32_t background);

  /// Paints the picture into `target`, which must be as large as the picture was.
  void Paint(Toolkit::TBitmap& target) const;

  std::size_t Count() const noexcept { return FRuns.size(); }

 private:
  std::size_t FPixelCount;
  std::uint32_t FBackground;
  std::vector<TPixelRun> FRuns;
};

/// Whether two bitmaps have the same size and the same pixels.
bool SamePixels(const Toolkit::TBitmap& a, const Toolkit::TBitmap& b);

}  // namespace Bench
