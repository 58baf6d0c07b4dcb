// Prints the exact bits of the arithmetic the drawing rests on, one value a line: sine and
// cosine over the whole range they accept, square roots and truncations, and every seed's
// size, distance, angle and pixel for all six option pairs. Built for Linux and for Windows;
// the Windows tests compare the two outputs, which must be the same line for line.
#include <cstdint>
#include <cstdio>
#include <random>

#include "Program/SeedGeometry.h"
#include "Math/RealMath.h"
#include "Toolkit/RangeCheck.h"

namespace {

using Math::Real;

void PrintReal(Real value) {
  const Math::TExtendedBits bits = Math::BitsOf(value);
  std::printf(" %04x:%016llx", bits.SignAndExponent,
              static_cast<unsigned long long>(bits.Significand));
}

void PrintDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::printf(" %016llx", static_cast<unsigned long long>(bits));
}

// An angle from raw random bits: any sign, any exponent from 2^-40 to 2^63 and beyond.
Real AngleFromBits(std::uint64_t high, std::uint64_t low) {
  const auto exponent = static_cast<int>(high % 106) - 40;
  const Real angle = Math::ScaleByPowerOfTwo(static_cast<Real>(low | (std::uint64_t{1} << 63)),
                                             exponent - 63);
  return (high >> 63) != 0 ? -angle : angle;
}

}  // namespace

int main() {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t high = random();
    const Real angle = AngleFromBits(high, random());
    const Math::TSinCos result = Math::SinCos(angle);
    std::printf("sincos");
    PrintReal(angle);
    PrintReal(result.Sin);
    PrintReal(result.Cos);
    std::printf("\n");
  }
  for (int i = 0; i < 2000; ++i) {
    const Real value =
        Math::ScaleByPowerOfTwo(static_cast<Real>(random() >> 1), -static_cast<int>(i % 90));
    std::printf("sqrt");
    PrintReal(value);
    PrintReal(Math::Sqrt(value));
    std::printf(" trunc %d\n", value < Real{0x1p31} ? Toolkit::Trunc(value) : 0);
  }
  const double phi = SeedGeometry::GoldenRatio();
  std::printf("phi");
  PrintDouble(phi);
  std::printf("\n");
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      std::int32_t index = SeedGeometry::FirstSeed;
      for (const SeedGeometry::TPlacedSeed& placed :
           SeedGeometry::PlaceSeeds(rotation, style, Toolkit::TPoint{212, 212})) {
        std::printf("seed %d %d %d %d", rotation, style, index++, placed.Seed.Size);
        PrintDouble(placed.Seed.Distance);
        PrintDouble(placed.Seed.Angle);
        std::printf(" %d %d\n", placed.Position.X, placed.Position.Y);
      }
    }
  }
  return 0;
}
