// Where BM_Draw's time goes, in two parts that add up to about the whole: BM_Seeds times the seed
// arithmetic of one drawing alone (sizes, distances, angles, positions and boxes of the 901
// seeds), and BM_Canvas times the canvas alone drawing the framed square and the 901 discs from
// boxes worked out before the timing. BM_Frame times the framed square alone, the canvas's
// Rectangle on the whole picture, beside BM_Clear, a plain fill of the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "PixelRuns.h"
#include "Program/SeedGeometry.h"
#include "SunflowerForm.h"
#include "Toolkit/Colors.h"

namespace {

using namespace Bench;

void BM_Seeds(benchmark::State& state) {
  const std::int32_t rotation = RotationOf(state);
  const std::int32_t style = StyleOf(state);
  const Toolkit::TImage& picture = *SunflowerForm().Image1;
  const Toolkit::TPoint centre{picture.Width() / 2, picture.Height() / 2};
  for ([[maybe_unused]] auto _ : state) {
    const double theta = *SeedGeometry::AngleStep(rotation, SeedGeometry::GoldenRatio());
    // The table of cosines and sines as the draw command makes it, once per drawing.
    SeedGeometry::TSeedTurns turns(theta);
    for (std::int32_t i = SeedGeometry::FirstSeed; i <= SeedGeometry::LastSeed; ++i) {
      SeedGeometry::TPlacedSeed seed =
          SeedGeometry::PlaceSeed(*SeedGeometry::SeedFor(style, i, theta), centre, turns);
      benchmark::DoNotOptimize(seed);
    }
  }
}

void BM_Canvas(benchmark::State& state) {
  const Toolkit::TBitmap& drawn = DrawSunflower(RotationOf(state), StyleOf(state));
  const std::vector<Toolkit::TRect> boxes = SeedBoxes(RotationOf(state), StyleOf(state));
  Toolkit::TBitmap bitmap(drawn.Width(), drawn.Height());
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  const auto paint = [&] {
    canvas.Brush.Color = Toolkit::clWhite;
    canvas.Rectangle(0, 0, bitmap.Width(), bitmap.Height());
    canvas.Brush.Color = Toolkit::clYellow;
    for (const Toolkit::TRect& box : boxes) canvas.Ellipse(box);
  };
  // Without this check the part could drift from what the draw command does and still look fast.
  paint();
  if (!SamePixels(bitmap, drawn)) {
    state.SkipWithError("the canvas's picture differs from the draw command's");
    return;
  }
  for ([[maybe_unused]] auto _ : state) {
    paint();
    benchmark::ClobberMemory();
  }
}

constexpr std::int32_t PictureSide = 425;

void BM_Frame(benchmark::State& state) {
  Toolkit::TBitmap bitmap(PictureSide, PictureSide);
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  canvas.Brush.Color = Toolkit::clWhite;
  for ([[maybe_unused]] auto _ : state) {
    canvas.Rectangle(0, 0, PictureSide, PictureSide);
    benchmark::ClobberMemory();
  }
}

void BM_Clear(benchmark::State& state) {
  Toolkit::TBitmap bitmap(PictureSide, PictureSide);
  const std::uint32_t white = Toolkit::ColorToPixel(Toolkit::clWhite);
  for ([[maybe_unused]] auto _ : state) {
    std::fill_n(bitmap.Pixels(), static_cast<std::size_t>(PictureSide) * PictureSide, white);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Seeds)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Canvas)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
