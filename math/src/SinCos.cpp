// Correctly rounded sine and cosine on the stored bits of an 80-bit angle, in integer arithmetic
// alone, for every angle the format holds. The angle is reduced by π/2 with a window of 1152
// bits of 2/π (Payne and Hanek's method), taken from a table long enough for the largest
// exponent, so that no bit of the reduced angle is lost however large the angle is or however
// close it lies to a multiple of π/2; the reduced angle is kept as a fraction of several 64-bit
// words with an exponent of its own, and both series are summed in fixed point at that width. A
// result is rounded only when the computed value is certainly on one side of the point halfway
// between two neighbours; when it lies too close to tell, the whole computation runs again at twice
// the width, then four times.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Math/RealMath.h"
#include "TwoOverPi.h"

namespace Math {
namespace {

using Word = std::uint64_t;
using SinCosDetail::TwoOverPiBits;

// The words of 2/π that one reduction multiplies by.
constexpr std::size_t Window = 18;
// The largest exponent of a finite angle, and the smallest from which the reduction skips words
// of 2/π: from there on the first ones only add whole turns.
constexpr int LargestExponent = ExtendedDetail::MaxExponent - 1 - ExtendedDetail::Bias;
constexpr int FirstSkipping = 129;

// The words of 2/π before an angle's window: a word whose every bit, times an angle of
// 2^exponent or more, is a multiple of four quarter turns adds nothing to the reduction.
constexpr std::size_t SkippedWords(int exponent) noexcept {
  return exponent < FirstSkipping ? 0 : static_cast<std::size_t>(exponent - FirstSkipping) / 64 + 1;
}
static_assert(SkippedWords(LargestExponent) + Window <= TwoOverPiBits.size(),
              "the table of 2/π must reach the window of the largest angle");

// π/4 to 576 bits, most significant word first: the first bit is worth 2^-1.
constexpr std::array<Word, 9> QuarterPiBits{
    0xc90fdaa22168c234, 0xc4c6628b80dc1cd1, 0x29024e088a67cc74,
    0x020bbea63b139b22, 0x514a08798e3404dd, 0xef9519b3cd3a431b,
    0x302b0a6df25f1437, 0x4fe1356d6d51c245, 0xe485b576625e7ec6};

// The widest evaluation, in words; the first try uses two.
constexpr std::size_t MaxWords = 8;

// A fraction in [0, 1) of N words, most significant first: word i is worth 2^(-64(i + 1)).
template <std::size_t N>
using TFraction = std::array<Word, N>;

// The top N words of the product of two fractions, truncated.
template <std::size_t N>
constexpr TFraction<N> Multiply(const TFraction<N>& a, const TFraction<N>& b) noexcept {
  std::array<Word, 2 * N> product{};
  for (std::size_t i = N; i-- > 0;) {
    Word carry = 0;
    for (std::size_t j = N; j-- > 0;) {
      const TWide sum = TWide{a[i]} * b[j] + product[i + j + 1] + carry;
      product[i + j + 1] = static_cast<Word>(sum);
      carry = static_cast<Word>(sum >> 64);
    }
    product[i] = carry;
  }
  TFraction<N> top{};
  for (std::size_t i = 0; i < N; ++i) top[i] = product[i];
  return top;
}

template <std::size_t N>
constexpr TFraction<N> Subtract(const TFraction<N>& a, const TFraction<N>& b) noexcept {
  TFraction<N> difference{};
  Word borrow = 0;
  for (std::size_t i = N; i-- > 0;) {
    const Word step = a[i] - b[i];
    const Word next = (a[i] < b[i]) || (step < borrow) ? 1 : 0;
    difference[i] = step - borrow;
    borrow = next;
  }
  return difference;
}

template <std::size_t N>
constexpr bool IsZero(const TFraction<N>& a) noexcept {
  for (const Word word : a) {
    if (word != 0) return false;
  }
  return true;
}

// The words of `words` shifted left by `bits`, zeros coming in, the top N kept.
template <std::size_t N, std::size_t M>
constexpr TFraction<N> ShiftLeft(const std::array<Word, M>& words, std::size_t bits) noexcept {
  TFraction<N> shifted{};
  const std::size_t whole = bits / 64;
  const std::size_t part = bits % 64;
  for (std::size_t i = 0; i < N && i + whole < M; ++i) {
    shifted[i] = words[i + whole] << part;
    if (part != 0 && i + whole + 1 < M) shifted[i] |= words[i + whole + 1] >> (64 - part);
  }
  return shifted;
}

template <std::size_t N>
constexpr TFraction<N> ShiftRight(const TFraction<N>& words, std::size_t bits) noexcept {
  TFraction<N> shifted{};
  const std::size_t whole = bits / 64;
  const std::size_t part = bits % 64;
  for (std::size_t i = whole; i < N; ++i) {
    shifted[i] = words[i - whole] >> part;
    if (part != 0 && i > whole) shifted[i] |= words[i - whole - 1] << (64 - part);
  }
  return shifted;
}

template <std::size_t M>
constexpr std::size_t LeadingZeros(const std::array<Word, M>& words) noexcept {
  std::size_t count = 0;
  for (const Word word : words) {
    if (word != 0) return count + static_cast<std::size_t>(std::countl_zero(word));
    count += 64;
  }
  return count;
}

// 1/k! for k up to the last one that a fraction of MaxWords words does not truncate to zero.
constexpr std::size_t LastTerm = 100;
using TFactorials = std::array<TFraction<MaxWords + 1>, LastTerm + 1>;

constexpr TFactorials MakeInverseFactorials() noexcept {
  TFactorials table{};
  // 1/1! is 1, just out of a fraction's reach; 1/2! = 0.5 starts the divisions.
  table[2][0] = Word{1} << 63;
  for (std::size_t k = 3; k <= LastTerm; ++k) {
    TWide remainder = 0;
    for (std::size_t i = 0; i < MaxWords + 1; ++i) {
      const TWide part = (remainder << 64) | table[k - 1][i];
      table[k][i] = static_cast<Word>(part / k);
      remainder = part % k;
    }
  }
  return table;
}

constexpr TFactorials InverseFactorials = MakeInverseFactorials();
static_assert(InverseFactorials[LastTerm][MaxWords - 1] == 0,
              "the table of 1/k! must reach below a fraction of the widest evaluation");

template <std::size_t N>
constexpr TFraction<N> InverseFactorial(std::size_t k) noexcept {
  TFraction<N> value{};
  for (std::size_t i = 0; i < N; ++i) value[i] = InverseFactorials[k][i];
  return value;
}

// The last k of first, first + 2, … whose 1/k! a fraction of N words still holds.
template <std::size_t N>
constexpr std::size_t LastTermOf(std::size_t first) noexcept {
  std::size_t last = first;
  while (last + 2 <= LastTerm && !IsZero(InverseFactorial<N>(last + 2))) last += 2;
  return last;
}

// z × (1/First! − z × (1/(First + 2)! − z × (…))), every term whose coefficient a fraction of N
// words still holds; First is 2 for the cosine's 1 − cos and 3 for the sine's 1 − sin r / r.
template <std::size_t N, std::size_t First>
constexpr TFraction<N> SeriesTail(const TFraction<N>& z) noexcept {
  constexpr std::size_t last = LastTermOf<N>(First);
  TFraction<N> sum = InverseFactorial<N>(last);
  for (std::size_t k = last; k > First; k -= 2) {
    sum = Subtract(InverseFactorial<N>(k - 2), Multiply(z, sum));
  }
  return Multiply(z, sum);
}

// A reduced angle: (−1 if Negative) × Mantissa × 2^-Shift, the mantissa's top bit set, and the
// quarter turns taken away.
template <std::size_t N>
struct TReduced {
  std::uint64_t Quadrant;
  bool Negative;
  TFraction<N> Mantissa;
  std::size_t Shift;
};

// Reduces |angle| = significand × 2^(exponent − 63), with exponent from −32 to the largest, to at
// most π/4.
template <std::size_t N>
TReduced<N> Reduce(Word significand, int exponent) noexcept {
  if (exponent < -1) {
    // Below one half the angle is its own reduction.
    TFraction<N> mantissa{};
    mantissa[0] = significand;
    return {0, false, mantissa, static_cast<std::size_t>(-(exponent + 1))};
  }
  // |angle| × 2/π, less the words of 2/π before the window, is product × 2^(exponent − 63 −
  // 64 × (skipped + Window)): the binary point lies 1 + exponent − 64 × skipped bits below the
  // product's top, at most 129. The words after the window cost less than 2^-1024 of a quarter
  // turn, which leaves more than a thousand bits after the point to hold the reduced angle.
  const std::size_t skipped = SkippedWords(exponent);
  std::array<Word, Window + 1> product{};
  Word carry = 0;
  for (std::size_t j = Window; j-- > 0;) {
    const TWide sum = TWide{significand} * TwoOverPiBits[skipped + j] + carry;
    product[j + 1] = static_cast<Word>(sum);
    carry = static_cast<Word>(sum >> 64);
  }
  product[0] = carry;
  const auto pointFromTop = static_cast<std::size_t>(exponent + 1) - 64 * skipped;
  // The two bits above the point give the quadrant; the rest of the whole number only adds
  // full turns.
  std::uint64_t quadrant = 0;
  if (pointFromTop >= 1) quadrant = ShiftLeft<1>(product, pointFromTop - 1)[0] >> 63;
  if (pointFromTop >= 2) quadrant |= (ShiftLeft<1>(product, pointFromTop - 2)[0] >> 62) & 2;
  constexpr std::size_t Available = Window + 1;
  std::array<Word, Available> fraction = ShiftLeft<Available>(product, pointFromTop);
  // From one half up the fraction counts back from the next quadrant.
  const bool negative = (fraction[0] >> 63) != 0;
  if (negative) {
    ++quadrant;
    bool borrow = true;
    for (std::size_t i = fraction.size(); i-- > 0;) {
      fraction[i] = ~fraction[i] + (borrow ? 1 : 0);
      borrow = borrow && fraction[i] == 0;
    }
  }
  // angle = fraction × π/2 = (normal × π/4) × 2^(1 − leading), normal in [1/2, 1).
  const std::size_t leading = LeadingZeros(fraction);
  const TFraction<N + 1> normal = ShiftLeft<N + 1>(fraction, leading);
  TFraction<N + 1> quarterPi{};
  for (std::size_t i = 0; i < N + 1; ++i) quarterPi[i] = QuarterPiBits[i];
  const TFraction<N + 1> scaled = Multiply(normal, quarterPi);
  const std::size_t lift = LeadingZeros(scaled);
  return {quadrant & 3, negative, ShiftLeft<N>(scaled, lift), leading + lift - 1};
}

// The result of one evaluation: the bits, or that a value lay too close to a rounding boundary.
struct TAttempt {
  bool Certain;
  TExtendedBits Bits;
};

// Rounds sign × value × 2^-shift, value a fraction of N words, to the format. The computed value
// is within a few hundred units of its last word of the true one; when that leaves the side of
// the halfway point in doubt (2^24 units, far beyond the error), the answer is not certain.
template <std::size_t N>
TAttempt Round(bool negative, TFraction<N> value, std::size_t shift) noexcept {
  const std::size_t lift = LeadingZeros(value);
  value = ShiftLeft<N>(value, lift);
  shift += lift;
  // The words below the 64 kept bits, less one half, as a signed number: near zero means near
  // the halfway point, negative means below it.
  TFraction<N - 1> rest{};
  for (std::size_t i = 1; i < N; ++i) rest[i - 1] = value[i];
  rest[0] ^= Word{1} << 63;
  const bool below = (rest[0] >> 63) != 0;
  constexpr Word Margin = Word{1} << 24;
  bool nearHalf = below ? rest[N - 2] >= ~Word{0} - Margin : rest[N - 2] <= Margin;
  for (std::size_t i = 0; i + 2 < N; ++i) nearHalf = nearHalf && rest[i] == (below ? ~Word{0} : 0);
  Word significand = value[0];
  // The value is significand × 2^(−64 − shift): an exponent of Bias − 1 − shift.
  int exponent = ExtendedDetail::Bias - 1 - static_cast<int>(shift);
  if (!below) {
    ++significand;
    if (significand == 0) {
      significand = Word{1} << 63;
      ++exponent;
    }
  }
  return {!nearHalf, ExtendedDetail::Signed(negative, exponent, significand)};
}

// Fills `result` and says whether every value in it is certain.
template <std::size_t N>
bool Evaluate(Word significand, int exponent, bool negativeAngle, TSinCosBits& result) noexcept {
  const TReduced<N> reduced = Reduce<N>(significand, exponent);
  // z = r², as a fraction; its lowest bits fall away below the words kept.
  const std::size_t shift = 2 * reduced.Shift;
  const TFraction<N> z = shift >= 64 * N
                             ? TFraction<N>{}
                             : ShiftRight(Multiply(reduced.Mantissa, reduced.Mantissa), shift);
  // sin r = r × (1 − tail), cos r = 1 − tail.
  const TFraction<N> sineFactor =
      Subtract(reduced.Mantissa, Multiply(reduced.Mantissa, SeriesTail<N, 3>(z)));
  const TFraction<N> cosineTail = SeriesTail<N, 2>(z);
  const TAttempt sine = Round(reduced.Negative, sineFactor, reduced.Shift);
  TAttempt cosine{true, {ExtendedDetail::Bias, Word{1} << 63}};
  if (!IsZero(cosineTail)) cosine = Round(false, Subtract(TFraction<N>{}, cosineTail), 0);
  // The quarter turns swap the two and set their signs; a negative angle turns the sine's.
  const auto flip = [](TExtendedBits bits) {
    return TExtendedBits{static_cast<std::uint16_t>(bits.SignAndExponent ^ 0x8000),
                         bits.Significand};
  };
  TExtendedBits sin = sine.Bits;
  TExtendedBits cos = cosine.Bits;
  switch (reduced.Quadrant) {
    case 0:
      break;
    case 1:
      sin = cosine.Bits;
      cos = flip(sine.Bits);
      break;
    case 2:
      sin = flip(sine.Bits);
      cos = flip(cosine.Bits);
      break;
    default:
      sin = flip(cosine.Bits);
      cos = sine.Bits;
      break;
  }
  result = {negativeAngle ? flip(sin) : sin, cos};
  return sine.Certain && cosine.Certain;
}

}  // namespace

namespace {

// The answers that need no series, as the x87's own sine and cosine give them: NaN for a NaN
// (quiet, its payload kept), the default NaN of an invalid operation for an infinity and for an
// encoding the x87 refuses; and for angles so small that the sine rounds to the angle and the
// cosine to 1, those.
std::optional<TSinCosBits> Settled(TExtendedBits angle) noexcept {
  const TExtended value = TExtended::FromBits(angle);
  if (value.IsUnsupported() || value.IsInfinite()) {
    return TSinCosBits{ExtendedDetail::DefaultNaN, ExtendedDetail::DefaultNaN};
  }
  if (value.IsNaN()) {
    const TExtendedBits quiet{angle.SignAndExponent, angle.Significand | ExtendedDetail::Quiet};
    return TSinCosBits{quiet, quiet};
  }
  int field = angle.SignAndExponent & ExtendedDetail::MaxExponent;
  if (field == 0 && (angle.Significand & ExtendedDetail::Lead) != 0) {
    // A pseudo-denormal: the normal number of its value.
    field = 1;
    angle.SignAndExponent |= 1;
  }
  const int exponent = field - ExtendedDetail::Bias;
  // Below 2^-32, sin x = x − x³/6 lies within a quarter of a unit of x, and cos x = 1 − x²/2
  // within a quarter of a unit of 1 (zeros and denormals included): both round to those.
  if (exponent < -32 || angle.Significand == 0) {
    return TSinCosBits{angle, {ExtendedDetail::Bias, Word{1} << 63}};
  }
  return std::nullopt;
}

// The unbiased exponent of an angle that Settled leaves to the series.
int ExponentOf(TExtendedBits angle) noexcept {
  return (angle.SignAndExponent & ExtendedDetail::MaxExponent) - ExtendedDetail::Bias;
}

template <std::size_t N>
std::optional<TSinCosBits> EvaluateAngle(TExtendedBits angle) noexcept {
  const int exponent = ExponentOf(angle);
  const bool negative = (angle.SignAndExponent >> 15) != 0;
  TSinCosBits result{};
  if (!Evaluate<N>(angle.Significand, exponent, negative, result)) return std::nullopt;
  return result;
}

}  // namespace

TSinCosBits SinCosBits(TExtendedBits angle) noexcept {
  if (const std::optional<TSinCosBits> settled = Settled(angle)) return *settled;
  if (const auto narrow = EvaluateAngle<2>(angle)) return *narrow;
  if (const auto wide = EvaluateAngle<4>(angle)) return *wide;
  // Eight words leave hundreds of bits beyond the closest approaches to a multiple of π/2 found
  // at any exponent (reduced angles of some 2^-71); the answer is taken as it comes.
  const int exponent = ExponentOf(angle);
  TSinCosBits result{};
  Evaluate<MaxWords>(angle.Significand, exponent, (angle.SignAndExponent >> 15) != 0, result);
  return result;
}

namespace SinCosDetail {

std::span<const std::uint64_t> TwoOverPiWords() noexcept {
  return TwoOverPiBits;
}

std::optional<TSinCosBits> SinCosBitsAt(TExtendedBits angle, std::size_t words) noexcept {
  if (const std::optional<TSinCosBits> settled = Settled(angle)) return settled;
  switch (words) {
    case 2:
      return EvaluateAngle<2>(angle);
    case 4:
      return EvaluateAngle<4>(angle);
    default:
      return EvaluateAngle<MaxWords>(angle);
  }
}

}  // namespace SinCosDetail

}  // namespace Math
