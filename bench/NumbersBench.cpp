// The cost of one operation of the 80-bit format: the software type beside the x87 (on x86,
// where both are at hand) for each arithmetic operation, the square root and the conversions,
// and the library's correctly rounded sine and cosine in the build's own Real. Each iteration
// works through a table of operands near 1, so the figure is the throughput of one operation,
// not the latency of a chain. The software type's 128-bit integer is the compiler's or two
// 64-bit words, as the build has it (-DVANTRELLE_NO_INT128=ON forces the words);
// bench/numbers/measure-wide.sh sets two builds side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>

#include "Math/Extended.h"
#include "Math/RealMath.h"

namespace {

using Math::TExtended;

// One iteration covers this many operations; SetItemsProcessed multiplies it back in, so the items
// per second count single operations, not passes over the table.
constexpr std::size_t Operands = 1024;

// Makes normal numbers of either sign. The exponent field runs from 0x3fff - 10 to 0x3fff + 10, so
// magnitudes lie from 2^-10 to just under 2^11; a remainder of 10 gives 0x3fff, a value from 1 up
// to 2. Bit 63 is the format's explicit integer bit and must be set for a normal number. No
// operand is zero, so the division has no zero divisor.
std::array<Math::TExtendedBits, Operands> RandomBits(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::array<Math::TExtendedBits, Operands> bits{};
  for (Math::TExtendedBits& value : bits) {
    value = {static_cast<std::uint16_t>((random() & 0x8000) | (0x3fff - 10 + random() % 21)),
             random() | (std::uint64_t{1} << 63)};
  }
  return bits;
}

// The same seed gives both types the same bit patterns, so the software and hardware figures rest
// on equal operands.
template <typename TValue>
std::array<TValue, Operands> Values(std::uint64_t seed, TValue (*make)(Math::TExtendedBits)) {
  std::array<TValue, Operands> values{};
  const auto bits = RandomBits(seed);
  for (std::size_t i = 0; i < Operands; ++i) values[i] = make(bits[i]);
  return values;
}

TExtended MakeSoft(Math::TExtendedBits bits) {
  return TExtended::FromBits(bits);
}

// Each operation but the square root (which takes the magnitude first), written once for
// either type.
template <typename TValue, int Operation>
TValue Apply(TValue a, TValue b) {
  if constexpr (Operation == 0) return a + b;
  if constexpr (Operation == 1) return a * b;
  if constexpr (Operation == 2) return a / b;
  // Narrows to double and widens again, so one item here is two conversions; b is not used.
  if constexpr (Operation == 4) return TValue(static_cast<double>(a));
  return b;
}

// Operation selects the work at compile time, which keeps the choice out of the timed loop: 0
// adds, 1 multiplies, 2 divides, 3 takes the square root and 4 goes through double. The operand
// tables are filled before the timing starts.
template <typename TValue, int Operation>
void RunOperation(benchmark::State& state, TValue (*make)(Math::TExtendedBits)) {
  const auto left = Values<TValue>(1, make);
  const auto right = Values<TValue>(2, make);
  std::array<TValue, Operands> results{};
  for ([[maybe_unused]] auto _ : state) {
    for (std::size_t i = 0; i < Operands; ++i) {
      // The operands can be negative, and the root of a negative number is a NaN, so both branches
      // take the magnitude first and both timings include that step.
      if constexpr (Operation == 3) {
        if constexpr (std::is_same_v<TValue, TExtended>) {
          results[i] = left[i].Abs().Sqrt();
        } else {
          results[i] = __builtin_sqrtl(__builtin_fabsl(left[i]));
        }
      } else {
        results[i] = Apply<TValue, Operation>(left[i], right[i]);
      }
    }
    // Marks the results as used; otherwise the optimiser could drop the loop that computes them.
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(Operands));
}

template <int Operation>
void BM_Software(benchmark::State& state) {
  RunOperation<TExtended, Operation>(state, MakeSoft);
}

void BM_SoftwareToInteger(benchmark::State& state) {
  const auto values = Values<TExtended>(3, MakeSoft);
  std::array<std::int64_t, Operands> results{};
  for ([[maybe_unused]] auto _ : state) {
    // The factor gives the rounding large values to work on, and its multiplication is part of the
    // time. Magnitudes stay below 2^11 * 1000000, about 2.05 thousand million, well within 64
    // bits.
    for (std::size_t i = 0; i < Operands; ++i) results[i] = (values[i] * 1000000).RoundToInt64();
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(Operands));
}

#if defined(__x86_64__) || defined(__i386__)
// Builds the x87 value in memory: the significand in the low eight bytes, the sign and exponent in
// the two after it. This layout is why the function stands inside the x86 condition. Starting from
// 0 gives the object a value before its bytes are overwritten.
long double MakeHard(Math::TExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.SignAndExponent,
              sizeof bits.SignAndExponent);
  return value;
}

template <int Operation>
void BM_Hardware(benchmark::State& state) {
  RunOperation<long double, Operation>(state, MakeHard);
}

void BM_HardwareToInteger(benchmark::State& state) {
  const auto values = Values<long double>(3, MakeHard);
  std::array<std::int64_t, Operands> results{};
  for ([[maybe_unused]] auto _ : state) {
    for (std::size_t i = 0; i < Operands; ++i) results[i] = __builtin_llrintl(values[i] * 1000000);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(Operands));
}
#endif

void BM_SinCos(benchmark::State& state) {
  // Angles of a drawing's range, up to a few thousand radians.
  std::mt19937_64 random(4);
  std::array<Math::Real, Operands> angles{};
  for (Math::Real& angle : angles) {
    // The shift leaves 53 bits, which a double holds exactly; scaling by 2^-53 brings them into 0
    // up to 1, and the product into 0 up to 3600. A random value of 2^63 becomes 2^52, then 0.5,
    // then 1800.
    angle = Math::ScaleByPowerOfTwo(static_cast<Math::Real>(random() >> 11), -53) * 3600;
  }
  std::array<Math::TSinCos, Operands> results{};
  for ([[maybe_unused]] auto _ : state) {
    for (std::size_t i = 0; i < Operands; ++i) results[i] = Math::SinCos(angles[i]);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(Operands));
}

void BM_SinCosAnyExponent(benchmark::State& state) {
  // Angles of every size the format holds, whose reduction takes its window of 2/π from
  // anywhere in the table.
  std::mt19937_64 random(5);
  std::array<Math::Real, Operands> angles{};
  for (Math::Real& angle : angles) {
    angle = Math::FromBits({static_cast<std::uint16_t>(0x3fff + random() % 16384),
                            random() | (std::uint64_t{1} << 63)});
  }
  std::array<Math::TSinCos, Operands> results{};
  for ([[maybe_unused]] auto _ : state) {
    for (std::size_t i = 0; i < Operands; ++i) results[i] = Math::SinCos(angles[i]);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(Operands));
}

}  // namespace

BENCHMARK(BM_Software<0>)->Name("BM_SoftwareAdd");
BENCHMARK(BM_Software<1>)->Name("BM_SoftwareMultiply");
BENCHMARK(BM_Software<2>)->Name("BM_SoftwareDivide");
BENCHMARK(BM_Software<3>)->Name("BM_SoftwareSqrt");
BENCHMARK(BM_Software<4>)->Name("BM_SoftwareThroughDouble");
BENCHMARK(BM_SoftwareToInteger);
#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(BM_Hardware<0>)->Name("BM_HardwareAdd");
BENCHMARK(BM_Hardware<1>)->Name("BM_HardwareMultiply");
BENCHMARK(BM_Hardware<2>)->Name("BM_HardwareDivide");
BENCHMARK(BM_Hardware<3>)->Name("BM_HardwareSqrt");
BENCHMARK(BM_Hardware<4>)->Name("BM_HardwareThroughDouble");
BENCHMARK(BM_HardwareToInteger);
#endif
BENCHMARK(BM_SinCos);
BENCHMARK(BM_SinCosAnyExponent);
