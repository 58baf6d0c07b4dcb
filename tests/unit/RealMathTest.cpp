// The working-precision helpers: sine and cosine against reference values worked out to far
// more bits than the format keeps, bit for bit, the same for every build and processor; the
// truncation must cut toward zero and refuse what does not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "Math/RealMath.h"
#include "SinCosReference.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/RangeCheck.h"

namespace {

using Math::Real;

std::string Hex(Math::TExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.SignAndExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// The value, hidden from the compiler so that it cannot work the sums out while compiling.
Real Opaque(Real value) {
  asm volatile("" : "+m"(value));
  return value;
}

Real PowerOfTwo(int power) {
  return Math::ScaleByPowerOfTwo(Real{1}, power);
}

TEST(RealMath, RunsWithTheFullSixtyFourBitSignificand) {
  // The format alone is not enough: the x87 can be told to round every result to 53 bits, as
  // some platforms start their programs. The run-time library must leave it at 64.
  const Real one = Opaque(Real{1});
  const Real smallest = Opaque(PowerOfTwo(-63));
  EXPECT_EQ((one + smallest) - one, smallest);
  const Real big = Opaque(PowerOfTwo(62));
  EXPECT_EQ(big + 1 - big, 1);
}

TEST(RealMath, SinCosIsTheCorrectlyRoundedReferenceBitForBit) {
  // The same table holds every build, whatever its processor and C library: the drawing may
  // not depend on the platform. Among the rows are integers a few parts in 2^63 from a
  // multiple of π/2, the hardest of all reductions.
  for (const auto& row : SinCosReference::Rows) {
    if (row.TooClose) {
      // 400 bits did not settle which neighbour is nearer, so the table cannot judge this row.
      std::printf("too close to a rounding boundary to check: %s\n", Hex(row.Angle).c_str());
      continue;
    }
    const Math::TSinCos result = Math::SinCos(Math::FromBits(row.Angle));
    EXPECT_EQ(Hex(Math::BitsOf(result.Sin)), Hex(row.Sin)) << "sin " << Hex(row.Angle);
    EXPECT_EQ(Hex(Math::BitsOf(result.Cos)), Hex(row.Cos)) << "cos " << Hex(row.Angle);
  }
}

TEST(RealMath, SinCosGivesTheSameBitsAtEveryWidthThatIsSure) {
  // SinCos tries two words of fixed point first and widens only where a value lies too close
  // to a rounding boundary; every width that is sure of its answer must give the same one.
  std::mt19937_64 random(20261224);
  int widened = 0;
  for (int i = 0; i < 20000; ++i) {
    // Every fourth angle anywhere up to the largest exponent, the rest where drawings lie.
    const auto exponent =
        i % 4 == 0 ? static_cast<int>(random() % 16384) : static_cast<int>(random() % 95) - 32;
    const Math::TExtendedBits angle{
        static_cast<std::uint16_t>((random() & 0x8000) |
                                   static_cast<std::uint64_t>(exponent + 16383)),
        random() | (std::uint64_t{1} << 63)};
    const std::optional<Math::TSinCosBits> narrow = Math::SinCosDetail::SinCosBitsAt(angle, 2);
    const std::optional<Math::TSinCosBits> wide = Math::SinCosDetail::SinCosBitsAt(angle, 4);
    const std::optional<Math::TSinCosBits> widest = Math::SinCosDetail::SinCosBitsAt(angle, 8);
    ASSERT_TRUE(wide && widest) << Hex(angle);
    EXPECT_EQ(Hex(wide->Sin), Hex(widest->Sin)) << Hex(angle);
    EXPECT_EQ(Hex(wide->Cos), Hex(widest->Cos)) << Hex(angle);
    const Math::TSinCosBits chosen = Math::SinCosBits(angle);
    EXPECT_EQ(Hex(chosen.Sin), Hex(widest->Sin)) << Hex(angle);
    EXPECT_EQ(Hex(chosen.Cos), Hex(widest->Cos)) << Hex(angle);
    if (!narrow) {
      ++widened;
      continue;
    }
    EXPECT_EQ(Hex(narrow->Sin), Hex(widest->Sin)) << Hex(angle);
    EXPECT_EQ(Hex(narrow->Cos), Hex(widest->Cos)) << Hex(angle);
  }
  // Two words leave 40 bits of room: a random angle almost never needs more.
  EXPECT_LT(widened, 5);
}

TEST(RealMath, SinCosKeepsTheSignOfTinySines) {
  // Near a multiple of π the sine is a rounding error of the angle; its sign must be that of
  // the angle's distance from kπ, worked out here with π to 109 bits in two parts, the first
  // short enough that its product with k is exact.
  const Real piHigh = Math::ScaleByPowerOfTwo(Real{0x1921fb54442dULL}, -43);
  const Real piLow = Math::ScaleByPowerOfTwo(Real{0x18469898cc51701bULL}, -107);
  for (int k = 1; k <= 2900; ++k) {
    const double angle = static_cast<double>(k * Math::Pi);
    const Real distance = (Real{angle} - k * piHigh) - k * piLow;
    const bool negative = (distance < 0) != (k % 2 == 1);
    EXPECT_EQ(Math::Sin(angle) < 0, negative) << k;
  }
}

TEST(RealMath, SinCosOfWhatIsNoNumberIsTheX87s) {
  // What the x87's own sine and cosine give: an infinity is an invalid operation (the default
  // NaN), a NaN comes back quiet with its sign and payload, an encoding the x87 refuses gives
  // the default NaN, and a pseudo-denormal counts by its value, coming back as its normal twin.
  const Math::TExtendedBits defaultNaN{0xffff, 0xc000000000000000};
  const Math::TExtendedBits one{0x3fff, 0x8000000000000000};
  const struct {
    Math::TExtendedBits Angle;
    Math::TExtendedBits Sin;
    Math::TExtendedBits Cos;
  } cases[] = {
      {{0x7fff, 0x8000000000000000}, defaultNaN, defaultNaN},  // +∞
      {{0xffff, 0x8000000000000000}, defaultNaN, defaultNaN},  // −∞
      {{0x7fff, 0xc000000000000005},
       {0x7fff, 0xc000000000000005},  // a quiet NaN
       {0x7fff, 0xc000000000000005}},
      {{0xffff, 0x8000000000000007},
       {0xffff, 0xc000000000000007},  // a signalling one
       {0xffff, 0xc000000000000007}},
      {{0x3fff, 0x4000000000000000}, defaultNaN, defaultNaN},             // an unnormal
      {{0x4000, 0}, defaultNaN, defaultNaN},                              // an unnormal zero
      {{0x7fff, 0x4000000000000001}, defaultNaN, defaultNaN},             // a pseudo-NaN
      {{0xffff, 0}, defaultNaN, defaultNaN},                              // a pseudo-infinity
      {{0x0000, 0x8000000000000001}, {0x0001, 0x8000000000000001}, one},  // pseudo-denormals
      {{0x8000, 0xb71459c61c830dcf}, {0x8001, 0xb71459c61c830dcf}, one},
      {{0x0000, 0x0000000000000003}, {0x0000, 0x0000000000000003}, one},  // a denormal
      {{0x8000, 0}, {0x8000, 0}, one},                                    // −0
  };
  for (const auto& c : cases) {
    const Math::TSinCos result = Math::SinCos(Math::FromBits(c.Angle));
    EXPECT_EQ(Hex(Math::BitsOf(result.Sin)), Hex(c.Sin)) << "sin " << Hex(c.Angle);
    EXPECT_EQ(Hex(Math::BitsOf(result.Cos)), Hex(c.Cos)) << "cos " << Hex(c.Angle);
  }
}

TEST(RealMath, SinCosOfHugeAnglesIsAPointOnTheCircle) {
  // Beyond 2^63 every angle is a whole number and the x87's own instructions give up; the
  // library goes on. Whatever the rounding, sin² + cos² lies within a few units of 1, and the
  // sine of −x is −sin x.
  for (const int power : {63, 64, 100, 1000, 16000, 16383}) {
    for (const std::uint64_t significand : {0x8000000000000000ULL, 0xc90fdaa22168c235ULL,
                                            0xffffffffffffffffULL, 0x9e3779b97f4a7c15ULL}) {
      const Math::TExtendedBits bits{static_cast<std::uint16_t>(16383 + power), significand};
      const Math::TSinCos plus = Math::SinCos(Math::FromBits(bits));
      const Math::TSinCos minus = Math::SinCos(-Math::FromBits(bits));
      const Real norm = plus.Sin * plus.Sin + plus.Cos * plus.Cos;
      EXPECT_LT(Math::Abs(norm - 1), PowerOfTwo(-60)) << Hex(bits);
      EXPECT_EQ(Hex(Math::BitsOf(minus.Sin)), Hex(Math::BitsOf(-plus.Sin))) << Hex(bits);
      EXPECT_EQ(Hex(Math::BitsOf(minus.Cos)), Hex(Math::BitsOf(plus.Cos))) << Hex(bits);
    }
  }
}

TEST(RealMath, AbsClearsTheSignBitOfEveryEncoding) {
  // The same on the hardware's type and the software one: only the sign bit changes, for a NaN
  // and for the encodings no operation makes as for any number.
  for (const Math::TExtendedBits bits :
       {Math::TExtendedBits{0xffff, 0xc000000000000005},
        Math::TExtendedBits{0xffff, 0x8000000000000007}, Math::TExtendedBits{0x8000, 0},
        Math::TExtendedBits{0x8000, 0x8000000000000001},
        Math::TExtendedBits{0xbfff, 0x4000000000000000},
        Math::TExtendedBits{0xffff, 0x8000000000000000},
        Math::TExtendedBits{0xbfff, 0x8000000000000000}}) {
    const Math::TExtendedBits magnitude{static_cast<std::uint16_t>(bits.SignAndExponent & 0x7fff),
                                        bits.Significand};
    EXPECT_EQ(Hex(Math::BitsOf(Math::Abs(Opaque(Math::FromBits(bits))))), Hex(magnitude));
    EXPECT_EQ(Hex(Math::BitsOf(Math::Abs(Opaque(Math::FromBits(magnitude))))), Hex(magnitude));
  }
}

TEST(RealMath, TruncCutsTowardZero) {
  const struct {
    Real Value;
    std::int32_t Expected;
  } cases[] = {{Real{0}, 0},
               {Real{0.999999}, 0},
               {Real{-0.999999}, 0},
               {Real{2.5}, 2},
               {Real{-2.5}, -2},
               {Real{3.5}, 3},
               {Real{212} - PowerOfTwo(-56), 211},
               {Real{-1}, -1},
               {Real{2147483647}, 2147483647},
               {Real{2147483647} + Real{0.99}, 2147483647},
               {Real{-2147483648.0}, INT32_MIN},
               {Real{-2147483648.0} - Real{0.99}, INT32_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(Toolkit::Trunc(c.Value), c.Expected) << static_cast<double>(c.Value);
  }
}

TEST(RealMath, TruncRefusesWhatDoesNotFit) {
  for (const Real value : {Real{2147483648.0}, Real{-2147483649.0}, Real{1e20}, Real{-1e20},
                           Math::Infinity, Real{std::numeric_limits<double>::quiet_NaN()}}) {
    EXPECT_THROW(Toolkit::Trunc(value), Toolkit::ERangeError) << static_cast<double>(value);
  }
}

}  // namespace
