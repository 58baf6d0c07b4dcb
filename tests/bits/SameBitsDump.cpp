// Prints the exact bits of the arithmetic the drawing rests on, one value a line: sine and
// cosine over the whole range they accept, square roots and truncations, and every seed's
// size, distance, angle and pixel for all six option pairs. Built for Linux and for Windows;
// the Windows tests compare the two outputs, which must be the same line for line.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "Program/SeedGeometry.h"
#include "Toolkit/RealMath.h"

namespace {

using Toolkit::Real;

void PrintReal(Real value) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof signAndExponent);
  std::printf(" %04x:%016llx", signAndExponent, static_cast<unsigned long long>(significand));
}

void PrintDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::printf(" %016llx", static_cast<unsigned long long>(bits));
}

// An angle from raw random bits: any sign, any exponent from 2^-40 to 2^63 and beyond.
Real AngleFromBits(std::uint64_t high, std::uint64_t low) {
  const auto exponent = static_cast<int>(high % 106) - 40;
  const Real magnitude = static_cast<Real>(low | (std::uint64_t{1} << 63)) * 0x1p-63L;
  const Real angle = std::ldexp(magnitude, exponent);
  return (high >> 63) != 0 ? -angle : angle;
}

}  // namespace

int main() {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t high = random();
    const Real angle = AngleFromBits(high, random());
    const Toolkit::TSinCos result = Toolkit::SinCos(angle);
    std::printf("sincos");
    PrintReal(angle);
    PrintReal(result.Sin);
    PrintReal(result.Cos);
    std::printf("\n");
  }
  for (int i = 0; i < 2000; ++i) {
    const Real value = std::ldexp(static_cast<Real>(random() >> 1), -static_cast<int>(i % 90));
    std::printf("sqrt");
    PrintReal(value);
    PrintReal(Toolkit::Sqrt(value));
    std::printf(" trunc %d\n", value < 0x1p31L ? Toolkit::Trunc(value) : 0);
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
