// What the renderer tells about a drawing's spirals: the counts as a short table for a
// terminal, the JSON report (format "vantrelle-spiral-report", versions 1 and 2, described in
// docs/spiral-report.md) with the counts and the seed table, and the seed table alone as CSV.
// Real numbers are written as the shortest decimal that reads back as the same double.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Spirals/SpiralCounts.h"

namespace Spirals {

/// The version of the JSON report's format; a reader that knows version 1 can read every
/// report whose version is 1.
inline constexpr std::int32_t ReportVersion = 1;
/// The version of a report whose turn is none of the three choices: its rotation is null and
/// its turn-fraction tells the turn, so a reader that knows version 1 alone does not take it.
inline constexpr std::int32_t OwnTurnReportVersion = 2;

/// "clockwise", "counter-clockwise" or "straight".
std::string_view WindingName(TWinding winding) noexcept;

/// A header line naming the rotation, or the turn of one's own, the style and a number of
/// seeds other than the window's 901, then one line per ring: its seeds, and for
/// each family its number of spirals, its winding and the share of the ring's seeds that have
/// a neighbour along it, in whole percent.
std::string CountsTable(const TDrawingSpirals& spirals);

/// The JSON report, one seed to a line, ending in a newline.
std::string JsonReport(const TDrawingSpirals& spirals);

/// The seed table as comma-separated values: a header line, then one line per seed with its
/// index, size, distance, angle, x, y and box (left, top, right, bottom); lines end in "\n".
std::string CsvSeedTable(std::span<const SeedGeometry::TPlacedSeed> seeds);

}  // namespace Spirals
