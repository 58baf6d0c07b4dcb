#include "Spirals/NeighbourSearch.h"

#include <cmath>

namespace Spirals {

namespace {

// About two points to a cell: a search then looks at a handful of points in the first ring of
// cells and stops after the second or third.
constexpr double kPointsPerCell = 2;
// However the points lie (all on one line, say), the grid never has more cells than this many
// per point, so that building it stays linear.
constexpr double kMostCellsPerPoint = 4;

}  // namespace

TNeighbourGrid::TNeighbourGrid(std::span<const TExactPoint> points)
    : FPoints(points.begin(), points.end()) {
  if (FPoints.empty()) {
    FCellStart.assign(2, 0);
    return;
  }
  double right = FPoints.front().X;
  double bottom = FPoints.front().Y;
  FLeft = right;
  FTop = bottom;
  for (const TExactPoint& point : FPoints) {
    FLeft = std::min(FLeft, point.X);
    FTop = std::min(FTop, point.Y);
    right = std::max(right, point.X);
    bottom = std::max(bottom, point.Y);
  }
  const double width = right - FLeft;
  const double height = bottom - FTop;
  const auto count = static_cast<double>(FPoints.size());
  FCellSize = std::sqrt(width * height * kPointsPerCell / count);
  // Points on one line, or nearly (the seeds of a half turn lie a rounding off the axis), have
  // little or no area: cells along the line, never more of them than the bound below allows, so
  // that the cells cover the points and each point lies in its own cell.
  FCellSize = std::max(FCellSize, std::max(width, height) / (count * kMostCellsPerPoint));
  if (!(FCellSize > 0)) FCellSize = 1;
  const double mostCells = count * kMostCellsPerPoint + 1;
  const auto cellsAlong = [&](double extent) {
    return std::min(std::floor(extent / FCellSize) + 1, mostCells);
  };
  const double columns = cellsAlong(width);
  const double rows = std::min(cellsAlong(height), std::floor(mostCells / columns) + 1);
  FColumns = static_cast<std::int32_t>(columns);
  FRows = static_cast<std::int32_t>(rows);
  // The rows may have been cut to keep the number of cells down; the last row then takes in
  // the rest, which CellOf's clamping already does.

  const auto cells = static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows);
  std::vector<std::int32_t> cellOfPoint(FPoints.size());
  FCellStart.assign(cells + 1, 0);
  for (std::size_t i = 0; i < FPoints.size(); ++i) {
    const TCell cell = CellOf(FPoints[i]);
    const auto index = static_cast<std::int32_t>(cell.Row * FColumns + cell.Column);
    cellOfPoint[i] = index;
    ++FCellStart[static_cast<std::size_t>(index) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) FCellStart[c + 1] += FCellStart[c];
  FCellX.resize(FPoints.size());
  FCellY.resize(FPoints.size());
  FCellIndex.resize(FPoints.size());
  std::vector<std::int32_t> next(FCellStart.begin(), FCellStart.end() - 1);
  for (std::size_t i = 0; i < FPoints.size(); ++i) {
    const auto entry = static_cast<std::size_t>(next[static_cast<std::size_t>(cellOfPoint[i])]++);
    FCellX[entry] = FPoints[i].X;
    FCellY[entry] = FPoints[i].Y;
    FCellIndex[entry] = static_cast<std::int32_t>(i);
  }
}

TNeighbourGrid::TCell TNeighbourGrid::CellOf(TExactPoint point) const noexcept {
  const auto clamp = [](double offset, std::int32_t count) {
    return static_cast<std::int32_t>(std::clamp(offset, 0.0, static_cast<double>(count - 1)));
  };
  return TCell{clamp(std::floor((point.X - FLeft) / FCellSize), FColumns),
               clamp(std::floor((point.Y - FTop) / FCellSize), FRows)};
}

}  // namespace Spirals
