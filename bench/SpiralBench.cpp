// The renderer's spiral analysis of one drawing, to set beside the drawing's own cost: the
// seed table from the program's seed geometry, the seeds' exact positions, each seed's two
// family neighbours through the grid search, and the rings' counts.
#include <benchmark/benchmark.h>

#include "Spirals/SpiralCounts.h"
#include "SunflowerForm.h"

namespace {

using namespace Bench;

void BM_Spirals(benchmark::State& state) {
  const std::int32_t rotation = RotationOf(state);
  const std::int32_t style = StyleOf(state);
  for ([[maybe_unused]] auto _ : state) {
    Spirals::TDrawingSpirals spirals = Spirals::AnalyseDrawing(rotation, style, {212, 212});
    benchmark::DoNotOptimize(spirals.Rings.data());
  }
}

}  // namespace

BENCHMARK(BM_Spirals)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
