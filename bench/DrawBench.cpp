// The draw command against its floor. BM_Draw times one whole drawing by the program's own click
// handler: the white, framed picture and the 901 seeds. BM_Floor times the least work that gives
// the same final pixels: it knows the finished picture in advance, as runs of equal pixels, and
// only writes them, with no arithmetic, no rasterising and no pixel painted twice but for the
// clear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "PixelRuns.h"
#include "SunflowerForm.h"
#include "Toolkit/Colors.h"

namespace {

using namespace Bench;

void BM_Draw(benchmark::State& state) {
  // The first drawing gives the picture its bitmap, which every timed drawing then reuses.
  DrawSunflower(RotationOf(state), StyleOf(state));
  TForm1& form = SunflowerForm();
  for ([[maybe_unused]] auto _ : state) {
    form.DrawBtnClick(nullptr);
    benchmark::ClobberMemory();
  }
}

void BM_Floor(benchmark::State& state) {
  const Toolkit::TBitmap& drawn = DrawSunflower(RotationOf(state), StyleOf(state));
  const TPixelRuns runs(drawn, Toolkit::ColorToPixel(Toolkit::clWhite));

  // The target starts as a colour the picture does not hold, so the check also sees a floor
  // that forgot to clear or skipped a run.
  Toolkit::TBitmap target(drawn.Width(), drawn.Height());
  std::fill_n(target.Pixels(),
              static_cast<std::size_t>(target.Width()) * static_cast<std::size_t>(target.Height()),
              Toolkit::ColorToPixel(Toolkit::clRed));
  runs.Paint(target);
  if (!SamePixels(target, drawn)) {
    state.SkipWithError("the floor's picture differs from the draw command's");
    return;
  }

  for ([[maybe_unused]] auto _ : state) {
    runs.Paint(target);
    benchmark::ClobberMemory();
  }
  state.counters["Runs"] = static_cast<double>(runs.Count());
}

}  // namespace

BENCHMARK(BM_Draw)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
