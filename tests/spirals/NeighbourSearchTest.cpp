// The grid's neighbour search against a scan of every point, on the sunflower's own seeds (exact
// and as whole pixels, where ties abound) and on point sets that strain a grid: clusters, long
// thin strips, points on one line, points on top of each other, very few points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Spirals/NeighbourSearch.h"
#include "Spirals/SpiralCounts.h"

namespace {

using Spirals::TExactPoint;
using Spirals::TFamilyNeighbours;

// The nearest accepted point by looking at every one: the smallest squared distance, the
// smaller index on a tie.
template <typename TAccept>
std::int32_t ScanNearest(const std::vector<TExactPoint>& points, std::int32_t of, TAccept accept,
                         double within = std::numeric_limits<double>::infinity()) {
  std::int32_t best = -1;
  double bestDistance = 0;
  for (std::int32_t j = 0; j < static_cast<std::int32_t>(points.size()); ++j) {
    if (j == of || !accept(j)) continue;
    const double distance = Spirals::SquaredDistance(points[static_cast<std::size_t>(of)],
                                                     points[static_cast<std::size_t>(j)]);
    if (distance > within) continue;
    if (best < 0 || distance < bestDistance) {
      best = j;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<TFamilyNeighbours> ScanFamilyNeighbours(const std::vector<TExactPoint>& points) {
  std::vector<TFamilyNeighbours> all;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(points.size()); ++i) {
    TFamilyNeighbours found;
    found.Nearest = ScanNearest(points, i, [](std::int32_t) { return true; });
    if (found.Nearest >= 0) {
      const TExactPoint from = points[static_cast<std::size_t>(i)];
      const TExactPoint nearest = points[static_cast<std::size_t>(found.Nearest)];
      found.Across = ScanNearest(
          points, i,
          [&](std::int32_t j) {
            return Spirals::IsAcross(from, nearest, points[static_cast<std::size_t>(j)]);
          },
          Spirals::AcrossReach * Spirals::AcrossReach * Spirals::SquaredDistance(from, nearest));
    }
    all.push_back(found);
  }
  return all;
}

void ExpectSameAsScan(const std::vector<TExactPoint>& points, const std::string& name) {
  SCOPED_TRACE(name);
  const std::vector<TFamilyNeighbours> grid = Spirals::FamilyNeighbours(points);
  const std::vector<TFamilyNeighbours> scan = ScanFamilyNeighbours(points);
  ASSERT_EQ(grid.size(), scan.size());
  for (std::size_t i = 0; i < grid.size(); ++i) {
    ASSERT_EQ(grid[i].Nearest, scan[i].Nearest) << "point " << i;
    ASSERT_EQ(grid[i].Across, scan[i].Across) << "point " << i;
  }
}

TEST(NeighbourSearch, FindsWhatAScanFindsForEveryDrawing) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      const std::string pair = std::to_string(rotation) + "/" + std::to_string(style);
      const auto seeds = SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
      ExpectSameAsScan(Spirals::ExactPositions(seeds), "exact positions " + pair);
      // Whole pixels put many seeds at equal distances: the ties must go the same way too.
      std::vector<TExactPoint> pixels;
      for (const auto& seed : seeds) {
        pixels.push_back(
            {static_cast<double>(seed.Position.X), static_cast<double>(seed.Position.Y)});
      }
      ExpectSameAsScan(pixels, "pixel positions " + pair);
    }
  }
}

TEST(NeighbourSearch, FindsWhatAScanFindsWhereAGridIsStrained) {
  std::mt19937_64 random(20261222);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<TExactPoint> square;
  std::vector<TExactPoint> strip;
  std::vector<TExactPoint> clusters;
  std::vector<TExactPoint> far;
  for (int i = 0; i < 1500; ++i) {
    square.push_back({uniform(0, 100), uniform(0, 100)});
    strip.push_back({uniform(-5000, 5000), uniform(0, 0.5)});
    const double cx = static_cast<double>(i % 7) * 1000;
    clusters.push_back({cx + uniform(-1, 1), uniform(-1, 1) * (i % 3 == 0 ? 100 : 1)});
    far.push_back({1e12 + uniform(0, 1e6), -1e12 + uniform(0, 1e6)});
  }
  std::vector<TExactPoint> row;
  std::vector<TExactPoint> column;
  std::vector<TExactPoint> lattice;
  for (int i = 0; i < 300; ++i) {
    row.push_back({static_cast<double>((i * 37) % 300), 4});
    column.push_back({-2, static_cast<double>(i % 150)});  // every point twice
    lattice.push_back({static_cast<double>(i % 20), static_cast<double>(i / 20)});
  }
  // Stars: twelve points at exactly the same distance 5 from a centre, (±3, ±4), (±4, ±3),
  // (±5, 0) and (0, ±5), in shuffled order, so the nearest to each centre is the lowest index
  // among twelve ties, wherever the grid's cells happen to cut the star.
  std::vector<TExactPoint> stars;
  const TExactPoint rim[] = {{3, 4},   {4, 3},   {-3, 4}, {-4, 3}, {3, -4}, {4, -3},
                             {-3, -4}, {-4, -3}, {5, 0},  {-5, 0}, {0, 5},  {0, -5}};
  for (int star = 0; star < 150; ++star) {
    const TExactPoint centre{static_cast<double>((star % 15) * 23 + star % 4),
                             static_cast<double>((star / 15) * 19 + star % 3)};
    stars.push_back(centre);
    std::vector<TExactPoint> points;
    for (const TExactPoint& offset : rim)
      points.push_back({centre.X + offset.X, centre.Y + offset.Y});
    std::shuffle(points.begin(), points.end(), random);
    stars.insert(stars.end(), points.begin(), points.end());
  }
  const std::vector<TExactPoint> stacked(6, TExactPoint{3, 3});
  ExpectSameAsScan(square, "uniform square");
  ExpectSameAsScan(strip, "long thin strip");
  ExpectSameAsScan(clusters, "far apart clusters");
  ExpectSameAsScan(far, "far from the origin");
  ExpectSameAsScan(row, "one row");
  ExpectSameAsScan(column, "one column, each point twice");
  ExpectSameAsScan(lattice, "square lattice");
  ExpectSameAsScan(stars, "stars of equal distances");
  ExpectSameAsScan(stacked, "all on one spot");
  ExpectSameAsScan({{1, 2}}, "one point");
  ExpectSameAsScan({{1, 2}, {4, 6}}, "two points");
  ExpectSameAsScan({}, "no points");
}

TEST(NeighbourSearch, NearestKeepsToTheAcceptedPoints) {
  std::mt19937_64 random(7);
  std::vector<TExactPoint> points;
  for (int i = 0; i < 800; ++i) {
    points.push_back({std::uniform_real_distribution<double>(0, 50)(random),
                      std::uniform_real_distribution<double>(0, 50)(random)});
  }
  const Spirals::TNeighbourGrid grid(points);
  const auto farOnes = [](std::int32_t j) { return j % 97 == 5; };
  for (std::int32_t i = 0; i < 800; ++i) {
    ASSERT_EQ(grid.Nearest(i, farOnes), ScanNearest(points, i, farOnes)) << i;
    ASSERT_EQ(grid.Nearest(i, [](std::int32_t) { return false; }), -1) << i;
    // Within a bound: only points no farther, so often none of the far ones.
    for (const double within : {0.0, 4.0, 36.0, 100.0}) {
      ASSERT_EQ(grid.Nearest(i, farOnes, within), ScanNearest(points, i, farOnes, within))
          << i << " within " << within;
    }
  }
}

// Points on one line have no neighbour across, and the search for one stays near each point;
// a cluster off the line beyond the reach is not taken for one.
TEST(NeighbourSearch, AcrossStaysWithinItsReachOfTheNearest) {
  std::vector<TExactPoint> points;
  for (int i = 0; i < 200; ++i) points.push_back({i * 1.0, 0});
  points.push_back({100, Spirals::AcrossReach + 0.5});
  points.push_back({150, Spirals::AcrossReach - 0.5});
  const std::vector<Spirals::TFamilyNeighbours> found = Spirals::FamilyNeighbours(points);
  for (std::int32_t i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    // Each point's nearest is 1 away, so its reach is AcrossReach; the point at (100, 32.5)
    // lies beyond every reach.
    const double dx = i - 150.0;
    const bool inReach = dx * dx + 31.5 * 31.5 <= Spirals::AcrossReach * Spirals::AcrossReach;
    EXPECT_EQ(found[static_cast<std::size_t>(i)].Across, inReach ? 201 : -1);
  }
  ExpectSameAsScan(points, "a line and two points off it");
}

// Off the line of the nearest neighbour means more than 30° from its direction or the opposite.
TEST(NeighbourSearch, AcrossMeansMoreThanThirtyDegreesOffTheLine) {
  const TExactPoint from{10, 20};
  const TExactPoint nearest{13, 24};  // direction 53.13° below the x axis, length 5
  const double base = std::atan2(4.0, 3.0);
  const struct {
    double Degrees;
    bool Across;
  } cases[] = {{0, false},    {29.9, false},   {30.1, true},  {90, true},
               {149.9, true}, {150.1, false},  {180, false},  {-29.9, false},
               {-30.1, true}, {-150.1, false}, {210.1, true}, {330.1, false}};
  for (const auto& c : cases) {
    for (const double length : {0.5, 5.0, 80.0}) {
      const double angle = base + c.Degrees * 3.14159265358979323846 / 180;
      const TExactPoint candidate{from.X + length * std::cos(angle),
                                  from.Y + length * std::sin(angle)};
      EXPECT_EQ(Spirals::IsAcross(from, nearest, candidate), c.Across)
          << c.Degrees << "° at " << length;
    }
  }
}

}  // namespace
