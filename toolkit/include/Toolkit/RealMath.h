// The toolkit's real arithmetic: x87 extended precision (64-bit significand, round to nearest),
// with every point where a value leaves it spelled out as one small function. Callers compute in
// `Real`, round to a double where a value is stored or passed, and truncate toward zero with a
// range check where a value becomes an integer; `Trunc` throws ERangeError outside int32.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "Toolkit/Exceptions.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "Vantrelle computes in the x87 80-bit format; this target is not x86, so long double is not that format."
#endif
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Vantrelle needs long double to be the x87 80-bit format (64-bit significand); "
              "build with a compiler whose long double is that format (no -mlong-double-64/128).");

namespace Toolkit {

/// The working real type: x87 extended precision.
using Real = long double;

/// π held to 64 significant bits, as the x87 keeps it.
inline constexpr Real Pi = 3.14159265358979323846264338327950288L;

/// Rounds a working value to the double it is stored or passed as.
constexpr double RoundToDouble(Real value) noexcept { return static_cast<double>(value); }

/// Truncates toward zero into a signed 32-bit integer. A value outside that range, or NaN,
/// raises ERangeError ("Range check error"), as a range-checked conversion does.
inline std::int32_t Trunc(Real value) {
  const Real truncated = std::trunc(value);
  if (!(truncated >= static_cast<Real>(INT32_MIN) && truncated <= static_cast<Real>(INT32_MAX))) {
    throw ERangeError();
  }
  return static_cast<std::int32_t>(truncated);
}

/// Square root at working precision.
inline Real Sqrt(Real value) noexcept { return std::sqrt(value); }

/// Cosine at working precision. Like the x87 instruction, an argument whose magnitude is 2^63
/// or more is out of its reach and counts as 0.
inline Real Cos(Real angle) noexcept {
  return std::fabs(angle) >= 0x1p63L ? Real{0} : std::cos(angle);
}

/// Sine at working precision, with the same limit as Cos.
inline Real Sin(Real angle) noexcept {
  return std::fabs(angle) >= 0x1p63L ? Real{0} : std::sin(angle);
}

}  // namespace Toolkit
