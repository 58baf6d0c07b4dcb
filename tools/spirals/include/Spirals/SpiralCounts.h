// The spiral families (parastichies) that the eye sees in a sunflower: chains of seeds i, i + k,
// i + 2k, … where each seed touches the next. Each seed's two closest neighbours in different
// directions say which chains it lies on, by the differences of their indices; counted over a
// ring of seeds, the two most frequent differences are the numbers of spirals of the two
// families that cross there, and the turn k · θ says which way each family winds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Spirals/NeighbourSearch.h"
#include "Spirals/Turn.h"

namespace Spirals {

/// Which way a family's spirals turn on the screen, followed from the centre outward.
enum class TWinding { Clockwise, CounterClockwise, Straight };

/// A seed's two neighbours that pick its families: the nearest seed, and the nearest seed off
/// the line through the seed and that one (at least 30° away from it, either way) within
/// AcrossReach times the nearest one's distance. -1 where there is none.
struct TFamilyNeighbours {
  std::int32_t Nearest = -1;
  std::int32_t Across = -1;
  friend bool operator==(const TFamilyNeighbours&, const TFamilyNeighbours&) = default;
};

/// How far a seed's neighbour across may lie, in distances of its nearest neighbour. Seeds that
/// lie on a few rays (a turn of 0, 1/2 or 1/3 of a full one) have none off their line nearby,
/// and the bound stops the search for one from scanning the whole drawing for every seed; the
/// window's drawings have theirs within 10 such distances.
inline constexpr double AcrossReach = 32;

/// Whether `candidate`, seen from `from`, is off the line through `from` and `nearest`: the
/// angle between the two directions, or their opposites, is more than 30°. Where the seeds
/// form a lattice, every point closer than its second shortest direction lies on the line of
/// the shortest, and that second direction is at least 60° away from it; 30° parts the two
/// with the widest margin where the lattice bends.
bool IsAcross(TExactPoint from, TExactPoint nearest, TExactPoint candidate) noexcept;

/// Both neighbours of every point, found through a TNeighbourGrid. Many points are shared out
/// among `parts` threads (0: as many as the processors allow, up to four, and one for fewer than
/// 20,000 points); the answer is the same for any number.
std::vector<TFamilyNeighbours> FamilyNeighbours(std::span<const TExactPoint> points,
                                                std::size_t parts = 0);

/// One family: how many spirals it has (the index difference along them), which way they wind
/// and how many seeds of the ring found one of their two neighbours at that difference.
struct TFamily {
  std::int32_t Count = 0;
  TWinding Winding = TWinding::Straight;
  std::int32_t Seeds = 0;
  friend bool operator==(const TFamily&, const TFamily&) = default;
};

/// The seeds First to Last, both included, and their two most frequent families, the smaller
/// count first (fewer than two only when the ring's seeds have fewer neighbours).
struct TRing {
  std::int32_t First = 0;
  std::int32_t Last = 0;
  std::vector<TFamily> Families;
  friend bool operator==(const TRing&, const TRing&) = default;
};

/// Seeds per ring: the rings are seeds 0–99, 100–199 and so on, the last ring taking in the
/// seeds that do not fill a ring of their own (800–900 for 901 seeds).
inline constexpr std::int32_t RingSeeds = 100;

/// Seeds per ring of a drawing of `seedCount` seeds: RingSeeds up to 1,799 seeds, and for
/// more a whole number of hundreds that keeps the table at nine rings or a few more, whatever
/// the number of seeds (500 for 5,000 seeds, 11,100 for 100,000).
constexpr std::int32_t RingSeedsFor(std::int32_t seedCount) noexcept {
  return std::max(seedCount / 900, 1) * RingSeeds;
}

/// The seeds' exact positions about the centre: cos(angle) × distance and sin(angle) ×
/// distance at extended precision, as the seed plotter works them out before it adds the
/// centre and truncates, rounded to doubles; `parts` as for FamilyNeighbours.
std::vector<TExactPoint> ExactPositions(std::span<const SeedGeometry::TPlacedSeed> seeds,
                                        std::size_t parts = 0);

/// Which way the chains i, i + count, i + 2·count, … wind for the turn theta per seed: the
/// angle grows by count · θ, less whole turns, from one seed to the next, and growing angles
/// turn clockwise on the screen. Straight when that angle is so small that a chain of
/// `seedCount` seeds drifts sideways by less than half a pixel at the distance `reach`.
TWinding WindingOf(std::int32_t count, double theta, std::int32_t seedCount, double reach);

/// The rings of a drawing's seeds, from the centre outward, with their families.
std::vector<TRing> CountSpirals(std::span<const SeedGeometry::TPlacedSeed> seeds, double theta);

/// The families of the outermost ring; empty when there are no seeds.
std::vector<TFamily> OuterFamilies(std::span<const TRing> rings);

/// One drawing's seeds as the draw command places them, and its spirals.
struct TDrawingSpirals {
  std::int32_t Rotation = 0;  // OwnRotation for a turn of its own
  std::int32_t Style = 0;
  double Theta = 0;
  Toolkit::TPoint Centre;
  std::vector<SeedGeometry::TPlacedSeed> Seeds;
  std::vector<TRing> Rings;
  std::optional<TOwnTurn> OwnTurn = {};  // the turn when it is none of the three choices
};

/// The seeds 0 to seedCount − 1 of a drawing with the turn theta in a style (0 or 1), each
/// placed about `centre` as the draw command places it; empty for a style that draws nothing.
std::vector<SeedGeometry::TPlacedSeed> PlaceDrawingSeeds(double theta, std::int32_t style,
                                                         Toolkit::TPoint centre,
                                                         std::int32_t seedCount);

/// The seeds and rings of the drawing for a rotation choice (0 to 2) and a style (0 or 1) about
/// `centre`, worked out by the program's own seed geometry; std::invalid_argument for a choice
/// that draws nothing.
TDrawingSpirals AnalyseDrawing(std::int32_t rotation, std::int32_t style, Toolkit::TPoint centre);

/// The same for any turn and any number of seeds (at least one).
TDrawingSpirals AnalyseDrawing(const TTurn& turn, std::int32_t style, Toolkit::TPoint centre,
                               std::int32_t seedCount);

}  // namespace Spirals
