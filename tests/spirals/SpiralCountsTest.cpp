// The spiral counts against the mathematics of the three turns. With 360° × φ the counts are
// consecutive Fibonacci numbers, growing outward, and F_k spirals wind one way or the other as k
// is odd or even, since φ·F_k − F_(k+1) = −(−1/φ)^k. With 360° × p/q every q-th seed turns by
// p whole turns, so the outer seeds lie on q straight rays, and k seeds on turn by k·p/q turns,
// whose sign says the winding of k spirals. Then the ring bookkeeping on a small lattice.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Math/RealMath.h"
#include "Spirals/SpiralCounts.h"
#include "Toolkit/RangeCheck.h"

namespace {

using Spirals::TFamily;
using Spirals::TRing;
using Spirals::TWinding;

constexpr double kPi = 3.14159265358979323846;

Spirals::TDrawingSpirals Analysed(std::int32_t rotation, std::int32_t style) {
  return Spirals::AnalyseDrawing(rotation, style, {212, 212});
}

std::string PairName(std::int32_t rotation, std::int32_t style) {
  return "rotation " + std::to_string(rotation) + ", style " + std::to_string(style);
}

// The exact positions are the ones the seed plotter truncates into pixels, and they are the
// polar points (distance, angle) themselves.
TEST(SpiralCounts, ExactPositionsAreTheSeedsPolarPointsThatThePixelsComeFrom) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE(PairName(rotation, style));
      const auto seeds = SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
      const auto exact = Spirals::ExactPositions(seeds);
      ASSERT_EQ(exact.size(), 901u);
      for (std::size_t i = 0; i < seeds.size(); ++i) {
        const auto& seed = seeds[i].Seed;
        ASSERT_EQ(Toolkit::Trunc(static_cast<Math::Real>(exact[i].X) + 212), seeds[i].Position.X)
            << "seed " << i;
        ASSERT_EQ(Toolkit::Trunc(static_cast<Math::Real>(exact[i].Y) + 212), seeds[i].Position.Y)
            << "seed " << i;
        ASSERT_NEAR(std::hypot(exact[i].X, exact[i].Y), seed.Distance, 1e-12) << "seed " << i;
        if (seed.Distance == 0) continue;
        // Angles reach 9150 radians, where a double's last place is 2e-12.
        const double turn =
            std::remainder(std::atan2(exact[i].Y, exact[i].X) - seed.Angle, 2 * kPi);
        ASSERT_NEAR(turn, 0, 1e-11) << "seed " << i;
      }
    }
  }
}

std::int32_t FibonacciIndex(std::int32_t value) {
  std::int32_t previous = 1;
  std::int32_t current = 1;  // F_1 = F_2 = 1
  for (std::int32_t k = 2; current <= value; ++k) {
    if (current == value) return k;
    const std::int32_t next = previous + current;
    previous = current;
    current = next;
  }
  return -1;
}

TEST(SpiralCounts, GoldenTurnGivesConsecutiveFibonacciNumbersGrowingOutward) {
  for (std::int32_t style = 0; style <= 1; ++style) {
    SCOPED_TRACE(PairName(0, style));
    const Spirals::TDrawingSpirals spirals = Analysed(0, style);
    ASSERT_EQ(spirals.Rings.size(), 9u);
    std::int32_t previousIndex = 0;
    for (const TRing& ring : spirals.Rings) {
      SCOPED_TRACE("seeds " + std::to_string(ring.First) + " to " + std::to_string(ring.Last));
      ASSERT_EQ(ring.Families.size(), 2u);
      const std::int32_t k = FibonacciIndex(ring.Families[0].Count);
      ASSERT_GE(k, 3) << ring.Families[0].Count << " is no Fibonacci number";
      EXPECT_EQ(FibonacciIndex(ring.Families[1].Count), k + 1)
          << ring.Families[0].Count << " and " << ring.Families[1].Count;
      EXPECT_GE(k, previousIndex) << "the counts fall going outward";
      previousIndex = k;
      // Both families are seen by most of the ring's seeds: they are the ones the eye follows.
      for (const TFamily& family : ring.Families) {
        EXPECT_GT(family.Seeds, (ring.Last - ring.First + 1) / 2) << family.Count;
      }
      // Opposite windings, each the one that the parity of its Fibonacci index gives.
      EXPECT_NE(ring.Families[0].Winding, ring.Families[1].Winding);
      for (std::int32_t f = 0; f < 2; ++f) {
        const bool even = (k + f) % 2 == 0;
        EXPECT_EQ(ring.Families[static_cast<std::size_t>(f)].Winding,
                  even ? TWinding::CounterClockwise : TWinding::Clockwise)
            << ring.Families[static_cast<std::size_t>(f)].Count;
      }
    }
    EXPECT_GE(previousIndex - FibonacciIndex(spirals.Rings.front().Families[0].Count), 2)
        << "the outer counts are not larger than the inner ones";
  }
}

struct TRationalTurn {
  std::int32_t Rotation;
  std::int32_t Turns;  // p of p/q
  std::int32_t Rays;   // q of p/q
};

// Which way k spirals wind with the turn p/q: k·p/q turns, less whole turns, taken in
// (−1/2, 1/2]; a positive remainder grows the angle, which is clockwise on the screen.
TWinding RationalWinding(const TRationalTurn& turn, std::int32_t k) {
  std::int32_t remainder = (k * turn.Turns) % turn.Rays;
  if (2 * remainder > turn.Rays) remainder -= turn.Rays;
  if (remainder == 0) return TWinding::Straight;
  return remainder > 0 ? TWinding::Clockwise : TWinding::CounterClockwise;
}

TEST(SpiralCounts, FibonacciTurnsPutTheOuterSeedsOnStraightRays) {
  for (const TRationalTurn turn : {TRationalTurn{1, 21, 34}, TRationalTurn{2, 34, 55}}) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE(PairName(turn.Rotation, style));
      const Spirals::TDrawingSpirals spirals = Analysed(turn.Rotation, style);
      const TRing& outer = spirals.Rings.back();

      // The geometry: every q-th seed lies on the same ray from the centre, and the outer ring
      // lies on exactly q rays.
      const auto exact = Spirals::ExactPositions(spirals.Seeds);
      std::vector<double> directions;
      for (std::int32_t i = outer.First; i <= outer.Last; ++i) {
        const auto& p = exact[static_cast<std::size_t>(i)];
        directions.push_back(std::atan2(p.Y, p.X));
        if (i + turn.Rays > outer.Last) continue;
        const auto& q = exact[static_cast<std::size_t>(i + turn.Rays)];
        EXPECT_LT(std::abs(p.X * q.Y - p.Y * q.X),
                  1e-9 * std::hypot(p.X, p.Y) * std::hypot(q.X, q.Y))
            << "seeds " << i << " and " << i + turn.Rays << " are not on one ray";
        EXPECT_GT(p.X * q.X + p.Y * q.Y, 0) << i;
      }
      std::sort(directions.begin(), directions.end());
      std::int32_t rays = 1;
      for (std::size_t i = 1; i < directions.size(); ++i) {
        rays += directions[i] - directions[i - 1] > 1e-6 ? 1 : 0;
      }
      if (directions.back() - directions.front() > 2 * kPi - 1e-6) --rays;  // −π and π
      EXPECT_EQ(rays, turn.Rays);

      // The analysis: q straight spirals and one other family, winding as k·p/q turns say.
      ASSERT_EQ(outer.Families.size(), 2u);
      std::set<std::int32_t> counts;
      for (const TFamily& family : outer.Families) {
        counts.insert(family.Count);
        EXPECT_EQ(family.Winding, RationalWinding(turn, family.Count)) << family.Count;
      }
      EXPECT_EQ(counts.count(turn.Rays), 1u);
      for (const TRing& ring : spirals.Rings) {
        for (const TFamily& family : ring.Families) {
          EXPECT_EQ(family.Winding, RationalWinding(turn, family.Count))
              << "seeds " << ring.First << " on, " << family.Count << " spirals";
        }
      }
    }
  }
}

TEST(SpiralCounts, WindingFollowsTheTurnLessWholeTurnsAndCountsDriftOnScreen) {
  const double golden = SeedGeometry::AngleStep(0, SeedGeometry::GoldenRatio()).value();
  const double turn21 = SeedGeometry::AngleStep(1, SeedGeometry::GoldenRatio()).value();
  const struct {
    std::int32_t Count;
    double Theta;
    std::int32_t Seeds;
    double Reach;
    TWinding Expected;
  } cases[] = {
      // 222.49° a seed is 137.5° back: one spiral going counter-clockwise.
      {1, golden, 901, 150, TWinding::CounterClockwise},
      {2, golden, 901, 150, TWinding::Clockwise},  // 84.98° on
      {55, golden, 901, 150, TWinding::CounterClockwise},
      {89, golden, 901, 150, TWinding::Clockwise},
      {34, turn21, 901, 150, TWinding::Straight},
      {68, turn21, 901, 150, TWinding::Straight},
      {13, turn21, 901, 150, TWinding::Clockwise},
      {21, turn21, 901, 150, TWinding::CounterClockwise},
      // 100 seeds, 100 pixels out: a turn of 4e-5 a seed drifts 0.4 pixels, 6e-5 drifts 0.6.
      {1, 2 * kPi + 4e-5, 100, 100, TWinding::Straight},
      {1, 2 * kPi - 4e-5, 100, 100, TWinding::Straight},
      {1, 2 * kPi + 6e-5, 100, 100, TWinding::Clockwise},
      {1, 2 * kPi - 6e-5, 100, 100, TWinding::CounterClockwise},
      {1, 6e-5, 100, 1, TWinding::Straight},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Spirals::WindingOf(c.Count, c.Theta, c.Seeds, c.Reach), c.Expected)
        << c.Count << " spirals, turn " << c.Theta;
  }
}

// A rectangular lattice of 300 points, 10 to a row 3 apart and rows 5 apart, set up through
// the seeds' polar values: every point's nearest neighbour is the next or previous in its row
// (difference 1) and the one across is in the next or previous row (difference 10).
TEST(SpiralCounts, RingsCountTheDifferencesToEachSeedsTwoNeighbours) {
  std::vector<SeedGeometry::TPlacedSeed> seeds;
  for (std::int32_t i = 0; i < 300; ++i) {
    const double x = 3.0 * (i % 10) + 1;
    const double y = 5.0 * (i / 10) + 1;
    seeds.push_back({{1, std::hypot(x, y), std::atan2(y, x)}, {}, {}});
  }
  const std::vector<TRing> rings = Spirals::CountSpirals(seeds, 0);
  ASSERT_EQ(rings.size(), 3u);
  for (std::size_t r = 0; r < rings.size(); ++r) {
    SCOPED_TRACE("ring " + std::to_string(r));
    EXPECT_EQ(rings[r].First, static_cast<std::int32_t>(r) * 100);
    EXPECT_EQ(rings[r].Last, static_cast<std::int32_t>(r) * 100 + 99);
    const std::vector<TFamily> expected = {{1, TWinding::Straight, 100},
                                           {10, TWinding::Straight, 100}};
    EXPECT_EQ(rings[r].Families, expected);
  }
}

TEST(SpiralCounts, TheLastRingTakesTheSeedsThatDoNotFillARing) {
  const struct {
    std::int32_t Seeds;
    std::vector<std::int32_t> Lasts;
  } cases[] = {{901, {99, 199, 299, 399, 499, 599, 699, 799, 900}},
               {250, {99, 249}},
               {199, {198}},
               {40, {39}}};
  for (const auto& c : cases) {
    const auto seeds = SeedGeometry::PlaceSeeds(0, 0, {212, 212}, 0, c.Seeds - 1);
    const auto theta = SeedGeometry::AngleStep(0, SeedGeometry::GoldenRatio()).value();
    std::vector<std::int32_t> lasts;
    std::int32_t next = 0;
    for (const TRing& ring : Spirals::CountSpirals(seeds, theta)) {
      EXPECT_EQ(ring.First, next);
      next = ring.Last + 1;
      lasts.push_back(ring.Last);
    }
    EXPECT_EQ(lasts, c.Lasts) << c.Seeds << " seeds";
  }
  EXPECT_TRUE(Spirals::CountSpirals({}, 1.0).empty());
  EXPECT_TRUE(Spirals::OuterFamilies({}).empty());
}

TEST(SpiralCounts, AnalysisRefusesChoicesThatDrawNothing) {
  EXPECT_THROW(Spirals::AnalyseDrawing(3, 0, {212, 212}), std::invalid_argument);
  EXPECT_THROW(Spirals::AnalyseDrawing(0, 2, {212, 212}), std::invalid_argument);
  const Spirals::TDrawingSpirals spirals = Analysed(2, 1);
  EXPECT_EQ(spirals.Theta, SeedGeometry::AngleStep(2, SeedGeometry::GoldenRatio()).value());
  EXPECT_EQ(spirals.Seeds.size(), 901u);
  EXPECT_EQ(Spirals::OuterFamilies(spirals.Rings), spirals.Rings.back().Families);
}

}  // namespace

namespace {

// Many seeds are placed, positioned and searched in runs side by side: the answer is the one of
// a single run, seed by seed, whatever the number of runs and wherever they split.
TEST(SpiralCounts, ManySeedsGiveTheSameAnswerInAnyNumberOfRuns) {
  constexpr std::int32_t Seeds = 30'001;
  for (std::int32_t style = 0; style <= 1; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    const double theta = *SeedGeometry::AngleStep(0, SeedGeometry::GoldenRatio());
    const std::vector<SeedGeometry::TPlacedSeed> seeds =
        Spirals::PlaceDrawingSeeds(theta, style, {212, 212}, Seeds);
    ASSERT_EQ(seeds.size(), static_cast<std::size_t>(Seeds));
    for (std::int32_t i = 0; i < Seeds; i += 997) {
      const SeedGeometry::TPlacedSeed alone =
          SeedGeometry::PlaceSeed(*SeedGeometry::SeedFor(style, i, theta), {212, 212});
      const SeedGeometry::TPlacedSeed& placed = seeds[static_cast<std::size_t>(i)];
      ASSERT_EQ(placed.Position, alone.Position) << "seed " << i;
      ASSERT_EQ(placed.Box, alone.Box) << "seed " << i;
      ASSERT_EQ(placed.Seed.Distance, alone.Seed.Distance) << "seed " << i;
    }
    const std::vector<Spirals::TExactPoint> points = Spirals::ExactPositions(seeds, 1);
    const std::vector<Spirals::TFamilyNeighbours> neighbours = Spirals::FamilyNeighbours(points, 1);
    for (const std::size_t parts : {2u, 3u, 7u}) {
      SCOPED_TRACE(std::to_string(parts) + " runs");
      EXPECT_TRUE(Spirals::ExactPositions(seeds, parts) == points);
      EXPECT_TRUE(Spirals::FamilyNeighbours(points, parts) == neighbours);
    }
  }
}

}  // namespace
