// The seed arithmetic against figures worked out independently: the turns' bit patterns, the
// picture area the seeds cover, the size classes, and the seeds that fall on the horizontal
// line through the centre, where only exact extended-precision sums land on the right row.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Math/FastMath.h"
#include "Math/RealMath.h"
#include "NamedCase.h"
#include "Program/SeedGeometry.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/RangeCheck.h"

namespace {

using namespace SeedGeometry;
using Toolkit::TPoint;
using Toolkit::TRect;

constexpr TPoint Centre{212, 212};

double Theta(std::int32_t rotation) {
  return *AngleStep(rotation, GoldenRatio());
}

// Seeds 0 to 900, so that a seed's index is its place in the list.
std::vector<TPlacedSeed> PlaceAll(std::int32_t rotation, std::int32_t style) {
  return PlaceSeeds(rotation, style, Centre);
}

TEST(SeedGeometry, GoldenRatioIsTheDoubleOfRootFivePlusOneOverTwo) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(GoldenRatio()), 0x3FF9E3779B97F4A8u);
  EXPECT_EQ(GoldenRatio(), 1.618033988749895);
}

TEST(SeedGeometry, AngleStepsHaveTheirBitPatterns) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Theta(0)), 0x4024553359459A1Au);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Theta(1)), 0x400F0BDC1CCCB02Du);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Theta(2)), 0x400F12BDB74FA2CFu);
  // A product of doubles, rounded once, gives one unit less: the extended 2π matters.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(2 * 3.141592653589793 * GoldenRatio()),
            0x4024553359459A19u);
  EXPECT_FALSE(AngleStep(3, GoldenRatio()));
  EXPECT_FALSE(AngleStep(-1, GoldenRatio()));
}

TEST(SeedGeometry, TheFibonacciTurnsBracketTheGoldenOne) {
  const double golden = Theta(0) - 2 * 3.141592653589793;  // the same turn, less a full one
  EXPECT_LT(Theta(1), golden);
  EXPECT_GT(Theta(2), golden);
}

TEST(SeedGeometry, SeedAnglesAreTheExtendedProductRoundedOnce) {
  // Below 2^11 the angle is worked out in double arithmetic, beyond it in extended precision;
  // both sides of the border, odd turns and the far ends must give the extended product.
  const double odd[] = {Theta(0), Theta(1), Theta(2), -Theta(0), 0x1.fffffffffffffp-1, 0x1p-1060,
                        3.0000000000000004};
  for (const double theta : odd) {
    for (const std::int32_t index : {0, 1, -1, 2, 899, 900, 2047, -2047, 2048, -2048, 4095,
                                     123457, INT32_MAX, INT32_MIN}) {
      const double expected =
          Math::RoundToDouble(static_cast<Math::Real>(index) * static_cast<Math::Real>(theta));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(SeedFor(0, index, theta)->Angle),
                std::bit_cast<std::uint64_t>(expected))
          << index << " × " << std::hexfloat << theta;
    }
  }
}

TEST(SeedGeometry, SeedZeroSitsOnTheCentre) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      const TPlacedSeed first = PlaceAll(rotation, style).front();
      EXPECT_EQ(first.Position, Centre) << rotation << "/" << style;
    }
  }
  EXPECT_EQ(PlaceAll(0, 1).front().Box, (TRect{212, 212, 212, 212}));
  EXPECT_EQ(PlaceAll(0, 0).front().Box, (TRect{207, 207, 217, 217}));
}

TEST(SeedGeometry, OtherStylesDrawNoSeed) {
  EXPECT_FALSE(SeedFor(2, 10, Theta(0)));
  EXPECT_FALSE(SeedFor(-1, 10, Theta(0)));
  EXPECT_TRUE(PlaceSeeds(0, 2, Centre).empty());
  EXPECT_TRUE(PlaceSeeds(3, 0, Centre).empty());
}

TEST(SeedGeometry, PlacingSeedsKeepsTheirOrderAndTheRangeAsked) {
  const auto all = PlaceAll(1, 1);
  ASSERT_EQ(all.size(), 901u);
  const auto some = PlaceSeeds(1, 1, Centre, 145, 150);
  ASSERT_EQ(some.size(), 6u);
  for (std::size_t i = 0; i < some.size(); ++i) {
    EXPECT_EQ(some[i].Seed, all[145 + i].Seed);
    EXPECT_EQ(some[i].Box, all[145 + i].Box);
  }
  EXPECT_EQ(all[145].Seed, *SeedFor(1, 145, Theta(1)));
}

// The least Left and Top and the greatest Right and Bottom over all boxes that cover pixels.
TRect SpanOf(const std::vector<TPlacedSeed>& seeds) {
  TRect span{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
             std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
  for (const TPlacedSeed& s : seeds) {
    if (s.Seed.Size == 0) continue;
    span.Left = std::min(span.Left, s.Box.Left);
    span.Top = std::min(span.Top, s.Box.Top);
    span.Right = std::max(span.Right, s.Box.Right);
    span.Bottom = std::max(span.Bottom, s.Box.Bottom);
  }
  return span;
}

TEST(SeedGeometry, FixedSeedsStayWellInsideThePicture) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    const TRect span = SpanOf(PlaceAll(rotation, 0));
    EXPECT_GE(span.Left, 57) << rotation;
    EXPECT_GE(span.Top, 57) << rotation;
    EXPECT_LE(span.Right, 366) << rotation;
    EXPECT_LE(span.Bottom, 366) << rotation;
  }
}

TEST(SeedGeometry, IncreasingSeedsReachThePictureEdges) {
  EXPECT_EQ(SpanOf(PlaceAll(0, 1)), (TRect{2, 0, 423, 424}));
  EXPECT_EQ(SpanOf(PlaceAll(1, 1)), (TRect{5, 4, 420, 423}));
  EXPECT_EQ(SpanOf(PlaceAll(2, 1)), (TRect{0, -1, 420, 421}));
}

TEST(SeedGeometry, SeedOutsideThePictureIsSeed899OfTheLastTurn) {
  const auto seeds = PlaceAll(2, 1);
  const auto above =
      std::find_if(seeds.begin(), seeds.end(), [](const TPlacedSeed& s) { return s.Box.Top < 0; });
  ASSERT_NE(above, seeds.end());
  EXPECT_EQ(above - seeds.begin(), 899);
  EXPECT_EQ(above->Box.Top, -1);
}

TEST(SeedGeometry, IncreasingSeedsGrowOneSizeEveryHundred) {
  std::vector<int> perSize(10, 0);
  const auto seeds = PlaceAll(0, 1);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    ASSERT_EQ(seeds[i].Seed.Size, static_cast<std::int32_t>(i / 100)) << "seed " << i;
    ++perSize[static_cast<std::size_t>(seeds[i].Seed.Size)];
  }
  EXPECT_EQ(perSize, (std::vector<int>{100, 100, 100, 100, 100, 100, 100, 100, 100, 1}));
  for (const TPlacedSeed& s : PlaceAll(0, 0)) ASSERT_EQ(s.Seed.Size, 5);
}

TEST(SeedGeometry, FixedDistancesAreExtendedRootsRoundedOnce) {
  // A root taken in double precision differs in the last bit for most seeds, which would move
  // some of them by a pixel: the distances must be the extended ones.
  int differFromDouble = 0;
  for (std::int32_t i = FirstSeed; i <= LastSeed; ++i) {
    const double distance = SeedFor(0, i, Theta(0))->Distance;
    ASSERT_EQ(distance, Math::RoundToDouble(Math::Sqrt(Math::Real{1} * i) * 5)) << i;
    if (distance != std::sqrt(static_cast<double>(i)) * 5) ++differFromDouble;
  }
  EXPECT_EQ(differFromDouble, 223);
}

TEST(SeedGeometry, DistancesFollowTheirSpirals) {
  const auto fixed = PlaceAll(0, 0);
  const auto increasing = PlaceAll(0, 1);
  EXPECT_EQ(fixed[900].Seed.Distance, 150.0);
  EXPECT_EQ(fixed[4].Seed.Distance, 10.0);
  EXPECT_EQ(increasing[900].Seed.Distance, 4500.0 / 22);
  EXPECT_EQ(increasing[22].Seed.Distance, 5.0);
}

struct TRowCase : NamedCase::TNamedCase {
  std::int32_t Rotation;
  std::int32_t Period;
  std::set<std::int32_t> OnRow211;  // the rest of the multiples of Period lie on row 212
};

class CentreLineSeeds : public testing::TestWithParam<TRowCase> {};

TEST_P(CentreLineSeeds, LandOnTheRowTheSignOfTheirSineGives) {
  const TRowCase& c = GetParam();
  for (std::int32_t style = 0; style <= 1; ++style) {
    const auto seeds = PlaceAll(c.Rotation, style);
    for (std::int32_t i = c.Period; i <= LastSeed; i += c.Period) {
      const std::int32_t expected = c.OnRow211.contains(i) ? 211 : 212;
      EXPECT_EQ(seeds.at(static_cast<std::size_t>(i)).Position.Y, expected)
          << "seed " << i << " style " << style;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FibonacciTurns, CentreLineSeeds,
    testing::Values(TRowCase{"Turn21Over34",
                             1,
                             17,
                             {17, 51, 85, 119, 153, 187, 221, 255, 561, 578, 629, 646, 697, 714,
                              765, 782, 833, 850}},
                    TRowCase{"Turn34Over55", 2, 55, {165, 275, 330, 495, 550, 660, 825}}),
    NamedCase::CaseName<TRowCase>);

TEST(SeedGeometry, SumsAreTruncatedWithoutRoundingToDouble) {
  // Seed 17 of the 21/34 turn lies a hair above the centre line: far less than half a unit of
  // 212 in a double, so only an unrounded sum keeps it on row 211.
  const TSeed seed = *SeedFor(1, 17, Theta(1));
  EXPECT_EQ(SeedPosition(seed.Distance, seed.Angle, Centre).Y, 211);
  const Math::Real sum = Math::Sin(seed.Angle) * Math::Real{seed.Distance} + 212;
  EXPECT_LT(sum, 212);
  EXPECT_EQ(Toolkit::Trunc(Math::RoundToDouble(sum)), 212);
}

// The exact path is the reference: every position of the six drawings must come out as it does.
TEST(SeedGeometry, EveryPositionOfEveryDrawingIsTheExactOne) {
  int decidedExactly = 0;
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      const std::vector<TPlacedSeed> seeds = PlaceAll(rotation, style);
      for (std::size_t i = 0; i < seeds.size(); ++i) {
        const TPlacedSeed& s = seeds[i];
        ASSERT_EQ(s.Position, ExactSeedPosition(s.Seed.Distance, s.Seed.Angle, Centre))
            << rotation << "/" << style << " seed " << i;
        const Math::TFastSinCos turn = Math::FastSinCos(s.Seed.Angle);
        for (const auto& [factor, centre] : {std::pair{turn.Cos, Centre.X}, {turn.Sin, Centre.Y}}) {
          const double estimate = factor * s.Seed.Distance + centre;
          if (!Math::CertainTrunc(estimate, PositionBound(s.Seed.Distance, centre))) {
            ++decidedExactly;
          }
        }
      }
    }
  }
  // Seed 0, on the centre, cannot be decided by the estimate in any of the six drawings (both
  // of its coordinates are whole), nor can the seeds at whole turns of a whole distance; but
  // the exact path must stay the exception, at most 1 % of the 10,812 coordinates.
  EXPECT_GE(decidedExactly, 12);
  EXPECT_LE(decidedExactly, 108);
}

// Random seeds over the whole domain of the fast path, weighted towards the hard cases: whole
// distances, and angles at or next to multiples of π/2, where the cosine or sine is almost
// exactly 0 or ±1 and the sum lands on or next to an integer.
TEST(SeedGeometry, PositionBoundHoldsAndPositionsAreExactOnRandomSeeds) {
  std::mt19937_64 random(901);
  std::uniform_real_distribution<double> anyAngle(-Math::FastSinCosLimit,
                                                  Math::FastSinCosLimit);
  std::uniform_int_distribution<long> quarterTurns(-41000, 41000);
  std::uniform_real_distribution<double> anyDistance(0, 1024);
  std::uniform_int_distribution<std::int32_t> wholeDistance(0, 1024);
  std::uniform_int_distribution<std::int32_t> anyCentre(-5000, 5000);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int n = 0; n < 400'000; ++n) {
    double angle = anyAngle(random);
    if (kind(random) == 0) {
      angle =
          static_cast<double>(static_cast<Math::Real>(quarterTurns(random)) * Math::Pi / 2);
      angle = std::nextafter(angle, kind(random) < 2 ? 0.0 : angle * 2);
    }
    const double distance = kind(random) < 2 ? wholeDistance(random) : anyDistance(random);
    const TPoint centre{anyCentre(random), anyCentre(random)};

    const Math::TSinCos exact = Math::SinCos(angle);
    const Math::TFastSinCos fast = Math::FastSinCos(angle);
    const Math::Real d = distance;
    const Math::Real exactX = exact.Cos * d + centre.X;
    const Math::Real exactY = exact.Sin * d + centre.Y;
    ASSERT_LE(Math::Abs(fast.Cos * distance + centre.X - exactX), PositionBound(distance, centre.X))
        << std::hexfloat << angle << " " << distance;
    ASSERT_LE(Math::Abs(fast.Sin * distance + centre.Y - exactY), PositionBound(distance, centre.Y))
        << std::hexfloat << angle << " " << distance;
    ASSERT_EQ(SeedPosition(distance, angle, centre), ExactSeedPosition(distance, angle, centre))
        << std::hexfloat << angle << " " << distance;
  }
}

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// A drawing's table must hold the very angles the draw command hands the seed plotter, and give
// FastSinCos's bits for them in index order.
TEST(SeedTurns, HoldTheDrawCommandsAnglesAndTheirFastSinCos) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    TSeedTurns turns(Theta(rotation));
    for (std::int32_t i = FirstSeed; i <= LastSeed; ++i) {
      const double angle = SeedFor(1, i, Theta(rotation))->Angle;
      ASSERT_EQ(Bits(turns.Angle(i)), Bits(angle)) << rotation << " seed " << i;
      const Math::TFastSinCos fast = Math::FastSinCos(angle);
      const Math::TFastSinCos looked = turns.For(angle);
      ASSERT_EQ(Bits(looked.Sin), Bits(fast.Sin)) << rotation << " seed " << i;
      ASSERT_EQ(Bits(looked.Cos), Bits(fast.Cos)) << rotation << " seed " << i;
    }
  }
}

// Whatever the table was made for and in whatever order it is asked, the answer is FastSinCos's:
// a drawing nested in another with a different turn, seeds skipped, the same seed twice, angles
// near a table angle but not equal to it, and angles far outside the table.
TEST(SeedTurns, AnyAngleInAnyOrderGivesFastSinCos) {
  std::mt19937_64 random(34);
  std::uniform_int_distribution<std::int32_t> anyIndex(-50, LastSeed + 50);
  std::uniform_int_distribution<std::int32_t> anyRotation(0, 2);
  std::uniform_int_distribution<int> nudge(-2, 2);
  std::uniform_real_distribution<double> anyAngle(-1e5, 1e5);
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    TSeedTurns turns(Theta(rotation));
    for (int n = 0; n < 100'000; ++n) {
      double angle = Math::RoundToDouble(static_cast<Math::Real>(anyIndex(random)) *
                                            static_cast<Math::Real>(Theta(anyRotation(random))));
      for (int k = nudge(random); k > 0; --k) angle = std::nextafter(angle, 1e9);
      if (n % 7 == 0) angle = anyAngle(random);
      const Math::TFastSinCos fast = Math::FastSinCos(angle);
      const Math::TFastSinCos looked = turns.For(angle);
      ASSERT_EQ(Bits(looked.Sin), Bits(fast.Sin)) << std::hexfloat << angle;
      ASSERT_EQ(Bits(looked.Cos), Bits(fast.Cos)) << std::hexfloat << angle;
    }
  }
}

// Placed with a table made for another turn, as the outer drawing's seeds are while a nested
// drawing runs, every seed still lands on its exact position.
TEST(SeedTurns, PositionsWithAnotherTurnsTableAreTheExactOnes) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    TSeedTurns other(Theta((rotation + 1) % 3));
    for (std::int32_t style = 0; style <= 1; ++style) {
      for (std::int32_t i = FirstSeed; i <= LastSeed; ++i) {
        const TSeed seed = *SeedFor(style, i, Theta(rotation));
        ASSERT_EQ(PlaceSeed(seed, Centre, other).Position,
                  ExactSeedPosition(seed.Distance, seed.Angle, Centre))
            << rotation << "/" << style << " seed " << i;
      }
    }
  }
  TSeedTurns turns(Theta(0));
  EXPECT_EQ(SeedPosition(100.0, 0x1p63, Centre, turns), SeedPosition(100.0, 0x1p63, Centre));
  EXPECT_THROW(SeedPosition(3e9, 0.0, Centre, turns), Toolkit::ERangeError);
}

TEST(SeedGeometry, PositionsOutsideInt32RaiseTheRangeError) {
  EXPECT_THROW(SeedPosition(3e9, 0.0, Centre), Toolkit::ERangeError);
  EXPECT_THROW(SeedPosition(3e9, 3.141592653589793, Centre), Toolkit::ERangeError);
  EXPECT_NO_THROW(SeedPosition(2e9, 0.0, Centre));
  // An angle beyond 2^63 has a sine and cosine like any other: such a seed sits on its circle,
  // each coordinate truncated.
  for (const double angle : {0x1p63, -0x1p63, 0x1p1000}) {
    const TPoint far = SeedPosition(100.0, angle, Centre);
    EXPECT_NEAR(std::hypot(far.X - Centre.X, far.Y - Centre.Y), 100.0, 1.5) << angle;
  }
}

}  // namespace
