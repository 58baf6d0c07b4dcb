// TExtended: the x87 80-bit format in software, for processors whose hardware has no such type.
// A 64-bit significand with its leading bit written out, a 15-bit exponent and a sign, the very
// layout the x87 stores; every operation rounds once to nearest, ties to even, as the x87 does
// with its precision set to 64 bits, denormals included, and follows the x87's rules for NaNs and
// infinities. So too for the encodings that no operation makes: a pseudo-denormal (a zero
// exponent with the leading bit set) counts by its value, the same as its normal twin, and comes
// out of every operation as that twin; an unnormal, a pseudo-NaN or a pseudo-infinity (a
// nonzero exponent without the leading bit) is refused as the x87 refuses it, unordered with
// everything and giving the default NaN or the integer indefinite. The tests hold it to the
// hardware bit for bit on x86-64. Everything is constexpr
// and plain integer work on a 128-bit integer (Math/Wide.h), so it gives the same bits on any
// processor.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "Math/Wide.h"

namespace Math {

/// The stored bits of an 80-bit value: the sign in the top bit of SignAndExponent over the biased
/// exponent, and the significand with its explicit leading bit.
struct TExtendedBits {
  std::uint16_t SignAndExponent;
  std::uint64_t Significand;
  friend constexpr bool operator==(TExtendedBits, TExtendedBits) = default;
};

namespace ExtendedDetail {

inline constexpr int Bias = 16383;
inline constexpr int MaxExponent = 0x7fff;
inline constexpr std::uint64_t Lead = std::uint64_t{1} << 63;
inline constexpr std::uint64_t Quiet = std::uint64_t{1} << 62;
/// The x87's "real indefinite", the NaN an invalid operation gives.
inline constexpr TExtendedBits DefaultNaN{0xffff, Lead | Quiet};

constexpr int LeadingZeros(TWide value) noexcept {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high)
                   : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

/// `value` shifted right by `shift` bits (any count), rounded to nearest, ties to even.
constexpr std::uint64_t RoundShift(std::uint64_t value, int shift) noexcept {
  if (shift <= 0) return value;
  if (shift > 64) return 0;
  if (shift == 64) return value > Lead ? 1 : 0;
  const std::uint64_t kept = value >> shift;
  const std::uint64_t rest = value & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

/// A finite nonzero value taken apart: Significand × 2^(Exponent − Bias − 63), the significand's
/// top bit set; a denormal's exponent falls to 0 or below.
struct TParts {
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

constexpr TParts Unpack(TExtendedBits bits) noexcept {
  const bool negative = (bits.SignAndExponent >> 15) != 0;
  int exponent = bits.SignAndExponent & MaxExponent;
  std::uint64_t significand = bits.Significand;
  if (exponent == 0) exponent = 1;  // a denormal keeps the smallest exponent
  const int shift = std::countl_zero(significand);
  return {negative, exponent - shift, significand << shift};
}

constexpr TExtendedBits Signed(bool negative, int exponent, std::uint64_t significand) noexcept {
  return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), significand};
}

/// Rounds sticky-jammed Significand × 2^(exponent − Bias − 127) once to the format: the lowest bit
/// of `significand` must already hold whether anything below it was lost.
constexpr TExtendedBits RoundAndPack(bool negative, int exponent, TWide significand) noexcept {
  if (significand == 0) return Signed(negative, 0, 0);
  const int shift = LeadingZeros(significand);
  significand <<= shift;
  exponent -= shift;
  if (exponent <= 0) {
    // Below the normal range the significand loses bits at the bottom, then rounds once.
    const int down = 1 - exponent;
    if (down >= 128) {
      significand = 1;
    } else {
      const bool lost = (significand & ((TWide{1} << down) - 1)) != 0;
      significand = (significand >> down) | (lost ? 1 : 0);
    }
    exponent = 0;
  }
  auto high = static_cast<std::uint64_t>(significand >> 64);
  const auto low = static_cast<std::uint64_t>(significand);
  if (low > Lead || (low == Lead && (high & 1) != 0)) {
    ++high;
    if (high == 0) {
      high = Lead;
      ++exponent;
    }
  }
  if (exponent == 0 && (high & Lead) != 0) exponent = 1;  // a denormal rounded up to normal
  if (exponent >= MaxExponent) return Signed(negative, MaxExponent, Lead);
  return Signed(negative, exponent, high);
}

}  // namespace ExtendedDetail

class TExtended {
 public:
  constexpr TExtended() noexcept = default;

  template <std::integral TInteger>
  constexpr TExtended(TInteger value) noexcept  // NOLINT(google-explicit-constructor)
      : TExtended(FromInteger(value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                   : static_cast<std::uint64_t>(value))) {}

  constexpr TExtended(double value) noexcept  // NOLINT(google-explicit-constructor)
      : TExtended(FromDouble(value)) {}

  // The hardware's long double is not this format everywhere: it must not slip in.
  TExtended(long double) = delete;
  TExtended(float) = delete;

  static constexpr TExtended FromBits(TExtendedBits bits) noexcept {
    TExtended value;
    value.FBits = bits;
    return value;
  }
  constexpr TExtendedBits Bits() const noexcept { return FBits; }

  /// A NaN, or an encoding the x87 refuses (IsUnsupported), which compares as one.
  constexpr bool IsNaN() const noexcept {
    return IsUnsupported() ||
           (Field() == ExtendedDetail::MaxExponent && (FBits.Significand << 1) != 0);
  }
  constexpr bool IsInfinite() const noexcept {
    return Field() == ExtendedDetail::MaxExponent && FBits.Significand == ExtendedDetail::Lead;
  }
  /// An unnormal, pseudo-NaN or pseudo-infinity: a nonzero exponent without the leading bit.
  constexpr bool IsUnsupported() const noexcept {
    return Field() != 0 && (FBits.Significand & ExtendedDetail::Lead) == 0;
  }
  constexpr bool IsZero() const noexcept { return Field() == 0 && FBits.Significand == 0; }
  constexpr bool IsNegative() const noexcept { return (FBits.SignAndExponent >> 15) != 0; }

  /// Rounds to the nearest double, ties to even, with double's denormals and overflow.
  explicit constexpr operator double() const noexcept;

  /// The nearest 64-bit integer, ties to even; the x87's "integer indefinite" (the lowest value)
  /// for NaN, infinities and anything out of range, as the hardware conversion gives.
  constexpr std::int64_t RoundToInt64() const noexcept;
  /// The whole part as a 64-bit integer; the integer indefinite as for RoundToInt64.
  constexpr std::int64_t TruncToInt64() const noexcept;

  constexpr TExtended operator-() const noexcept {
    return FromBits(
        {static_cast<std::uint16_t>(FBits.SignAndExponent ^ 0x8000), FBits.Significand});
  }
  constexpr TExtended Abs() const noexcept {
    return FromBits(
        {static_cast<std::uint16_t>(FBits.SignAndExponent & 0x7fff), FBits.Significand});
  }

  friend constexpr TExtended operator+(TExtended a, TExtended b) noexcept {
    return Add(a, b, false);
  }
  friend constexpr TExtended operator-(TExtended a, TExtended b) noexcept {
    return Add(a, b, true);
  }
  friend constexpr TExtended operator*(TExtended a, TExtended b) noexcept;
  friend constexpr TExtended operator/(TExtended a, TExtended b) noexcept;
  constexpr TExtended& operator+=(TExtended b) noexcept { return *this = *this + b; }
  constexpr TExtended& operator-=(TExtended b) noexcept { return *this = *this - b; }
  constexpr TExtended& operator*=(TExtended b) noexcept { return *this = *this * b; }
  constexpr TExtended& operator/=(TExtended b) noexcept { return *this = *this / b; }

  friend constexpr bool operator==(TExtended a, TExtended b) noexcept { return Compare(a, b) == 0; }
  friend constexpr bool operator<(TExtended a, TExtended b) noexcept { return Compare(a, b) == -1; }
  friend constexpr bool operator>(TExtended a, TExtended b) noexcept { return Compare(a, b) == 1; }
  friend constexpr bool operator<=(TExtended a, TExtended b) noexcept {
    const int order = Compare(a, b);
    return order == -1 || order == 0;
  }
  friend constexpr bool operator>=(TExtended a, TExtended b) noexcept {
    const int order = Compare(a, b);
    return order == 1 || order == 0;
  }

  /// Square root, correctly rounded; NaN below zero except at −0, which is its own root.
  constexpr TExtended Sqrt() const noexcept;
  /// The nearest integer, ties to even, as a value of this type (std::nearbyint).
  constexpr TExtended RoundToInteger() const noexcept;
  /// The exact remainder of the quotient truncated toward zero, with the dividend's sign
  /// (std::fmod).
  constexpr TExtended Fmod(TExtended divisor) const noexcept;
  /// This value times 2^power, rounded once where it leaves the range (std::ldexp).
  constexpr TExtended Scale(int power) const noexcept;

 private:
  // The value as a 64-bit integer, its magnitude made from the significand and the unbiased
  // exponent (at most 63) by `whole`; the x87's integer indefinite where it does not fit.
  template <typename TWhole>
  constexpr std::int64_t ToInt64(TWhole whole) const noexcept;
  constexpr int Field() const noexcept {
    return FBits.SignAndExponent & ExtendedDetail::MaxExponent;
  }
  constexpr bool IsFiniteNonzero() const noexcept {
    return Field() != ExtendedDetail::MaxExponent && !IsZero() && !IsUnsupported();
  }
  /// The value in its one encoding: a pseudo-denormal becomes the normal number of its value.
  constexpr TExtended Canonical() const noexcept {
    if (Field() != 0 || (FBits.Significand & ExtendedDetail::Lead) == 0) return *this;
    return FromBits({static_cast<std::uint16_t>(FBits.SignAndExponent | 1), FBits.Significand});
  }

  static constexpr TExtended FromInteger(bool negative, std::uint64_t magnitude) noexcept {
    if (magnitude == 0) return TExtended{};
    const int shift = std::countl_zero(magnitude);
    return FromBits(
        ExtendedDetail::Signed(negative, ExtendedDetail::Bias + 63 - shift, magnitude << shift));
  }

  static constexpr TExtended FromDouble(double value) noexcept {
    using namespace ExtendedDetail;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff) {
      // A NaN keeps its payload and comes out quiet, as loading one on the x87 does.
      return FromBits(
          Signed(negative, MaxExponent, Lead | (fraction << 11) | (fraction != 0 ? Quiet : 0)));
    }
    if (field == 0) {
      if (fraction == 0) return FromBits(Signed(negative, 0, 0));
      const int shift = std::countl_zero(fraction);
      return FromBits(Signed(negative, Bias - 1011 - shift, fraction << shift));
    }
    return FromBits(Signed(negative, field - 1023 + Bias, Lead | (fraction << 11)));
  }

  /// The NaN an operation with a NaN operand gives: the default NaN when either operand is an
  /// encoding the x87 refuses; the quiet one of a quiet and a signalling NaN, otherwise the one
  /// with the larger significand, made quiet.
  static constexpr TExtended PropagateNaN(TExtended a, TExtended b) noexcept {
    using ExtendedDetail::Quiet;
    if (a.IsUnsupported() || b.IsUnsupported()) return FromBits(ExtendedDetail::DefaultNaN);
    if (!a.IsNaN()) return FromBits({b.FBits.SignAndExponent, b.FBits.Significand | Quiet});
    if (!b.IsNaN()) return FromBits({a.FBits.SignAndExponent, a.FBits.Significand | Quiet});
    const bool aQuiet = (a.FBits.Significand & Quiet) != 0;
    const bool bQuiet = (b.FBits.Significand & Quiet) != 0;
    TExtended pick = a;
    if (aQuiet != bQuiet) {
      pick = aQuiet ? a : b;
    } else if ((b.FBits.Significand << 1) > (a.FBits.Significand << 1)) {
      pick = b;
    } else if ((b.FBits.Significand << 1) == (a.FBits.Significand << 1) && !b.IsNegative()) {
      pick = b;
    }
    return FromBits({pick.FBits.SignAndExponent, pick.FBits.Significand | Quiet});
  }

  static constexpr TExtended Add(TExtended a, TExtended b, bool subtract) noexcept;
  /// −1, 0 or 1 for less, equal or greater; 2 when unordered.
  static constexpr int Compare(TExtended a, TExtended b) noexcept;

  TExtendedBits FBits{0, 0};
};

constexpr TExtended TExtended::Add(TExtended a, TExtended b, bool subtract) noexcept {
  using namespace ExtendedDetail;
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  if (subtract) b = -b;
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsInfinite() && b.IsInfinite() && a.IsNegative() != b.IsNegative()) {
      return FromBits(DefaultNaN);
    }
    return a.IsInfinite() ? a : b;
  }
  if (b.IsZero()) {
    // −0 + −0 is −0; any other sum of zeros is +0 when rounding to nearest.
    if (a.IsZero()) return (a.IsNegative() && b.IsNegative()) ? a : TExtended{};
    return a.Canonical();
  }
  if (a.IsZero()) return b.Canonical();
  TParts x = Unpack(a.FBits);
  TParts y = Unpack(b.FBits);
  if (y.Exponent > x.Exponent || (y.Exponent == x.Exponent && y.Significand > x.Significand)) {
    const TParts larger = y;
    y = x;
    x = larger;
  }
  // The larger operand sits one bit below the top, which leaves room for a carry; 63 bits
  // below it keep the smaller one's shifted-out bits, the last one jammed.
  const TWide big = TWide{x.Significand} << 63;
  TWide small = TWide{y.Significand} << 63;
  const int apart = x.Exponent - y.Exponent;
  if (apart >= 127) {
    small = 1;
  } else if (apart > 0) {
    const bool lost = (small & ((TWide{1} << apart) - 1)) != 0;
    small = (small >> apart) | (lost ? 1 : 0);
  }
  if (x.Negative == y.Negative)
    return FromBits(RoundAndPack(x.Negative, x.Exponent + 1, big + small));
  const TWide difference = big - small;
  if (difference == 0) return TExtended{};
  return FromBits(RoundAndPack(x.Negative, x.Exponent + 1, difference));
}

constexpr TExtended operator*(TExtended a, TExtended b) noexcept {
  using namespace ExtendedDetail;
  if (a.IsNaN() || b.IsNaN()) return TExtended::PropagateNaN(a, b);
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsZero() || b.IsZero()) return TExtended::FromBits(DefaultNaN);
    return TExtended::FromBits(Signed(negative, MaxExponent, Lead));
  }
  if (a.IsZero() || b.IsZero()) return TExtended::FromBits(Signed(negative, 0, 0));
  const TParts x = Unpack(a.FBits);
  const TParts y = Unpack(b.FBits);
  const TWide product = TWide{x.Significand} * y.Significand;
  return TExtended::FromBits(RoundAndPack(negative, x.Exponent + y.Exponent - Bias + 1, product));
}

constexpr TExtended operator/(TExtended a, TExtended b) noexcept {
  using namespace ExtendedDetail;
  if (a.IsNaN() || b.IsNaN()) return TExtended::PropagateNaN(a, b);
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInfinite()) {
    if (b.IsInfinite()) return TExtended::FromBits(DefaultNaN);
    return TExtended::FromBits(Signed(negative, MaxExponent, Lead));
  }
  if (b.IsInfinite()) return TExtended::FromBits(Signed(negative, 0, 0));
  if (b.IsZero()) {
    if (a.IsZero()) return TExtended::FromBits(DefaultNaN);
    return TExtended::FromBits(Signed(negative, MaxExponent, Lead));
  }
  if (a.IsZero()) return TExtended::FromBits(Signed(negative, 0, 0));
  const TParts x = Unpack(a.FBits);
  const TParts y = Unpack(b.FBits);
  // Two steps of long division give the quotient to 128 bits and more; what is left over is
  // jammed into the lowest bit.
  const TWide numerator = TWide{x.Significand} << 64;
  const TWide first = numerator / y.Significand;
  const TWide remainder = numerator % y.Significand;
  const TWide second = (remainder << 64) / y.Significand;
  const bool lost = (second & 1) != 0 || (remainder << 64) % y.Significand != 0;
  const TWide quotient = (first << 63) | (second >> 1) | (lost ? 1 : 0);
  return TExtended::FromBits(RoundAndPack(negative, x.Exponent - y.Exponent + Bias, quotient));
}

constexpr int TExtended::Compare(TExtended a, TExtended b) noexcept {
  if (a.IsNaN() || b.IsNaN()) return 2;
  if (a.IsZero() && b.IsZero()) return 0;
  // Exponents 0 and 1 scale the significand alike: a denormal's lies below every normal one's,
  // and a pseudo-denormal's is its normal twin's.
  const auto key = [](TExtended value) {
    const int field = value.Field() == 0 ? 1 : value.Field();
    return (static_cast<TWide>(field) << 64) | value.FBits.Significand;
  };
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative() ? -1 : 1;
  const TWide x = key(a);
  const TWide y = key(b);
  if (x == y) return 0;
  return ((x < y) != a.IsNegative()) ? -1 : 1;
}

constexpr TExtended::operator double() const noexcept {
  using namespace ExtendedDetail;
  const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
  if (IsUnsupported()) return std::bit_cast<double>(std::uint64_t{0xfff8} << 48);
  if (IsNaN()) {
    return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52) | (std::uint64_t{1} << 51) |
                                 ((FBits.Significand >> 11) & ((std::uint64_t{1} << 52) - 1)));
  }
  if (IsInfinite()) return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52));
  if (IsZero()) return std::bit_cast<double>(sign);
  const TParts parts = Unpack(FBits);
  int exponent = parts.Exponent - Bias;  // the value is Significand × 2^(exponent − 63)
  if (exponent < -1022) {
    // A double denormal: the same rounding, from further down; a carry makes it normal.
    return std::bit_cast<double>(sign | RoundShift(parts.Significand, 11 + (-1022 - exponent)));
  }
  std::uint64_t kept = RoundShift(parts.Significand, 11);
  if (kept >> 53 != 0) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent > 1023) return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52));
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                               (kept & ((std::uint64_t{1} << 52) - 1)));
}

constexpr std::int64_t TExtended::RoundToInt64() const noexcept {
  return ToInt64([](std::uint64_t significand, int exponent) {
    return ExtendedDetail::RoundShift(significand, 63 - exponent);
  });
}

constexpr std::int64_t TExtended::TruncToInt64() const noexcept {
  return ToInt64([](std::uint64_t significand, int exponent) -> std::uint64_t {
    if (exponent < 0) return 0;
    return exponent == 63 ? significand : significand >> (63 - exponent);
  });
}

template <typename TWhole>
constexpr std::int64_t TExtended::ToInt64(TWhole whole) const noexcept {
  using namespace ExtendedDetail;
  constexpr auto indefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  if (!IsFiniteNonzero()) return IsZero() ? 0 : indefinite;
  const TParts parts = Unpack(FBits);
  const int exponent = parts.Exponent - Bias;
  if (exponent > 63) return indefinite;
  const std::uint64_t magnitude = whole(parts.Significand, exponent);
  // 2^63 is out of range; −2^63 is the indefinite value itself.
  if (magnitude >= Lead) return indefinite;
  return parts.Negative ? -static_cast<std::int64_t>(magnitude)
                        : static_cast<std::int64_t>(magnitude);
}

constexpr TExtended TExtended::Sqrt() const noexcept {
  using namespace ExtendedDetail;
  if (IsNaN()) return PropagateNaN(*this, *this);
  if (IsZero()) return *this;
  if (IsNegative()) return FromBits(DefaultNaN);
  if (IsInfinite()) return *this;
  const TParts parts = Unpack(FBits);
  // The value is Significand × 2^power; a square of 126 or 127 bits with an even power has a
  // 64-bit root.
  const int power = parts.Exponent - Bias - 63;
  const int spread = ((power - 63) % 2 == 0) ? 63 : 64;
  const TWide square = TWide{parts.Significand} << spread;
  // Newton's step on the integer square root, from a start above it, falls to it and stops.
  // Run time starts from the double root, correctly rounded on every processor and within 2^12
  // of the integer one, which leaves two steps; the first step from the top takes seven.
  TWide root = ~std::uint64_t{0};
  if (!std::is_constant_evaluated()) {
    const double estimate = __builtin_sqrt(static_cast<double>(square));
    const auto start = static_cast<TWide>(estimate) + (TWide{1} << 13);
    if (start < root) root = start;
  }
  for (;;) {
    const TWide next = (root + square / root) >> 1;
    if (next >= root) break;
    root = next;
  }
  const TWide left = square - root * root;
  // Halfway between root and root + 1 is never a square root of an integer, so the remainder
  // alone says on which side the exact root lies.
  const TWide jammed = (root << 64) | (left > root ? Lead | 1 : (left != 0 ? 1 : 0));
  return FromBits(RoundAndPack(false, (power - spread) / 2 + Bias + 127 - 64, jammed));
}

constexpr TExtended TExtended::RoundToInteger() const noexcept {
  using namespace ExtendedDetail;
  if (IsNaN()) return PropagateNaN(*this, *this);
  if (!IsFiniteNonzero()) return *this;
  const TParts parts = Unpack(FBits);
  const int exponent = parts.Exponent - Bias;
  if (exponent >= 63) return *this;
  const TExtended whole = FromInteger(parts.Negative, RoundShift(parts.Significand, 63 - exponent));
  return whole.IsZero() ? FromBits(Signed(parts.Negative, 0, 0)) : whole;
}

constexpr TExtended TExtended::Fmod(TExtended divisor) const noexcept {
  using namespace ExtendedDetail;
  if (IsNaN() || divisor.IsNaN()) return PropagateNaN(*this, divisor);
  if (IsInfinite() || divisor.IsZero()) return FromBits(DefaultNaN);
  if (IsZero() || divisor.IsInfinite()) return Canonical();
  const TParts x = Unpack(FBits);
  const TParts y = Unpack(divisor.FBits);
  if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand)) {
    return Canonical();
  }
  // Long division on the significands, 64 bits at a time, keeping only the remainder.
  TWide left = x.Significand % y.Significand;
  for (int apart = x.Exponent - y.Exponent; apart > 0;) {
    const int step = apart < 64 ? apart : 64;
    left = (left << step) % y.Significand;
    apart -= step;
  }
  if (left == 0) return FromBits(Signed(x.Negative, 0, 0));
  return FromBits(RoundAndPack(x.Negative, y.Exponent + 64, left));
}

constexpr TExtended TExtended::Scale(int power) const noexcept {
  using namespace ExtendedDetail;
  if (IsNaN()) return PropagateNaN(*this, *this);
  if (!IsFiniteNonzero()) return *this;
  const TParts parts = Unpack(FBits);
  const int limit = 3 * MaxExponent;
  const int clamped = power > limit ? limit : (power < -limit ? -limit : power);
  return FromBits(
      RoundAndPack(parts.Negative, parts.Exponent + clamped, TWide{parts.Significand} << 64));
}

}  // namespace Math
