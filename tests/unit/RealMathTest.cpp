// The working-precision helpers against the C library's extended-precision functions, which
// reduce any angle exactly: the fast sine and cosine must agree to the last bits, and the
// truncation must cut toward zero and refuse what does not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/RealMath.h"

namespace {

using Toolkit::Real;

// Difference in units of the last place of the larger of the two values, so that a result
// near zero is judged by the size of the inputs' scale, not its own.
Real UlpsApart(Real a, Real b) {
  const Real scale = std::max({std::fabs(a), std::fabs(b), Real{0x1p-64L}});
  return std::fabs(a - b) / (scale * std::numeric_limits<Real>::epsilon());
}

TEST(RealMath, SinCosAgreesWithTheLibraryToTheLastBits) {
  std::vector<Real> angles{0.0L, -0.0L, 1e-30L, 0.5L, -0.785L, 1.0L, 3.0L, Toolkit::Pi,
                           9150.0L, -9150.0L, 0x1p20L, -0x1p20L, 0x1p20L + 1, 1e15L};
  // Doubles nearest to multiples of π/2, where the reduction loses the most bits.
  for (int k = 1; k <= 5826; k += 37) {
    angles.push_back(static_cast<double>(k * (Toolkit::Pi / 2)));
  }
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> wide(-0x1p20, 0x1p20);
  for (int i = 0; i < 20000; ++i) angles.push_back(wide(random));

  for (const Real angle : angles) {
    const Toolkit::TSinCos fast = Toolkit::SinCos(angle);
    ASSERT_LE(UlpsApart(fast.Sin, std::sin(angle)), 2) << "sin " << static_cast<double>(angle);
    ASSERT_LE(UlpsApart(fast.Cos, std::cos(angle)), 2) << "cos " << static_cast<double>(angle);
  }
}

TEST(RealMath, SinCosKeepsTheSignOfTinySines) {
  // Near a multiple of π the sine is a rounding error of the angle; its sign must be right.
  for (int k = 1; k <= 2900; ++k) {
    const double angle = static_cast<double>(k * Toolkit::Pi);
    EXPECT_EQ(std::signbit(Toolkit::Sin(angle)), std::signbit(std::sin(Real{angle}))) << k;
  }
}

TEST(RealMath, AnglesBeyondTwoToTheSixtyThreeCountAsZero) {
  for (const Real angle : {0x1p63L, -0x1p63L, 0x1p70L, 1e30L}) {
    EXPECT_EQ(Toolkit::Sin(angle), 0) << static_cast<double>(angle);
    EXPECT_EQ(Toolkit::Cos(angle), 0) << static_cast<double>(angle);
  }
  EXPECT_NE(Toolkit::Cos(0x1p62L), 0);
}

TEST(RealMath, TruncCutsTowardZero) {
  const struct {
    Real Value;
    std::int32_t Expected;
  } cases[] = {{0.0L, 0},
               {0.999999L, 0},
               {-0.999999L, 0},
               {2.5L, 2},
               {-2.5L, -2},
               {3.5L, 3},
               {211.99999999999999999L, 211},
               {-1.0L, -1},
               {2147483647.0L, 2147483647},
               {2147483647.99L, 2147483647},
               {-2147483648.0L, INT32_MIN},
               {-2147483648.99L, INT32_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(Toolkit::Trunc(c.Value), c.Expected) << static_cast<double>(c.Value);
  }
}

TEST(RealMath, TruncRefusesWhatDoesNotFit) {
  for (const Real value : {2147483648.0L, -2147483649.0L, 1e20L, -1e20L,
                           std::numeric_limits<Real>::infinity(),
                           std::numeric_limits<Real>::quiet_NaN()}) {
    EXPECT_THROW(Toolkit::Trunc(value), Toolkit::ERangeError) << static_cast<double>(value);
  }
}

}  // namespace
