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
#error \
    "Vantrelle computes in the x87 80-bit format; this target is not x86, so long double is not that format."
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
constexpr double RoundToDouble(Real value) noexcept {
  return static_cast<double>(value);
}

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
inline Real Sqrt(Real value) noexcept {
  return std::sqrt(value);
}

/// Sine and cosine of one angle.
struct TSinCos {
  Real Sin;
  Real Cos;
};

/// An angle split into whole quarter turns and what is left: angle = Quadrant × π/2 + Reduced,
/// with |Reduced| at most a little over π/4.
struct TReducedAngle {
  long long Quadrant;
  Real Reduced;
};

/// Reduces a magnitude from 2 up to 2^63 by a multiple of π/2 in integer arithmetic, with
/// 256 bits of 2/π, so that the result is the reduced angle rounded once to working precision
/// however close the angle lies to a multiple of π/2. Defined in RealMath.cpp.
TReducedAngle ReduceLargeAngle(Real magnitude) noexcept;

/// Sine and cosine at working precision, the same bits on every platform: the reduction is the
/// toolkit's own throughout, and the x87 evaluates only the reduced angle, where it is accurate
/// to its last bit; no platform library is asked. As with the x87 instructions, an argument
/// whose magnitude is 2^63 or more is out of reach and both count as 0; NaN gives NaN.
///
/// Up to 2^20 radians the angle is reduced by hand with π/2 split into three parts (the first
/// two short enough that their products with the quadrant are exact), which is several times
/// faster than the general reduction that the rest of the range uses.
inline TSinCos SinCos(Real angle) noexcept {
  const Real magnitude = std::fabs(angle);
  if (std::isnan(angle)) return {angle, angle};
  if (magnitude >= 0x1p63L) return {0, 0};
  TReducedAngle split{};
  if (magnitude <= 0x1p20L) {
    constexpr Real TwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr Real HalfPi1 = 0xc90fdaa2216p-43L;
    constexpr Real HalfPi2 = 0x8c234c4c662p-87L;
    constexpr Real HalfPi3 = 0x8b80dc1cd129024ep-151L;
    // llrint, not nearbyint: the latter saves and restores the whole floating-point environment.
    split.Quadrant = std::llrint(angle * TwoOverPi);
    const auto quadrant = static_cast<Real>(split.Quadrant);
    split.Reduced = ((angle - quadrant * HalfPi1) - quadrant * HalfPi2) - quadrant * HalfPi3;
  } else {
    split = ReduceLargeAngle(magnitude);
    if (angle < 0) split = {-split.Quadrant, -split.Reduced};
  }
  Real sine;
  Real cosine;
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(split.Reduced));
  switch (split.Quadrant & 3) {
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
inline Real Cos(Real angle) noexcept {
  return SinCos(angle).Cos;
}

/// Sine at working precision, with the limit of SinCos.
inline Real Sin(Real angle) noexcept {
  return SinCos(angle).Sin;
}

}  // namespace Toolkit
