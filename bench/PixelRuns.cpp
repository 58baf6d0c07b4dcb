#include "PixelRuns.h"

#include <algorithm>

namespace Bench {

namespace {

std::size_t PixelCountOf(const Toolkit::TBitmap& bitmap) {
  return static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
}

}  // namespace

TPixelRuns::TPixelRuns(const Toolkit::TBitmap& picture, std::uint32_t background)
    : FPixelCount(PixelCountOf(picture)), FBackground(background) {
  const auto width = static_cast<std::size_t>(picture.Width());
  const std::uint32_t* const pixels = picture.Pixels();
  for (std::size_t rowStart = 0; rowStart < FPixelCount; rowStart += width) {
    const std::size_t rowEnd = rowStart + width;
    std::size_t start = rowStart;
    while (start < rowEnd) {
      std::size_t end = start + 1;
      while (end < rowEnd && pixels[end] == pixels[start]) ++end;
      if (pixels[start] != background) {
        FRuns.push_back(TPixelRun{static_cast<std::uint32_t>(start),
                                  static_cast<std::uint32_t>(end - start), pixels[start]});
      }
      start = end;
    }
  }
  // Runs of one length in a row let the fills predict their loops, which in picture order they
  // cannot; the floor should not pay for an order that does not matter.
  std::stable_sort(FRuns.begin(), FRuns.end(),
                   [](const TPixelRun& a, const TPixelRun& b) { return a.Length < b.Length; });
}

void TPixelRuns::Paint(Toolkit::TBitmap& target) const {
  std::uint32_t* const pixels = target.Pixels();
  std::fill_n(pixels, FPixelCount, FBackground);
  for (const TPixelRun& run : FRuns) std::fill_n(pixels + run.Start, run.Length, run.Pixel);
}

bool SamePixels(const Toolkit::TBitmap& a, const Toolkit::TBitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + PixelCountOf(a), b.Pixels());
}

}  // namespace Bench
