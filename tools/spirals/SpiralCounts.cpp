/*
 * Counts the spirals the eye sees in a drawing of seeds, ring by ring. AnalyseDrawing places the
 * seeds and hands them to CountSpirals, which works out their unrounded positions, finds up to two
 * neighbours for each and tallies how far apart in drawing order neighbours are: a difference of
 * 34 shared by many seeds means a family of 34 spirals. The work done seed by seed goes through
 * InParts, whose runs share only arrays sized beforehand and write only their own elements, so
 * they need no lock. Tallying by ring then runs on one thread.
 */
#include "Spirals/SpiralCounts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "Math/RealMath.h"

namespace Spirals {

using Math::Real;

namespace {

// Below this many points a second thread costs more than it saves.
constexpr std::size_t PartsFrom = 20'000;
constexpr std::size_t MostParts = 4;

// Runs work(first, end) over the indices 0 to count − 1 in `parts` runs side by side, 0 for as
// many as the processors allow; each index is worked on alone, so the result is the same
// however many there are. A thread that cannot be started leaves its run to the caller's.
template <typename TWork>
void InParts(std::size_t count, std::size_t parts, const TWork& work) {
  if (parts == 0) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one part.
    parts = count < PartsFrom
                ? 1
                : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MostParts);
  }
  // At least one part even for no indices, so that the division below is defined, and never more
  // parts than indices.
  parts = std::clamp<std::size_t>(parts, 1, std::max<std::size_t>(count, 1));
  // Rounded up, so that the parts cover every index: 10 indices in 4 parts give runs of 3, 3, 3
  // and 1. Later parts can be left with nothing: 5 indices in 4 parts give a length of 2, and the
  // last run would start at 6. Work must therefore take a first at or past end as an empty run.
  const std::size_t length = (count + parts - 1) / parts;
  std::vector<std::thread> threads;
  std::size_t inlineFrom = parts;
  // Part 0 is kept for the calling thread.
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t first = part * length;
    const std::size_t end = std::min(count, first + length);
    try {
      // The thread holds work by reference, which stays valid because the threads are joined
      // before this function returns; first and end are copied since they last only for this pass
      // of the loop.
      threads.emplace_back([&work, first, end] { work(first, end); });
    } catch (const std::system_error&) {
      inlineFrom = part;
      break;
    }
  }
  work(0, std::min(count, length));
  for (std::size_t part = inlineFrom; part < parts; ++part) {
    work(std::min(count, part * length), std::min(count, (part + 1) * length));
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

// True when the candidate lies more than 30° off the line through from and nearest, on either side
// and in either direction: squaring the dot product drops its sign, so a point straight behind is
// refused like one straight ahead. With nearest at (1, 0) from the origin, (1, 1) passes, 4 < 6,
// and (2, 1) does not, 16 against 15. A candidate at from itself gives 0 < 0 and is refused.
bool IsAcross(TExactPoint from, TExactPoint nearest, TExactPoint candidate) noexcept {
  const double vx = nearest.X - from.X;
  const double vy = nearest.Y - from.Y;
  const double wx = candidate.X - from.X;
  const double wy = candidate.Y - from.Y;
  const double dot = vx * wx + vy * wy;
  // cos² 30° = 3/4.
  return 4 * dot * dot < 3 * (vx * vx + vy * vy) * (wx * wx + wy * wy);
}

std::vector<TFamilyNeighbours> FamilyNeighbours(std::span<const TExactPoint> points,
                                                std::size_t parts) {
  // Built once before the runs start, then only read by them.
  const TNeighbourGrid grid(points);
  std::vector<TFamilyNeighbours> neighbours(points.size());
  InParts(points.size(), parts, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const auto of = static_cast<std::int32_t>(i);
      TFamilyNeighbours& found = neighbours[i];
      found.Nearest = grid.Nearest(of, [](std::int32_t) { return true; });
      // Without a nearest point there is no direction for the second search to be across from.
      if (found.Nearest < 0) continue;
      const TExactPoint from = points[i];
      const TExactPoint nearest = points[static_cast<std::size_t>(found.Nearest)];
      // A squared distance, to save the root: AcrossReach is squared to match.
      const double reach = AcrossReach * AcrossReach * SquaredDistance(from, nearest);
      found.Across = grid.Nearest(
          of,
          [&](std::int32_t candidate) {
            return IsAcross(from, nearest, points[static_cast<std::size_t>(candidate)]);
          },
          reach);
    }
  });
  return neighbours;
}

// The positions are taken about the origin, without the drawing's centre, because only differences
// between them matter to the search. Each is rounded once, from Real to double, and not to whole
// pixels, which would blur which neighbour is nearest.
std::vector<TExactPoint> ExactPositions(std::span<const SeedGeometry::TPlacedSeed> seeds,
                                        std::size_t parts) {
  std::vector<TExactPoint> points(seeds.size());
  InParts(seeds.size(), parts, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const SeedGeometry::TSeed& seed = seeds[i].Seed;
      const Math::TSinCos turn = Math::SinCos(static_cast<Real>(seed.Angle));
      const auto distance = static_cast<Real>(seed.Distance);
      points[i] = TExactPoint{Math::RoundToDouble(turn.Cos * distance),
                              Math::RoundToDouble(turn.Sin * distance)};
    }
  });
  return points;
}

// Going count seeds on along a spiral turns it by count × theta; what is left after whole turns,
// between −π and π, is the step. At 0.618034 of a turn, 34 seeds make 21.013 turns, a small step
// forward and so clockwise, while 21 make 12.979 and wind the other way. The count must be above
// zero, as it divides.
TWinding WindingOf(std::int32_t count, double theta, std::int32_t seedCount, double reach) {
  constexpr Real fullTurn = 2 * Math::Pi;
  const Real turn = static_cast<Real>(count) * static_cast<Real>(theta);
  const Real step = turn - fullTurn * Math::RoundToInteger(turn / fullTurn);
  const Real steps = static_cast<Real>(seedCount) / static_cast<Real>(count);
  // The step times the steps a spiral takes through the whole drawing, times the reach, is its
  // sideways drift at the rim. Less than half a pixel counts as straight, which also absorbs the
  // rounding of theta for a half turn.
  if (Math::Abs(step) * steps * static_cast<Real>(reach) < Real{0.5}) return TWinding::Straight;
  return step > 0 ? TWinding::Clockwise : TWinding::CounterClockwise;
}

std::vector<TRing> CountSpirals(std::span<const SeedGeometry::TPlacedSeed> seeds, double theta) {
  std::vector<TRing> rings;
  if (seeds.empty()) return rings;
  const std::vector<TExactPoint> points = ExactPositions(seeds);
  const std::vector<TFamilyNeighbours> neighbours = FamilyNeighbours(points);
  const auto seedCount = static_cast<std::int32_t>(seeds.size());
  double reach = 0;
  for (const SeedGeometry::TPlacedSeed& placed : seeds) {
    reach = std::max(reach, placed.Seed.Distance);
  }

  const std::int32_t ringSeeds = RingSeedsFor(seedCount);
  // Rounded down, with the remainder going to the last ring: at 100 to a ring, 901 seeds make 9
  // rings, the last from 800 to 900. Fewer seeds than one ring holds still make one.
  const std::int32_t ringCount = std::max(seedCount / ringSeeds, 1);
  for (std::int32_t ring = 0; ring < ringCount; ++ring) {
    const std::int32_t first = ring * ringSeeds;
    const std::int32_t last = ring + 1 == ringCount ? seedCount - 1 : first + ringSeeds - 1;
    // How many seeds of the ring have a neighbour at each index difference; a seed whose two
    // neighbours are at the same difference counts once.
    std::map<std::int32_t, std::int32_t> seedsAt;
    for (std::int32_t i = first; i <= last; ++i) {
      const TFamilyNeighbours& found = neighbours[static_cast<std::size_t>(i)];
      // The neighbour may be drawn earlier or later, and may lie in another ring; only the size of
      // the difference names the family. 0 stands for no neighbour and is not tallied.
      const std::int32_t nearest = found.Nearest < 0 ? 0 : std::abs(found.Nearest - i);
      const std::int32_t across = found.Across < 0 ? 0 : std::abs(found.Across - i);
      if (nearest > 0) ++seedsAt[nearest];
      if (across > 0 && across != nearest) ++seedsAt[across];
    }
    std::vector<TFamily> families;
    families.reserve(seedsAt.size());
    // The map yields the counts in ascending order, and the stable sort below relies on that to
    // settle ties.
    for (const auto& [count, seedsSeen] : seedsAt) {
      families.push_back(TFamily{count, WindingOf(count, theta, seedCount, reach), seedsSeen});
    }
    // The most frequent first, the smaller count first among equals; the two kept go by count.
    std::stable_sort(families.begin(), families.end(),
                     [](const TFamily& a, const TFamily& b) { return a.Seeds > b.Seeds; });
    if (families.size() > 2) families.resize(2);
    std::sort(families.begin(), families.end(),
              [](const TFamily& a, const TFamily& b) { return a.Count < b.Count; });
    rings.push_back(TRing{first, last, std::move(families)});
  }
  return rings;
}

// Rings are stored in drawing order, so the last holds the highest seed numbers. No rings give no
// families.
std::vector<TFamily> OuterFamilies(std::span<const TRing> rings) {
  return rings.empty() ? std::vector<TFamily>{} : rings.back().Families;
}

// All or nothing: if SeedFor has no seed for even one index, the result is empty rather than a
// drawing with gaps. A negative seedCount is taken as 0.
std::vector<SeedGeometry::TPlacedSeed> PlaceDrawingSeeds(double theta, std::int32_t style,
                                                         Toolkit::TPoint centre,
                                                         std::int32_t seedCount) {
  const auto count = static_cast<std::size_t>(std::max(seedCount, 0));
  std::vector<SeedGeometry::TPlacedSeed> seeds(count);
  // One char for each seed, not vector<bool>, which packs its flags into shared words that two
  // threads could not write at once.
  std::vector<char> placed(count, 0);
  InParts(count, 0, [&](std::size_t first, std::size_t end) {
    // The draw command's own table of turns, one for each run: seeds past its end work their
    // turns out one by one.
    SeedGeometry::TSeedTurns turns(theta);
    for (std::size_t i = first; i < end; ++i) {
      const std::optional<SeedGeometry::TSeed> seed =
          SeedGeometry::SeedFor(style, static_cast<std::int32_t>(i), theta);
      // Leaves this run's remaining flags at 0, which the check after the runs finds.
      if (!seed) return;
      seeds[i] = SeedGeometry::PlaceSeed(*seed, centre, turns);
      placed[i] = 1;
    }
  });
  if (std::find(placed.begin(), placed.end(), 0) != placed.end()) return {};
  return seeds;
}

TDrawingSpirals AnalyseDrawing(std::int32_t rotation, std::int32_t style, Toolkit::TPoint centre) {
  const std::optional<double> theta =
      SeedGeometry::AngleStep(rotation, SeedGeometry::GoldenRatio());
  std::vector<SeedGeometry::TPlacedSeed> seeds = SeedGeometry::PlaceSeeds(rotation, style, centre);
  // Theta is tested first because it is dereferenced below.
  if (!theta || seeds.empty()) {
    throw std::invalid_argument("no seeds are drawn with rotation " + std::to_string(rotation) +
                                " and style " + std::to_string(style));
  }
  // The rings must be counted before the seeds are moved into the result.
  std::vector<TRing> rings = CountSpirals(seeds, *theta);
  return TDrawingSpirals{rotation, style, *theta, centre, std::move(seeds), std::move(rings)};
}

TDrawingSpirals AnalyseDrawing(const TTurn& turn, std::int32_t style, Toolkit::TPoint centre,
                               std::int32_t seedCount) {
  std::vector<SeedGeometry::TPlacedSeed> seeds =
      PlaceDrawingSeeds(turn.Theta, style, centre, seedCount);
  if (seeds.empty()) {
    throw std::invalid_argument("no seeds are drawn with style " + std::to_string(style) + " and " +
                                std::to_string(seedCount) + " seeds");
  }
  std::vector<TRing> rings = CountSpirals(seeds, turn.Theta);
  // The turn of one's own goes along so that a report can name it; the rotation overload leaves it
  // unset.
  return TDrawingSpirals{turn.Rotation,    style,   turn.Theta, centre, std::move(seeds),
                         std::move(rings), turn.Own};
}

}  // namespace Spirals
