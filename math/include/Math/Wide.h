// TWide: the unsigned 128-bit integer that the software 80-bit type and the sine and cosine work
// in. GCC and Clang give one on 64-bit targets (`unsigned __int128`); on 32-bit ones, and
// wherever VANTRELLE_NO_INT128 asks for it, it is TWideWords, two 64-bit words with the same
// arithmetic modulo 2^128, their products and quotients made from 32-bit halves. Both give the
// same bits for every operation, so the choice changes only the speed.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace Math {

/// An unsigned 128-bit integer as two 64-bit words, arithmetic modulo 2^128 as for the built-in
/// type: +, −, ×, ÷ and % (÷ and % by zero are not defined), shifts by 0 to 127 bits, the bitwise
/// operations and the comparisons. Everything is constexpr and plain 64-bit work.
class TWideWords {
 public:
  constexpr TWideWords() noexcept = default;
  template <std::integral TInteger>
  constexpr TWideWords(TInteger value) noexcept  // NOLINT(google-explicit-constructor)
      : FHigh(value < 0 ? ~std::uint64_t{0} : 0), FLow(static_cast<std::uint64_t>(value)) {}
  constexpr TWideWords(std::uint64_t high, std::uint64_t low) noexcept : FHigh(high), FLow(low) {}
  /// The whole part of a value in [0, 2^128), as the built-in conversion gives it.
  explicit constexpr TWideWords(double value) noexcept
      : FHigh(value >= 0x1p64 ? static_cast<std::uint64_t>(value / 0x1p64) : 0),
        FLow(value >= 0x1p64
                 ? static_cast<std::uint64_t>(value - static_cast<double>(FHigh) * 0x1p64)
                 : static_cast<std::uint64_t>(value)) {}

  constexpr std::uint64_t High() const noexcept { return FHigh; }
  constexpr std::uint64_t Low() const noexcept { return FLow; }

  explicit constexpr operator std::uint64_t() const noexcept { return FLow; }
  explicit constexpr operator bool() const noexcept { return (FHigh | FLow) != 0; }
  /// The nearest double, ties to even, as the built-in conversion gives it.
  explicit constexpr operator double() const noexcept {
    if (FHigh == 0) return static_cast<double>(FLow);
    // Keep 64 bits from the top with whatever lies below them jammed into the last one, so that
    // the one rounding to 53 bits sees every bit.
    const int shift = 64 - std::countl_zero(FHigh);
    const std::uint64_t top = shift == 64 ? FHigh : (FHigh << (64 - shift)) | (FLow >> shift);
    const bool lost = (shift == 64 ? FLow : FLow << (64 - shift)) != 0;
    return static_cast<double>(top | (lost ? 1 : 0)) * Power(shift);
  }

  /// The full 128-bit product of two 64-bit words.
  static constexpr TWideWords Product(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t aLow = a & 0xffffffff;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffff;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t low = aLow * bLow;
    const std::uint64_t middle1 = aHigh * bLow + (low >> 32);
    const std::uint64_t middle2 = aLow * bHigh + (middle1 & 0xffffffff);
    return {aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32),
            (middle2 << 32) | (low & 0xffffffff)};
  }

  friend constexpr TWideWords operator+(TWideWords a, TWideWords b) noexcept {
    const std::uint64_t low = a.FLow + b.FLow;
    return {a.FHigh + b.FHigh + (low < a.FLow ? 1 : 0), low};
  }
  friend constexpr TWideWords operator-(TWideWords a, TWideWords b) noexcept {
    return {a.FHigh - b.FHigh - (a.FLow < b.FLow ? 1 : 0), a.FLow - b.FLow};
  }
  friend constexpr TWideWords operator*(TWideWords a, TWideWords b) noexcept {
    const TWideWords low = Product(a.FLow, b.FLow);
    return {low.FHigh + a.FHigh * b.FLow + a.FLow * b.FHigh, low.FLow};
  }
  friend constexpr TWideWords operator/(TWideWords a, TWideWords b) noexcept {
    TWideWords remainder;
    return Divide(a, b, remainder);
  }
  friend constexpr TWideWords operator%(TWideWords a, TWideWords b) noexcept {
    TWideWords remainder;
    Divide(a, b, remainder);
    return remainder;
  }
  friend constexpr TWideWords operator<<(TWideWords a, int shift) noexcept {
    if (shift == 0) return a;
    if (shift >= 64) return {a.FLow << (shift - 64), 0};
    return {(a.FHigh << shift) | (a.FLow >> (64 - shift)), a.FLow << shift};
  }
  friend constexpr TWideWords operator>>(TWideWords a, int shift) noexcept {
    if (shift == 0) return a;
    if (shift >= 64) return {0, a.FHigh >> (shift - 64)};
    return {a.FHigh >> shift, (a.FLow >> shift) | (a.FHigh << (64 - shift))};
  }
  friend constexpr TWideWords operator|(TWideWords a, TWideWords b) noexcept {
    return {a.FHigh | b.FHigh, a.FLow | b.FLow};
  }
  friend constexpr TWideWords operator&(TWideWords a, TWideWords b) noexcept {
    return {a.FHigh & b.FHigh, a.FLow & b.FLow};
  }
  friend constexpr TWideWords operator^(TWideWords a, TWideWords b) noexcept {
    return {a.FHigh ^ b.FHigh, a.FLow ^ b.FLow};
  }
  constexpr TWideWords operator~() const noexcept { return {~FHigh, ~FLow}; }

  constexpr TWideWords& operator+=(TWideWords b) noexcept { return *this = *this + b; }
  constexpr TWideWords& operator-=(TWideWords b) noexcept { return *this = *this - b; }
  constexpr TWideWords& operator<<=(int shift) noexcept { return *this = *this << shift; }
  constexpr TWideWords& operator>>=(int shift) noexcept { return *this = *this >> shift; }
  constexpr TWideWords& operator|=(TWideWords b) noexcept { return *this = *this | b; }

  friend constexpr bool operator==(TWideWords a, TWideWords b) noexcept = default;
  friend constexpr bool operator<(TWideWords a, TWideWords b) noexcept {
    return a.FHigh != b.FHigh ? a.FHigh < b.FHigh : a.FLow < b.FLow;
  }
  friend constexpr bool operator>(TWideWords a, TWideWords b) noexcept { return b < a; }
  friend constexpr bool operator<=(TWideWords a, TWideWords b) noexcept { return !(b < a); }
  friend constexpr bool operator>=(TWideWords a, TWideWords b) noexcept { return !(a < b); }

 private:
  static constexpr TWideWords Divide(TWideWords a, TWideWords b, TWideWords& remainder) noexcept;

  // (high × 2^64 + low) / divisor for high < divisor, which makes the quotient fit a word:
  // Knuth's long division in base 2^32 on the normalised divisor, two quotient digits, each
  // estimated from the top two digits and corrected at most twice.
  static constexpr std::uint64_t DivideWord(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor,
                                            std::uint64_t& remainder) noexcept {
    const int shift = std::countl_zero(divisor);
    divisor <<= shift;
    const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    low <<= shift;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xffffffff;
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
      // partial × 2^32 + next, with partial < divisor, divided by divisor: one base-2^32 digit.
      std::uint64_t estimate = partial / divisorHigh;
      std::uint64_t left = partial % divisorHigh;
      while (estimate >> 32 != 0 || estimate * divisorLow > ((left << 32) | next)) {
        --estimate;
        left += divisorHigh;
        if (left >> 32 != 0) break;
      }
      return estimate;
    };
    const std::uint64_t first = digit(top, low >> 32);
    const std::uint64_t middle = (top << 32) + (low >> 32) - first * divisor;
    const std::uint64_t second = digit(middle, low & 0xffffffff);
    remainder = ((middle << 32) + (low & 0xffffffff) - second * divisor) >> shift;
    return (first << 32) | second;
  }

  static constexpr double Power(int shift) noexcept {
    double value = 1;
    for (int i = 0; i < shift; ++i) value *= 2;
    return value;
  }

  std::uint64_t FHigh = 0;
  std::uint64_t FLow = 0;
};

constexpr TWideWords TWideWords::Divide(TWideWords a, TWideWords b,
                                        TWideWords& remainder) noexcept {
  if (b.FHigh == 0) {
    // Two word-sized steps: the high word first, then its remainder with the low word.
    std::uint64_t left = 0;
    const std::uint64_t high = a.FHigh / b.FLow;
    const std::uint64_t low = DivideWord(a.FHigh % b.FLow, a.FLow, b.FLow, left);
    remainder = {0, left};
    return {high, low};
  }
  if (a < b) {
    remainder = a;
    return {};
  }
  // A divisor of two words leaves a quotient below 2^64, found a bit at a time from the top.
  const int spread = std::countl_zero(b.FHigh) - std::countl_zero(a.FHigh);
  TWideWords divisor = b << spread;
  TWideWords left = a;
  std::uint64_t quotient = 0;
  for (int bit = spread; bit >= 0; --bit) {
    quotient <<= 1;
    if (left >= divisor) {
      left = left - divisor;
      quotient |= 1;
    }
    divisor = divisor >> 1;
  }
  remainder = left;
  return {0, quotient};
}

#if defined(__SIZEOF_INT128__) && !defined(VANTRELLE_NO_INT128)
// GCC's and Clang's 128-bit integer holds the full product of two significands.
__extension__ typedef unsigned __int128 TWide;
#else
using TWide = TWideWords;
#endif

}  // namespace Math
