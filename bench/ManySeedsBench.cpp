// The renderer's drawing and spiral analysis of 100,000 seeds, the work of
// `vantrelle-render --seeds 100000 --counts --output FILE.png` but for the process, the PNG and
// the table (bench/seeds/measure-seeds.sh times the whole process). Named rotation/style as the
// other benchmarks, for the golden turn alone.
#include <benchmark/benchmark.h>

#include "Render/Growth.h"
#include "Spirals/SpiralCounts.h"
#include "Spirals/Turn.h"
#include "SunflowerForm.h"

namespace {

constexpr std::int32_t Seeds = 100'000;

void GoldenTurnStyles(benchmark::internal::Benchmark* benchmark) {
  for (const std::int64_t style : {0, 1}) benchmark->Args({0, style});
}

// The growth on the window's 425 × 425 picture; most seeds lie past its edge.
void BM_ManySeedsDraw(benchmark::State& state) {
  const Spirals::TTurn turn = Spirals::RotationTurn(Bench::RotationOf(state));
  Toolkit::TBitmap bitmap(425, 425);
  for ([[maybe_unused]] auto _ : state) {
    Render::DrawGrowth(bitmap, {turn.Theta, Bench::StyleOf(state), Seeds});
    benchmark::DoNotOptimize(bitmap.Pixels());
  }
}

void BM_ManySeedsSpirals(benchmark::State& state) {
  const Spirals::TTurn turn = Spirals::RotationTurn(Bench::RotationOf(state));
  for ([[maybe_unused]] auto _ : state) {
    const Spirals::TDrawingSpirals spirals =
        Spirals::AnalyseDrawing(turn, Bench::StyleOf(state), {212, 212}, Seeds);
    benchmark::DoNotOptimize(spirals.Rings.data());
  }
}

}  // namespace

BENCHMARK(BM_ManySeedsDraw)->Apply(GoldenTurnStyles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManySeedsSpirals)->Apply(GoldenTurnStyles)->Unit(benchmark::kMillisecond);
