// The turns of one's own and the counts for any turn and number of seeds, against the
// mathematics. A turn of x of a full turn puts seed i + m beside seed i where m·x is nearly whole,
// and the m that come nearest are the denominators of the continued fraction's convergents and
// of the fractions between them (its semiconvergents): for the golden turn, whose partial
// quotients are all 1, the Fibonacci numbers and nothing else. So the families of a turn are
// such denominators, growing outward as the seeds spread apart; with x = P/Q every Q-th seed
// lies on the ray of the first, and far enough out the seeds lie on Q straight rays.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "Math/RealMath.h"
#include "Program/SeedGeometry.h"
#include "Spirals/SpiralCounts.h"
#include "Spirals/SpiralReport.h"
#include "Spirals/Turn.h"

namespace {

using Spirals::TFamily;
using Spirals::TRing;
using Spirals::TTurn;
using Spirals::TWinding;

// The denominators of the convergents and semiconvergents of p/q, from its continued fraction
// in whole numbers.
std::set<std::int64_t> ApproximationDenominators(std::int64_t p, std::int64_t q) {
  std::set<std::int64_t> denominators;
  std::int64_t before = 1;  // q_(k-2), from q_(-2) = 1
  std::int64_t last = 0;    // q_(k-1), from q_(-1) = 0
  while (q != 0) {
    const std::int64_t quotient = p / q;
    for (std::int64_t j = 1; j <= quotient; ++j) denominators.insert(before + j * last);
    const std::int64_t next = before + quotient * last;
    before = last;
    last = next;
    p %= q;
    std::swap(p, q);
  }
  denominators.erase(0);
  return denominators;
}

TEST(ExploreCounts, ApproximationDenominatorsOfKnownFractions) {
  // 21/34 = [0; 1, 1, 1, 1, 1, 1, 2]: the Fibonacci numbers up to 34.
  EXPECT_EQ(ApproximationDenominators(21, 34), (std::set<std::int64_t>{1, 2, 3, 5, 8, 13, 21, 34}));
  // 1373/3600 = [0; 2, 1, 1, 1, 1, 1, 4, 1, ...]: 21, then 34, 55, 76 on the way to 97.
  const auto turn1373 = ApproximationDenominators(1373, 3600);
  for (const std::int64_t d : {1, 2, 3, 5, 8, 13, 21, 34, 55, 76, 97, 118, 215}) {
    EXPECT_TRUE(turn1373.count(d)) << d;
  }
  EXPECT_FALSE(turn1373.count(89));
}

TEST(ExploreCounts, FractionsOfTheWindowsTurnsAreTheWindowsTurns) {
  for (const auto& [numerator, denominator, rotation] :
       {std::tuple<std::uint64_t, std::uint64_t, std::int32_t>{21, 34, 1},
        {34, 55, 2},
        {42, 68, 1},
        {340, 550, 2}}) {
    const TTurn turn = Spirals::FractionTurn(numerator, denominator, "any");
    EXPECT_EQ(turn, Spirals::RotationTurn(rotation)) << numerator << '/' << denominator;
  }
  EXPECT_EQ(Spirals::RotationTurn(0).Theta,
            SeedGeometry::AngleStep(0, SeedGeometry::GoldenRatio()).value());
  EXPECT_THROW(Spirals::RotationTurn(3), std::invalid_argument);
  EXPECT_THROW(Spirals::RotationTurn(-1), std::invalid_argument);
}

TEST(ExploreCounts, OwnTurnsAreTwoPiTimesTheirFractionRoundedOnce) {
  struct TCase {
    std::uint64_t Numerator;
    std::uint64_t Denominator;
    std::uint64_t ReducedNumerator;
    std::uint64_t ReducedDenominator;
  };
  for (const TCase& c : {TCase{1373, 3600, 1373, 3600}, TCase{110, 288, 55, 144}, TCase{0, 5, 0, 1},
                         TCase{1, 999'999'999'999'999'999, 1, 999'999'999'999'999'999}}) {
    const TTurn turn = Spirals::FractionTurn(c.Numerator, c.Denominator, "name");
    EXPECT_EQ(turn.Rotation, Spirals::OwnRotation);
    ASSERT_TRUE(turn.Own.has_value());
    EXPECT_EQ(*turn.Own, (Spirals::TOwnTurn{c.ReducedNumerator, c.ReducedDenominator, "name"}));
    const Math::Real exact = Math::Real{2} * Math::Pi *
                             static_cast<Math::Real>(c.ReducedNumerator) /
                             static_cast<Math::Real>(c.ReducedDenominator);
    EXPECT_EQ(turn.Theta, Math::RoundToDouble(exact));
    // Within half a unit of the last place of 2π × P / Q, which the double cannot beat.
    if (exact != 0) {
      EXPECT_LE(Math::Abs(Math::Real{turn.Theta} - exact),
                Math::ScaleByPowerOfTwo(Math::Real{1.001}, std::ilogb(turn.Theta) - 53));
    }
  }
  EXPECT_THROW(Spirals::FractionTurn(5, 5, ""), std::invalid_argument);
  EXPECT_THROW(Spirals::FractionTurn(1, 0, ""), std::invalid_argument);
}

// Turns near the golden one, given in degrees, and the golden one itself with many seeds: each
// ring's two families are denominators of the turn's best approximations that wind in opposite
// directions, and they grow (never shrink) from the centre outward. For the golden turn they are
// consecutive Fibonacci numbers.
TEST(ExploreCounts, NearGoldenTurnsShowTheirApproximationsGrowingOutward) {
  struct TCase {
    std::uint64_t Numerator;
    std::uint64_t Denominator;
    std::int32_t Seeds;
    std::int32_t Style;
  };
  const TCase cases[] = {{1373, 3600, 5000, 0}, {1375, 3600, 5000, 0},
                         {1376, 3600, 5000, 0}, {2224922, 3600000, 5000, 0},
                         {1375, 3600, 5000, 1}, {1373, 3600, 20000, 1}};
  for (const TCase& c : cases) {
    const TTurn turn = Spirals::FractionTurn(c.Numerator, c.Denominator, "turn");
    const std::uint64_t common = std::gcd(c.Numerator, c.Denominator);
    const std::set<std::int64_t> allowed =
        ApproximationDenominators(static_cast<std::int64_t>(c.Numerator / common),
                                  static_cast<std::int64_t>(c.Denominator / common));
    const Spirals::TDrawingSpirals spirals =
        Spirals::AnalyseDrawing(turn, c.Style, {212, 212}, c.Seeds);
    SCOPED_TRACE(Spirals::CountsTable(spirals));
    std::int32_t smallest = 0;
    for (const TRing& ring : spirals.Rings) {
      ASSERT_EQ(ring.Families.size(), 2u) << "ring " << ring.First;
      for (const TFamily& family : ring.Families) {
        EXPECT_TRUE(allowed.count(family.Count)) << "ring " << ring.First << ": " << family.Count;
      }
      EXPECT_NE(ring.Families[0].Winding, ring.Families[1].Winding) << "ring " << ring.First;
      EXPECT_GE(ring.Families[0].Count, smallest) << "ring " << ring.First;
      smallest = ring.Families[0].Count;
    }
  }

  const std::vector<std::int32_t> fibonacci = {1,  2,  3,   5,   8,   13,  21,  34,
                                               55, 89, 144, 233, 377, 610, 987, 1597};
  for (const std::int32_t style : {0, 1}) {
    const Spirals::TDrawingSpirals spirals =
        Spirals::AnalyseDrawing(Spirals::RotationTurn(0), style, {212, 212}, 100'000);
    SCOPED_TRACE(Spirals::CountsTable(spirals));
    ASSERT_EQ(spirals.Rings.size(), 9u);
    std::size_t smallest = 0;
    for (const TRing& ring : spirals.Rings) {
      ASSERT_EQ(ring.Families.size(), 2u);
      const auto at = std::find(fibonacci.begin(), fibonacci.end(), ring.Families[0].Count);
      ASSERT_NE(at, fibonacci.end()) << ring.Families[0].Count;
      ASSERT_NE(at + 1, fibonacci.end());
      EXPECT_EQ(ring.Families[1].Count, *(at + 1)) << "ring " << ring.First;
      EXPECT_NE(ring.Families[0].Winding, ring.Families[1].Winding);
      const auto place = static_cast<std::size_t>(at - fibonacci.begin());
      EXPECT_GE(place, smallest);
      smallest = place;
    }
    // The outer seeds of 100,000 fixed seeds show 610 and 987 spirals, far past the window's.
    if (style == 0) {
      EXPECT_EQ(spirals.Rings.back().Families[1].Count, 987);
    }
  }
}

// With P/Q of a full turn the outer seeds lie on Q straight rays, for any P, in both styles,
// once there are enough seeds that the seeds of one ray are closer than the rays themselves.
TEST(ExploreCounts, RationalTurnsPutTheOuterSeedsOnStraightRays) {
  const std::pair<std::uint64_t, std::uint64_t> fractions[] = {{1, 7}, {3, 10},  {5, 12}, {8, 21},
                                                               {2, 5}, {13, 34}, {1, 2},  {0, 1}};
  for (const auto& [numerator, denominator] : fractions) {
    for (const std::int32_t style : {0, 1}) {
      SCOPED_TRACE(std::to_string(numerator) + '/' + std::to_string(denominator) + ", style " +
                   std::to_string(style));
      const TTurn turn = Spirals::FractionTurn(numerator, denominator, "rays");
      const Spirals::TDrawingSpirals spirals =
          Spirals::AnalyseDrawing(turn, style, {212, 212}, 3000);
      const std::vector<TFamily> outer = Spirals::OuterFamilies(spirals.Rings);
      const auto rays = std::find_if(outer.begin(), outer.end(), [&](const TFamily& family) {
        return family.Count == static_cast<std::int32_t>(denominator);
      });
      ASSERT_NE(rays, outer.end()) << Spirals::CountsTable(spirals);
      EXPECT_EQ(rays->Winding, TWinding::Straight);
      // Nearly every seed of the outer ring has its ray's neighbour as one of its two.
      const TRing& ring = spirals.Rings.back();
      EXPECT_GE(rays->Seeds * 10, (ring.Last - ring.First + 1) * 9);
    }
  }
}

TEST(ExploreCounts, RingsGrowWithTheNumberOfSeeds) {
  struct TCase {
    std::int32_t Seeds;
    std::int32_t RingSeeds;
    std::int32_t Rings;
  };
  for (const TCase& c :
       {TCase{1, 100, 1}, TCase{901, 100, 9}, TCase{1799, 100, 17}, TCase{1800, 200, 9},
        TCase{5000, 500, 10}, TCase{100'000, 11'100, 9}, TCase{1'000'000, 111'100, 9}}) {
    SCOPED_TRACE(std::to_string(c.Seeds) + " seeds");
    EXPECT_EQ(Spirals::RingSeedsFor(c.Seeds), c.RingSeeds);
    if (c.Seeds > 100'000) continue;
    const auto seeds = Spirals::PlaceDrawingSeeds(1.0, 0, {212, 212}, c.Seeds);
    ASSERT_EQ(seeds.size(), static_cast<std::size_t>(c.Seeds));
    const std::vector<TRing> rings = Spirals::CountSpirals(seeds, 1.0);
    ASSERT_EQ(rings.size(), static_cast<std::size_t>(c.Rings));
    std::int32_t next = 0;
    for (const TRing& ring : rings) {
      EXPECT_EQ(ring.First, next);
      next = ring.Last + 1;
    }
    EXPECT_EQ(next, c.Seeds);
    EXPECT_GE(rings.back().Last - rings.back().First + 1, std::min(c.Seeds, c.RingSeeds));
  }
}

// The seeds of any number and turn are the ones the seed geometry gives, seed by seed, and the
// window's drawing is the first 901 of the golden turn's.
TEST(ExploreCounts, DrawingSeedsAreTheSeedGeometrysForAnyCount) {
  const auto window = SeedGeometry::PlaceSeeds(0, 1, {212, 212});
  const double theta = Spirals::RotationTurn(0).Theta;
  const auto many = Spirals::PlaceDrawingSeeds(theta, 1, {212, 212}, 3000);
  ASSERT_EQ(many.size(), 3000u);
  for (std::size_t i = 0; i < many.size(); ++i) {
    const auto& placed = many[i];
    if (i < window.size()) {
      ASSERT_EQ(placed.Box, window[i].Box) << i;
      ASSERT_EQ(placed.Seed, window[i].Seed) << i;
    }
    const auto seed = SeedGeometry::SeedFor(1, static_cast<std::int32_t>(i), theta).value();
    ASSERT_EQ(placed.Seed, seed) << i;
    ASSERT_EQ(placed.Position,
              SeedGeometry::ExactSeedPosition(seed.Distance, seed.Angle, {212, 212}))
        << i;
  }
  EXPECT_TRUE(Spirals::PlaceDrawingSeeds(theta, 2, {212, 212}, 10).empty());
  EXPECT_THROW(Spirals::AnalyseDrawing(Spirals::RotationTurn(0), 2, {212, 212}, 10),
               std::invalid_argument);
}

}  // namespace
