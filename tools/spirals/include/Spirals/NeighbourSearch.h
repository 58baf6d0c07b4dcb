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
  /// which accept(index) holds and whose squared distance is at most `within`; -1 when there
  /// is none. A bound keeps the search near its point when no point nearby is accepted.
  template <typename TAccept>
  std::int32_t Nearest(std::int32_t of, TAccept&& accept,
                       double within = std::numeric_limits<double>::infinity()) const;

  /// Hands every point but `of` to visit(index, squaredDistance), ring of cells by ring of
  /// cells outward from `of`'s own, and after each ring asks done(closest): `closest` is at most
  /// the squared distance of every point not yet visited (0 when nothing can be said), so a
  /// search whose best is nearer than that may stop. Ends when done says so or every point has
  /// been visited.
  template <typename TVisit, typename TDone>
  void Walk(std::int32_t of, TVisit&& visit, TDone&& done) const;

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
  // The points grouped by cell, row by row, so that the cells of one row are one run: cell c
  // holds entries FCellStart[c] up to FCellStart[c + 1], each point's coordinates and index.
  std::vector<std::int32_t> FCellStart;
  std::vector<double> FCellX;
  std::vector<double> FCellY;
  std::vector<std::int32_t> FCellIndex;
};

template <typename TVisit, typename TDone>
void TNeighbourGrid::Walk(std::int32_t of, TVisit&& visit, TDone&& done) const {
  const TExactPoint centre = FPoints[static_cast<std::size_t>(of)];
  const TCell home = CellOf(centre);

  // The cells first to last of one row, which are one run of entries.
  const auto visitRow = [&](std::int32_t row, std::int32_t first, std::int32_t last) {
    const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(FColumns);
    const std::int32_t end = FCellStart[rowStart + static_cast<std::size_t>(last) + 1];
    for (std::int32_t k = FCellStart[rowStart + static_cast<std::size_t>(first)]; k < end; ++k) {
      const auto entry = static_cast<std::size_t>(k);
      const std::int32_t index = FCellIndex[entry];
      if (index == of) continue;
      visit(index, SquaredDistance(centre, TExactPoint{FCellX[entry], FCellY[entry]}));
    }
  };

  // Ring r is the cells r columns or rows away from the home cell. Every point outside the
  // rings seen so far is at least as far as the nearest side of their block; that distance
  // is shrunk a little for the rounding in it and in the points' own distances.
  const std::int32_t lastRing = std::max(std::max(home.Column, FColumns - 1 - home.Column),
                                         std::max(home.Row, FRows - 1 - home.Row));
  for (std::int32_t r = 0; r <= lastRing; ++r) {
    const std::int32_t top = home.Row - r;
    const std::int32_t bottom = home.Row + r;
    const std::int32_t left = home.Column - r;
    const std::int32_t right = home.Column + r;
    const std::int32_t firstColumn = std::max(left, 0);
    const std::int32_t lastColumn = std::min(right, FColumns - 1);
    if (top >= 0) visitRow(top, firstColumn, lastColumn);
    if (r > 0 && bottom < FRows) visitRow(bottom, firstColumn, lastColumn);
    if (r > 0) {
      const std::int32_t firstRow = std::max(top + 1, 0);
      const std::int32_t lastRow = std::min(bottom - 1, FRows - 1);
      for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        if (left >= 0) visitRow(row, left, left);
        if (right < FColumns) visitRow(row, right, right);
      }
    }
    const double gap = std::min(std::min(centre.X - (FLeft + left * FCellSize),
                                         FLeft + (right + 1) * FCellSize - centre.X),
                                std::min(centre.Y - (FTop + top * FCellSize),
                                         FTop + (bottom + 1) * FCellSize - centre.Y)) -
                       FCellSize * 1e-9;
    if (done(gap > 0 ? gap * gap / (1 + 1e-9) : 0.0)) return;
  }
}

template <typename TAccept>
std::int32_t TNeighbourGrid::Nearest(std::int32_t of, TAccept&& accept, double within) const {
  std::int32_t best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  Walk(
      of,
      [&](std::int32_t index, double distance) {
        if (distance > within) return;
        if (distance > bestDistance || (distance == bestDistance && index > best)) return;
        if (!accept(index)) return;
        best = index;
        bestDistance = distance;
      },
      [&](double closest) { return (best >= 0 && closest > bestDistance) || closest > within; });
  return best;
}

}  // namespace Spirals
