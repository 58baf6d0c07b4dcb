// The real arithmetic: the x87 80-bit format (64-bit significand, round to nearest even), with
// every point where a value leaves it spelled out as one small function. Callers compute in
// `Real`, round to a double where a value is stored or passed, and truncate toward zero with a
// range check where a value becomes an integer. `Real` is the hardware's long double on x86-64
// and TExtended, the same format in software, everywhere else (or when the build asks for it);
// both give the same bits, and nothing outside this library needs to know which it is.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "Math/Extended.h"

#if !defined(VANTRELLE_SOFTWARE_REAL) && !defined(__x86_64__) && !defined(__i386__)
#define VANTRELLE_SOFTWARE_REAL 1
#endif

#if !defined(VANTRELLE_SOFTWARE_REAL)
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "On x86 Vantrelle computes in the x87 80-bit long double; build with a compiler "
              "whose long double is that format (no -mlong-double-64/128).");
#endif

namespace Math {

#if defined(VANTRELLE_SOFTWARE_REAL)
/// The working real type: x87 extended precision.
using Real = TExtended;
#else
/// The working real type: x87 extended precision.
using Real = long double;
#endif

/// The stored bits of a value, the same for either kind of Real.
inline TExtendedBits BitsOf(Real value) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.Bits();
#else
  TExtendedBits bits{};
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.SignAndExponent);
  return bits;
#endif
}

/// The value with the given stored bits.
inline Real FromBits(TExtendedBits bits) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return TExtended::FromBits(bits);
#else
  Real value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.SignAndExponent,
              sizeof bits.SignAndExponent);
  return value;
#endif
}

/// π held to 64 significant bits, as the x87 keeps it.
#if defined(VANTRELLE_SOFTWARE_REAL)
inline constexpr Real Pi = TExtended::FromBits({0x4000, 0xc90fdaa22168c235});
#else
inline constexpr Real Pi = 0xc90fdaa22168c235p-62L;
#endif

/// Positive infinity.
#if defined(VANTRELLE_SOFTWARE_REAL)
inline constexpr Real Infinity = TExtended::FromBits({0x7fff, std::uint64_t{1} << 63});
#else
inline constexpr Real Infinity = __builtin_huge_vall();
#endif

/// Rounds a working value to the double it is stored or passed as.
constexpr double RoundToDouble(Real value) noexcept {
  return static_cast<double>(value);
}

/// Truncates toward zero into a signed 32-bit integer; std::nullopt outside that range and for
/// NaN. Toolkit::Trunc turns that into the range error a range-checked conversion raises.
inline std::optional<std::int32_t> TruncToInt32(Real value) noexcept {
  if (!(value > Real{-2147483649.0} && value < Real{2147483648.0})) return std::nullopt;
#if defined(VANTRELLE_SOFTWARE_REAL)
  return static_cast<std::int32_t>(value.TruncToInt64());
#else
  // A plain cast would switch the x87 rounding mode to truncation and back around every
  // conversion, which stalls the unit; rounding in the current mode and stepping back toward
  // zero gives the same integer at a fraction of the cost.
  long long whole = std::llrint(value);
  const Real back = static_cast<Real>(whole);
  if (value >= 0 ? back > value : back < value) whole += value >= 0 ? -1 : 1;
  return static_cast<std::int32_t>(whole);
#endif
}

/// Square root at working precision, correctly rounded.
inline Real Sqrt(Real value) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.Sqrt();
#else
  return std::sqrt(value);
#endif
}

/// The magnitude: the value with its sign bit cleared, whatever it encodes (a NaN's too).
constexpr Real Abs(Real value) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.Abs();
#else
  return __builtin_fabsl(value);
#endif
}

/// Whether the value is a NaN.
constexpr bool IsNaN(Real value) noexcept {
  return value != value;
}

/// The nearest integer, ties to even, as a Real.
inline Real RoundToInteger(Real value) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.RoundToInteger();
#else
  return std::nearbyint(value);
#endif
}

/// The exact remainder of value / divisor truncated toward zero, with value's sign.
inline Real Fmod(Real value, Real divisor) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.Fmod(divisor);
#else
  return std::fmod(value, divisor);
#endif
}

/// value × 2^power, exact unless the result leaves the format's range.
inline Real ScaleByPowerOfTwo(Real value, int power) noexcept {
#if defined(VANTRELLE_SOFTWARE_REAL)
  return value.Scale(power);
#else
  return std::ldexp(value, power);
#endif
}

/// Sine and cosine of one angle.
struct TSinCos {
  Real Sin;
  Real Cos;
};

/// The bits of a sine and a cosine, as SinCosBits gives them.
struct TSinCosBits {
  TExtendedBits Sin;
  TExtendedBits Cos;
};

/// SinCos on the stored bits of an angle; defined in SinCos.cpp.
TSinCosBits SinCosBits(TExtendedBits angle) noexcept;

namespace SinCosDetail {
/// One evaluation of SinCosBits in fixed point of `words` words (2, 4 or 8), for the tests:
/// std::nullopt when a value lay too close to a rounding boundary for that width to be sure.
std::optional<TSinCosBits> SinCosBitsAt(TExtendedBits angle, std::size_t words) noexcept;
/// The words of 2/π that the reduction takes its windows from, most significant first.
std::span<const std::uint64_t> TwoOverPiWords() noexcept;
}  // namespace SinCosDetail

/// Sine and cosine, each correctly rounded to the format (to nearest, ties to even) for every
/// finite angle, however large, the same bits on every processor: the reduction and the
/// evaluation are the library's own integer arithmetic, and no platform library or instruction
/// decides a last bit. As the x87 does, an infinity gives its default NaN (an invalid
/// operation), a NaN comes back quiet with its sign and payload, and an encoding the x87
/// refuses (an unnormal, pseudo-NaN or pseudo-infinity) gives the default NaN; a
/// pseudo-denormal counts by its value.
inline TSinCos SinCos(Real angle) noexcept {
  const TSinCosBits bits = SinCosBits(BitsOf(angle));
  return {FromBits(bits.Sin), FromBits(bits.Cos)};
}

/// Cosine at working precision, as SinCos gives it.
inline Real Cos(Real angle) noexcept {
  return SinCos(angle).Cos;
}

/// Sine at working precision, as SinCos gives it.
inline Real Sin(Real angle) noexcept {
  return SinCos(angle).Sin;
}

}  // namespace Math
