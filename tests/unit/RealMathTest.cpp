// The working-precision helpers: sine and cosine against reference values worked out to far
// more bits than the x87 keeps, the same for every build; the truncation must cut toward zero
// and refuse what does not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "SinCosReference.h"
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

TEST(RealMath, RunsWithTheFullSixtyFourBitSignificand) {
  // The format alone is not enough: the x87 can be told to round every result to 53 bits, as
  // some platforms start their programs. The run-time library must leave it at 64.
  volatile Real one = 1;
  volatile Real smallest = 0x1p-63L;
  EXPECT_EQ((one + smallest) - one, smallest);
  volatile Real big = 0x1p62L;
  EXPECT_EQ(big + 1 - big, 1);
}

TEST(RealMath, SinCosMatchesReferenceValuesOverTheWholeRange) {
  // The same table holds every build, whatever its C library: the drawing may not depend on
  // the platform. The worst row is an integer a few parts in 2^63 from a multiple of π/2.
  for (const auto& row : SinCosReference::Rows) {
    const Toolkit::TSinCos result = Toolkit::SinCos(row.Angle);
    EXPECT_LE(UlpsApart(result.Sin, row.Sin), 2) << "sin " << std::hexfloat << row.Angle;
    EXPECT_LE(UlpsApart(result.Cos, row.Cos), 2) << "cos " << std::hexfloat << row.Angle;
    EXPECT_EQ(std::signbit(result.Sin), std::signbit(row.Sin)) << std::hexfloat << row.Angle;
    EXPECT_EQ(std::signbit(result.Cos), std::signbit(row.Cos)) << std::hexfloat << row.Angle;
  }
}

TEST(RealMath, QuickReductionAgreesWithTheGeneralOne) {
  // Below 2^20 SinCos reduces by a three-part π/2; the integer reduction must give the same
  // turn and an angle at most a rounding apart, over many angles.
  std::vector<Real> angles;
  for (int k = 1; k <= 5826; k += 37) {
    angles.push_back(static_cast<double>(k * (Toolkit::Pi / 2)));
  }
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> wide(2, 0x1p20);
  for (int i = 0; i < 20000; ++i) angles.push_back(wide(random));

  for (const Real angle : angles) {
    const Toolkit::TReducedAngle general = Toolkit::ReduceLargeAngle(angle);
    Real sine;
    Real cosine;
    asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(general.Reduced));
    const Real byGeneral[4] = {sine, cosine, -sine, -cosine};
    const Toolkit::TSinCos quick = Toolkit::SinCos(angle);
    ASSERT_LE(UlpsApart(quick.Sin, byGeneral[general.Quadrant & 3]), 1.5)
        << "sin " << std::hexfloat << angle;
    ASSERT_LE(UlpsApart(quick.Cos, byGeneral[(general.Quadrant + 1) & 3]), 1.5)
        << "cos " << std::hexfloat << angle;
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
  const Real notANumber = std::numeric_limits<Real>::quiet_NaN();
  EXPECT_TRUE(std::isnan(Toolkit::Sin(notANumber)));
  EXPECT_TRUE(std::isnan(Toolkit::Cos(notANumber)));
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
  for (const Real value :
       {2147483648.0L, -2147483649.0L, 1e20L, -1e20L, std::numeric_limits<Real>::infinity(),
        std::numeric_limits<Real>::quiet_NaN()}) {
    EXPECT_THROW(Toolkit::Trunc(value), Toolkit::ERangeError) << static_cast<double>(value);
  }
}

}  // namespace
