// The canvas's line rasteriser, pure integer code: which pixels a one-pixel line covers. Like
// the platform's LineTo, a line from P0 to P1 covers P0 and leaves out P1, so that lines drawn
// end to end cover every joint once. Coordinates are 64-bit and the first step is worked out in
// 128 bits, so any line between 32-bit points, however far outside the bitmap, is exact and
// costs no more than the part of it that lies over the bitmap.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Math/Wide.h"

namespace Toolkit::Raster {

/// Calls plot(x, y) for every pixel of the line from (x0, y0) to (x1, y1) that lies in the
/// width × height bitmap, from the start towards the end. The line steps one pixel at a time
/// along its major axis (x when |dx| >= |dy|, else y), the end's own step left out; at step t of
/// n the minor coordinate is the one nearest to minor0 + t · dMinor / n, and an exact half goes
/// to the smaller coordinate. That tie rule does not depend on the direction, so a line and its
/// reverse cover the same pixels but for the end that each leaves out.
template <typename TPlot>
void WalkLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::int64_t width, std::int64_t height, TPlot&& plot) {
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t majorStart = xMajor ? x0 : y0;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const std::int64_t majorDelta = xMajor ? dx : dy;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t majorExtent = xMajor ? width : height;
  const std::int64_t minorExtent = xMajor ? height : width;
  const std::int64_t steps = majorDelta < 0 ? -majorDelta : majorDelta;
  const std::int64_t direction = majorDelta < 0 ? -1 : 1;
  if (steps == 0) return;

  // Only the steps whose major coordinate lies over the bitmap are walked.
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  if (direction > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorExtent - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorExtent - 1));
    last = std::min(last, majorStart);
  }
  if (last < first) return;

  // The minor offset at step t is ceil((2·dMinor·t − n) / 2n): the nearest integer to
  // dMinor·t / n, halves rounded down. It is kept as offset·2n − remainder = 2·dMinor·t − n with
  // 0 <= remainder < 2n, and each step adds 2·dMinor, at most 2n, so one correction suffices.
  // The first step's numerator reaches 2^67 for 32-bit points: its magnitude is worked out in
  // the numbers library's unsigned 128 bits and its sign apart.
  const std::int64_t denominator = 2 * steps;
  const Math::TWide product =
      Math::TWide{static_cast<std::uint64_t>(minorDelta < 0 ? -minorDelta : minorDelta)} *
      Math::TWide{static_cast<std::uint64_t>(2 * first)};
  const Math::TWide n{static_cast<std::uint64_t>(steps)};
  const bool negative = minorDelta < 0 || product < n;
  const Math::TWide magnitude = minorDelta < 0 ? product + n : negative ? n - product : product - n;
  const Math::TWide d{static_cast<std::uint64_t>(denominator)};
  const auto whole = static_cast<std::int64_t>(static_cast<std::uint64_t>(magnitude / d));
  const auto left = static_cast<std::int64_t>(static_cast<std::uint64_t>(magnitude % d));
  // ceil(m / d) and ceil(−m / d) = −floor(m / d), each with what it leaves to the numerator.
  std::int64_t offset = negative ? -whole : whole + (left != 0 ? 1 : 0);
  std::int64_t remainder = negative ? left : (left != 0 ? denominator - left : 0);
  const std::int64_t minorStep = 2 * minorDelta;

  std::int64_t major = majorStart + direction * first;
  for (std::int64_t t = first; t <= last; ++t) {
    const std::int64_t minor = minorStart + offset;
    if (minor >= 0 && minor < minorExtent) {
      if (xMajor) {
        plot(major, minor);
      } else {
        plot(minor, major);
      }
    }
    major += direction;
    remainder -= minorStep;
    if (remainder < 0) {
      ++offset;
      remainder += denominator;
    } else if (remainder >= denominator) {
      --offset;
      remainder -= denominator;
    }
  }
}

}  // namespace Toolkit::Raster
