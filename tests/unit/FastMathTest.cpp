// The double-precision sine and cosine against the extended-precision SinCos, which is the
// reference: the documented bound must hold on random angles over the whole domain and on the
// angles where a reduction loses the most, and the certain truncation must answer only when
// every value within its bound truncates alike.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "Math/FastMath.h"
#include "Math/RealMath.h"

namespace {

using Math::Real;

std::vector<double> CriticalAngles() {
  std::vector<double> angles{0.0,
                             -0.0,
                             1e-300,
                             -1e-300,
                             0x1p-30,
                             0.5,
                             1.0,
                             Math::FastSinCosLimit,
                             -Math::FastSinCosLimit,
                             std::nextafter(Math::FastSinCosLimit, 0.0)};
  // The doubles on both sides of every multiple of π/4 in the domain: the multiples of π/2 are
  // where the remainder is smallest and loses the most bits, the odd multiples of π/4 where the
  // quadrant changes.
  const double limit = Math::FastSinCosLimit;
  for (long k = -*Math::TruncToInt32(limit / (Math::Pi / 4)); k * (Math::Pi / 4) <= limit; ++k) {
    const double near = static_cast<double>(k * (Math::Pi / 4));
    for (const double angle : {std::nextafter(near, -limit), near, std::nextafter(near, limit)}) {
      if (std::fabs(angle) <= limit) angles.push_back(angle);
    }
  }
  return angles;
}

std::vector<double> RandomAngles(std::size_t count) {
  std::mt19937_64 random(1122);
  std::uniform_real_distribution<double> whole(-Math::FastSinCosLimit, Math::FastSinCosLimit);
  std::uniform_real_distribution<double> turn(-7.0, 7.0);
  std::vector<double> angles;
  for (std::size_t i = 0; i < count; ++i)
    angles.push_back(i % 4 == 0 ? turn(random) : whole(random));
  return angles;
}

void ExpectWithinBound(const std::vector<double>& angles) {
  double worst = 0;
  for (const double angle : angles) {
    const Math::TFastSinCos fast = Math::FastSinCos(angle);
    const Math::TSinCos exact = Math::SinCos(angle);
    const auto sinError = static_cast<double>(Math::Abs(fast.Sin - exact.Sin));
    const auto cosError = static_cast<double>(Math::Abs(fast.Cos - exact.Cos));
    ASSERT_LE(sinError, Math::FastSinCosError) << "sin " << std::hexfloat << angle;
    ASSERT_LE(cosError, Math::FastSinCosError) << "cos " << std::hexfloat << angle;
    // A near-zero result must keep its sign where the exact one is clearly not zero.
    if (Math::Abs(exact.Sin) > 2 * Math::FastSinCosError) {
      ASSERT_EQ(fast.Sin < 0, exact.Sin < 0) << std::hexfloat << angle;
    }
    worst = std::max({worst, sinError, cosError});
  }
  // The bound is proven with room to spare; an error near it would mean the proof missed a term.
  EXPECT_LT(worst, Math::FastSinCosError / 4);
}

TEST(FastMath, SinCosStaysWithinItsBoundOnCriticalAngles) {
  ExpectWithinBound(CriticalAngles());
}

TEST(FastMath, SinCosStaysWithinItsBoundOnRandomAngles) {
  ExpectWithinBound(RandomAngles(1'000'000));
}

// The two-lane version must give each lane exactly what the one-angle version gives, whatever
// the other lane holds: critical and random angles, paired in both orders, NaN and angles out of
// the domain included.
TEST(FastMath, SinCosOfTwoAnglesIsBitForBitThatOfEach) {
  std::vector<double> angles = CriticalAngles();
  const std::vector<double> random = RandomAngles(200'001);
  angles.insert(angles.end(), random.begin(), random.end());
  angles.insert(angles.end(), {std::numeric_limits<double>::quiet_NaN(), 1e9, -3e17});
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double first = angles[i];
    const double second = angles[(i * 7919 + 13) % angles.size()];
    Math::TFastSinCos turn0{};
    Math::TFastSinCos turn1{};
    Math::FastSinCos2(first, second, turn0, turn1);
    const Math::TFastSinCos one0 = Math::FastSinCos(first);
    const Math::TFastSinCos one1 = Math::FastSinCos(second);
    ASSERT_EQ(bits(turn0.Sin), bits(one0.Sin)) << std::hexfloat << first;
    ASSERT_EQ(bits(turn0.Cos), bits(one0.Cos)) << std::hexfloat << first;
    ASSERT_EQ(bits(turn1.Sin), bits(one1.Sin)) << std::hexfloat << second;
    ASSERT_EQ(bits(turn1.Cos), bits(one1.Cos)) << std::hexfloat << second;
  }
}

TEST(FastMath, CertainTruncAnswersOnlyWhenTheWholeIntervalAgrees) {
  struct TCase {
    double Value;
    double Bound;
    std::optional<std::int32_t> Expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TCase cases[] = {
      {212.5, 0.25, 212},
      {-212.5, 0.25, -212},
      {0.5, 0.25, 0},
      {-0.5, 0.25, 0},
      {212.0, 1e-12, std::nullopt},  // an integer itself: the exact value may lie below it
      {212.0 + 0x1p-40, 0x1p-40, std::nullopt},  // the integer lies exactly at the bound
      {212.0 + 0x1p-39, 0x1p-40, 212},
      {213.0 - 0x1p-39, 0x1p-40, 212},
      {213.0 - 0x1p-40, 0x1p-40, std::nullopt},
      {-212.0 - 0x1p-39, 0x1p-40, -212},
      {-213.0 + 0x1p-40, 0x1p-40, std::nullopt},
      {0x1p-60, 0x1p-61, 0},
      {0.75, 0.5, std::nullopt},
      {0x1p30, 0.25, std::nullopt},
      {-0x1p30, 0.25, std::nullopt},
      {0x1p30 - 0.5, 0.25, 1073741823},
      {nan, 0.25, std::nullopt},
      {212.5, nan, std::nullopt},
      {std::numeric_limits<double>::infinity(), 0.25, std::nullopt},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Math::CertainTrunc(c.Value, c.Bound), c.Expected)
        << std::hexfloat << c.Value << " within " << c.Bound;
  }
  // A point is certain when both of its coordinates are, and then has both truncations.
  for (const TCase& x : cases) {
    for (const TCase& y : cases) {
      const std::optional<Math::TWholePair> expected =
          x.Expected && y.Expected ? std::optional(Math::TWholePair{*x.Expected, *y.Expected})
                                   : std::nullopt;
      EXPECT_EQ(Math::CertainTrunc(x.Value, x.Bound, y.Value, y.Bound), expected)
          << std::hexfloat << x.Value << ", " << y.Value;
    }
  }
}

}  // namespace
