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
  if (!(value > -2147483649.0L && value < 2147483648.0L)) throw ERangeError();
  // A plain cast would switch the x87 rounding mode to truncation and back around every
  // conversion, which stalls the unit; rounding in the current mode and stepping back toward
  // zero gives the same integer at a fraction of the cost.
  long long whole = std::llrint(value);
  const Real back = static_cast<Real>(whole);
  if (value >= 0 ? back > value : back < value) whole += value >= 0 ? -1 : 1;
  return static_cast<std::int32_t>(whole);
}

/// Square root at working precision.
inline Real Sqrt(Real value) noexcept { return std::sqrt(value); }

/// Sine and cosine of one angle.
struct TSinCos {
  Real Sin;
  Real Cos;
};

/// Sine and cosine at working precision. As with the x87 instructions, an argument whose
/// magnitude is 2^63 or more is out of reach and both count as 0.
///
/// Up to 2^20 radians the angle is reduced exactly by hand, with π/2 split into three parts
/// (the first two short enough that their products with the quadrant are exact), and the x87
/// evaluates the reduced angle, where it is accurate to its last bit; this is several times
/// faster than the library's general reduction, which the rest of the range still uses.
inline TSinCos SinCos(Real angle) noexcept {
  const Real magnitude = std::fabs(angle);
  if (magnitude >= 0x1p63L) return {0, 0};
  if (!(magnitude <= 0x1p20L)) return {std::sin(angle), std::cos(angle)};  // NaN included
  constexpr Real TwoOverPi = 0xa2f9836e4e44152ap-64L;
  constexpr Real HalfPi1 = 0xc90fdaa2216p-43L;
  constexpr Real HalfPi2 = 0x8c234c4c662p-87L;
  constexpr Real HalfPi3 = 0x8b80dc1cd129024ep-151L;
  // llrint, not nearbyint: the latter saves and restores the whole floating-point environment.
  const long long turns = std::llrint(angle * TwoOverPi);
  const auto quadrant = static_cast<Real>(turns);
  const Real reduced = ((angle - quadrant * HalfPi1) - quadrant * HalfPi2) - quadrant * HalfPi3;
  Real sine;
  Real cosine;
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(reduced));
  switch (turns & 3) {
    case 0:
      return {sine, cosine};
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    default:
      return {-cosine, sine};
  }
}

/// Cosine at working precision, with the limit of SinCos.
inline Real Cos(Real angle) noexcept { return SinCos(angle).Cos; }

/// Sine at working precision, with the limit of SinCos.
inline Real Sin(Real angle) noexcept { return SinCos(angle).Sin; }

}  // namespace Toolkit
