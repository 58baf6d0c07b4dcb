// Nearest neighbours among a fixed set of points in the plane, through a uniform grid of cells
// about as large as the typical spacing, so a search looks at a few cells around its point
// instead of at every point. The answer is exactly the one a scan of all points gives: the
// point with the smallest squared distance, as computed in doubles, and on a tie the smaller
// index.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Spirals {

/// A point with real coordinates, in pixels, x to the right and y downward.
struct TExactPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TExactPoint&, const TExactPoint&) = default;
};

/// The squared distance between two points, as every comparison of this search computes it.
constexpr double SquaredDistance(TExactPoint a, TExactPoint b) noexcept {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  return dx * dx + dy * dy;
}

class TNeighbourGrid {
 public:
  /// Keeps a copy of the points; they must be finite.
  explicit TNeighbourGrid(std::span<const TExactPoint> points);

  std::span<const TExactPoint> Points() const noexcept { return FPoints; }

  /// The index of the point nearest to point `of`, other than `of` itself, among those for
  /// which accept(index) holds; -1 when there is none.
  template <typename TAccept>
  std::int32_t Nearest(std::int32_t of, TAccept&& accept) const;

 private:
  struct TCell {
    std::int32_t Column;
    std::int32_t Row;
  };
  TCell CellOf(TExactPoint point) const noexcept;

  std::vector<TExactPoint> FPoints;
  double FLeft = 0;
  double FTop = 0;
  double FCellSize = 1;
  std::int32_t FColumns = 1;
  std::int32_t FRows = 1;
  // The points' indices grouped by cell, row by row; cell c holds FCellStart[c] up to
  // FCellStart[c + 1].
  std::vector<std::int32_t> FCellStart;
  std::vector<std::int32_t> FByCell;
};

template <typename TAccept>
std::int32_t TNeighbourGrid::Nearest(std::int32_t of, TAccept&& accept) const {
  const TExactPoint centre = FPoints[static_cast<std::size_t>(of)];
  const TCell home = CellOf(centre);
  std::int32_t best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();

  const auto visit = [&](std::int32_t column, std::int32_t row) {
    const auto cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns) +
                      static_cast<std::size_t>(column);
    for (std::int32_t k = FCellStart[cell]; k < FCellStart[cell + 1]; ++k) {
      const std::int32_t index = FByCell[static_cast<std::size_t>(k)];
      if (index == of) continue;
      const double distance = SquaredDistance(centre, FPoints[static_cast<std::size_t>(index)]);
      if (distance > bestDistance || (distance == bestDistance && index > best)) continue;
      if (!accept(index)) continue;
      best = index;
      bestDistance = distance;
    }
  };

  // Rings of cells around the home cell, ring r being the cells r columns or rows away. Every
  // point outside the rings seen so far is at least as far as the nearest side of their block;
  // the search stops once that is farther than the best point found, with a margin for the
  // rounding in both distances.
  const std::int32_t lastRing = std::max(std::max(home.Column, FColumns - 1 - home.Column),
                                         std::max(home.Row, FRows - 1 - home.Row));
  for (std::int32_t r = 0; r <= lastRing; ++r) {
    const std::int32_t top = home.Row - r;
    const std::int32_t bottom = home.Row + r;
    const std::int32_t left = home.Column - r;
    const std::int32_t right = home.Column + r;
    const std::int32_t firstColumn = std::max(left, 0);
    const std::int32_t lastColumn = std::min(right, FColumns - 1);
    if (top >= 0) {
      for (std::int32_t c = firstColumn; c <= lastColumn; ++c) visit(c, top);
    }
    if (r > 0 && bottom < FRows) {
      for (std::int32_t c = firstColumn; c <= lastColumn; ++c) visit(c, bottom);
    }
    if (r > 0) {
      const std::int32_t firstRow = std::max(top + 1, 0);
      const std::int32_t lastRow = std::min(bottom - 1, FRows - 1);
      for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        if (left >= 0) visit(left, row);
        if (right < FColumns) visit(right, row);
      }
    }
    if (best < 0) continue;
    const double gap = std::min(std::min(centre.X - (FLeft + left * FCellSize),
                                         FLeft + (right + 1) * FCellSize - centre.X),
                                std::min(centre.Y - (FTop + top * FCellSize),
                                         FTop + (bottom + 1) * FCellSize - centre.Y)) -
                       FCellSize * 1e-9;
    if (gap > 0 && gap * gap > bestDistance * (1 + 1e-9)) break;
  }
  return best;
}

}  // namespace Spirals
