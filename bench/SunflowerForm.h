// The program's real main form, made once without a window for every benchmark, one drawing on it
// by the real draw command, and the seeds' boxes of that drawing worked out by the program's own
// seed arithmetic. Every benchmark runs over the same six option pairs, named rotation/style, so
// that their results can be set side by side at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Graphics.h"

namespace Bench {

/// The form, read from its layout the first time it is asked for; the headless backend's
/// message handling does nothing, so a drawing measures the drawing alone.
TForm1& SunflowerForm();

/// Selects the options on the form, runs the draw command once and returns the picture.
Toolkit::TBitmap& DrawSunflower(std::int32_t rotation, std::int32_t style);

/// The boxes that the draw command hands to Ellipse for an option pair, seeds 0 to 900 in order,
/// about the centre of the form's picture.
std::vector<Toolkit::TRect> SeedBoxes(std::int32_t rotation, std::int32_t style);

/// Registers the pairs rotation 0..2 × style 0..1 as the arguments of a benchmark.
void AllOptionPairs(benchmark::internal::Benchmark* benchmark);

inline std::int32_t RotationOf(const benchmark::State& state) {
  return static_cast<std::int32_t>(state.range(0));
}
inline std::int32_t StyleOf(const benchmark::State& state) {
  return static_cast<std::int32_t>(state.range(1));
}

}  // namespace Bench
