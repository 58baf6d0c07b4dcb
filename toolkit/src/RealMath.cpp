// The general reduction of large angles by π/2 (Payne and Hanek's method): the angle's 64-bit
// significand times a long run of the bits of 2/π, in integer arithmetic, so that no step rounds
// before the reduced angle is formed. Plain integer work; the same bits on every platform.
#include <array>
#include <cstring>

#include "Toolkit/RealMath.h"

namespace Toolkit {
namespace {

using Word = std::uint64_t;
// GCC's 128-bit integer holds the full product of two words.
__extension__ typedef unsigned __int128 Wide;

// 2/π to 256 bits, most significant word first: the first bit is worth 2^-1.
constexpr std::array<Word, 4> TwoOverPiBits{0xa2f9836e4e441529, 0xfc2757d1f534ddc0,
                                            0xdb6295993c439041, 0xfe5163abdebbc561};
// π/2 to 128 bits, most significant word first: the first bit is worth 2^0.
constexpr std::array<Word, 2> HalfPiBits{0xc90fdaa22168c234, 0xc4c6628b80dc1cd1};

// The product of two numbers held as words, most significant first.
template <std::size_t N, std::size_t M>
std::array<Word, N + M> Multiply(const std::array<Word, N>& a, const std::array<Word, M>& b) {
  std::array<Word, N + M> product{};
  for (std::size_t i = N; i-- > 0;) {
    Word carry = 0;
    for (std::size_t j = M; j-- > 0;) {
      const Wide sum = Wide{a[i]} * b[j] + product[i + j + 1] + carry;
      product[i + j + 1] = static_cast<Word>(sum);
      carry = static_cast<Word>(sum >> 64);
    }
    product[i] = carry;
  }
  return product;
}

// The words of an array of words shifted left by a number of bits below 64 * words.
template <std::size_t N>
std::array<Word, N> ShiftLeft(const std::array<Word, N>& words, std::size_t bits) {
  std::array<Word, N> shifted{};
  const std::size_t whole = bits / 64;
  const std::size_t part = bits % 64;
  for (std::size_t i = 0; i + whole < N; ++i) {
    shifted[i] = words[i + whole] << part;
    if (part != 0 && i + whole + 1 < N) shifted[i] |= words[i + whole + 1] >> (64 - part);
  }
  return shifted;
}

// The x87 layout of a finite, normal extended-precision value: the 64-bit significand with its
// explicit leading bit, then sign and biased exponent.
struct TExtendedBits {
  Word Significand;
  std::uint16_t SignAndExponent;
};
static_assert(sizeof(Real) >= 10);

TExtendedBits BitsOf(Real value) {
  TExtendedBits bits{};
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.SignAndExponent);
  return bits;
}

Real FromBits(TExtendedBits bits) {
  Real value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.SignAndExponent,
              sizeof bits.SignAndExponent);
  return value;
}

constexpr int ExponentBias = 16383;

}  // namespace

TReducedAngle ReduceLargeAngle(Real magnitude) noexcept {
  // magnitude = significand × 2^(exponent - 63), with the exponent from 1 to 62.
  const TExtendedBits bits = BitsOf(magnitude);
  const int exponent = (bits.SignAndExponent & 0x7fff) - ExponentBias;
  const std::array<Word, 1> significand{bits.Significand};

  // magnitude × 2/π = product × 2^(exponent - 63 - 256): the binary point lies
  // 319 - exponent bits above the product's lowest bit, 1 + exponent bits below its top.
  // The truncation of 2/π costs less than 2^(exponent - 255), below 2^-193 of a quarter turn.
  const std::array<Word, 5> product = Multiply(significand, TwoOverPiBits);
  const std::size_t pointFromTop = static_cast<std::size_t>(exponent) + 1;
  const std::array<Word, 5> fraction = ShiftLeft(product, pointFromTop);
  // The two bits above the point give the quadrant; the rest of the whole number only adds
  // full turns.
  const std::array<Word, 5> turns = ShiftLeft(product, pointFromTop - 2);
  long long quadrant = static_cast<long long>(turns[0] >> 62);

  // The first 192 bits of the fraction; from one half up it counts from the next quadrant.
  std::array<Word, 3> part{fraction[0], fraction[1], fraction[2]};
  const bool negative = (part[0] >> 63) != 0;
  if (negative) {
    ++quadrant;
    // 1 - fraction, in two's complement.
    bool borrow = true;
    for (std::size_t i = part.size(); i-- > 0;) {
      part[i] = ~part[i] + (borrow ? 1 : 0);
      borrow = borrow && part[i] == 0;
    }
  }

  // The reduced angle: part × 2^-192 × π/2, worth product2 × 2^-(192 + 127).
  const std::array<Word, 5> reduced = Multiply(part, HalfPiBits);
  std::size_t leading = 0;
  while (leading < 64 * reduced.size() &&
         ((reduced[leading / 64] >> (63 - leading % 64)) & 1) == 0) {
    ++leading;
  }
  if (leading == 64 * reduced.size()) return {quadrant, 0};
  const std::array<Word, 5> normal = ShiftLeft(reduced, leading);
  Word top = normal[0];
  // Round to nearest on the bits below the 64 kept; an exact tie cannot happen for an
  // irrational multiple, so ties need no rule.
  int topExponent =
      static_cast<int>(64 * reduced.size()) - 1 - static_cast<int>(leading) - (192 + 127);
  if ((normal[1] >> 63) != 0) {
    ++top;
    if (top == 0) {
      top = Word{1} << 63;
      ++topExponent;
    }
  }
  const Real value = FromBits(
      {top, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (topExponent + ExponentBias))});
  return {quadrant, value};
}

}  // namespace Toolkit
