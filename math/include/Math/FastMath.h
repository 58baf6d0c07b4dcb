// Double-precision sine and cosine with a proven error bound, and a truncation that answers only
// when the bound makes its answer certain. Together they let a caller decide most conversions of
// an extended-precision sum to an integer from a cheap double computation, and hand the rest to
// the exact path of RealMath.h: FastSinCos is never a result of its own, only a witness.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


// The proof below and the rounding by a shift of 1.5 × 2^52 hold for double operations rounded
// to double, as SSE2 does them on x86-64; with the x87's wider evaluation both would fail.
static_assert(FLT_EVAL_METHOD == 0, "FastMath needs double arithmetic done in double precision");

namespace Math {

/// Added to a double of magnitude below 2^51 and taken away again, rounds it to the nearest
/// integer in the default rounding mode.
inline constexpr double RoundingShift = 0x1.8p52;

/// Sine and cosine of one double angle, each within FastSinCosError of the true value.
struct TFastSinCos {
  double Sin;
  double Cos;
};

/// FastSinCos is defined for angles of at most this magnitude (about 10,400 turns).
inline constexpr double FastSinCosLimit = 0x1p16;

/// The most by which either value of FastSinCos differs from the true sine or cosine of its
/// (double) argument, for any argument within FastSinCosLimit: 32 units of 2^-53.
inline constexpr double FastSinCosError = 0x1p-48;

namespace FastMathDetail {

/// The reduction and both polynomials of FastSinCos, written once for any type with double
/// arithmetic lane by lane (double itself, or two lanes of SSE2), so that every lane goes
/// through the same operations in the same order.
template <typename TValue>
struct TSinCosParts {
  TValue Shifted;  // angle × 2/π + 1.5 × 2^52: its pattern's low bits are the quadrant
  TValue Sine;     // of the reduced angle
  TValue Cosine;
};

template <typename TValue>
inline TSinCosParts<TValue> SinCosParts(TValue angle) noexcept {
  const TValue twoOverPi(0x1.45f306dc9c883p-1);
  const TValue halfPi1(0x1.921fb5444p+0);
  const TValue halfPi2(0x1.68c234c4cp-39);
  const TValue halfPi3(0x1.98a2e03707345p-77);
  const TValue shift(RoundingShift);
  const auto c = [](double value) { return TValue(value); };
  // Adding and taking away 1.5 × 2^52 rounds to the nearest integer (the current mode, to
  // nearest) in two additions, shorter than a conversion to an integer and back; the integer's
  // low bits, which pick the quadrant, are the low bits of the sum's pattern.
  const TValue shifted = angle * twoOverPi + shift;
  const TValue k = shifted - shift;
  const TValue r = ((angle - k * halfPi1) - k * halfPi2) - k * halfPi3;
  const TValue z = r * r;
  const TValue z2 = z * z;
  const TValue z4 = z2 * z2;
  // 1/n! for the sine's odd n (3 to 15) and the cosine's even n (2 to 16), with their signs.
  const TValue sinePart = ((c(1.0) + z * c(-0x1.5555555555555p-3)) +
                           z2 * (c(0x1.1111111111111p-7) + z * c(-0x1.a01a01a01a01ap-13))) +
                          z4 * ((c(0x1.71de3a556c734p-19) + z * c(-0x1.ae64567f544e4p-26)) +
                                z2 * (c(0x1.6124613a86d09p-33) + z * c(-0x1.ae7f3e733b81fp-41)));
  const TValue cosine = (((c(1.0) + z * c(-0x1p-1)) +
                          z2 * (c(0x1.5555555555555p-5) + z * c(-0x1.6c16c16c16c17p-10))) +
                         z4 * ((c(0x1.a01a01a01a01ap-16) + z * c(-0x1.27e4fb7789f5cp-22)) +
                               z2 * (c(0x1.1eed8eff8d898p-29) + z * c(-0x1.93974a8c07c9dp-37)))) +
                        (z4 * z4) * c(0x1.ae7f3e733b81fp-45);
  return {shifted, r * sinePart, cosine};
}

#if defined(__SSE2__)
/// Two doubles in the lanes of an SSE2 register, with the arithmetic SinCosParts needs.
struct TDoublePair {
  __m128d Lanes;
  explicit TDoublePair(double both) noexcept : Lanes(_mm_set1_pd(both)) {}
  explicit TDoublePair(__m128d lanes) noexcept : Lanes(lanes) {}
  friend TDoublePair operator+(TDoublePair a, TDoublePair b) noexcept {
    return TDoublePair(_mm_add_pd(a.Lanes, b.Lanes));
  }
  friend TDoublePair operator-(TDoublePair a, TDoublePair b) noexcept {
    return TDoublePair(_mm_sub_pd(a.Lanes, b.Lanes));
  }
  friend TDoublePair operator*(TDoublePair a, TDoublePair b) noexcept {
    return TDoublePair(_mm_mul_pd(a.Lanes, b.Lanes));
  }
};
#endif

}  // namespace FastMathDetail

/// Sine and cosine in double arithmetic alone (no library call, no x87), for |angle| <=
/// FastSinCosLimit; any other argument, NaN included, gives an unspecified pair.
///
/// Why the error stays below FastSinCosError (u = 2^-53, each operation rounds by at most u
/// relative, half a unit absolute):
/// - Reduction. k is the integer nearest to angle × 2/π; with |angle| <= 2^16 that is |k| <
///   2^16, and the remainder a − kπ/2 is at most π/4 + 2^-35 < R = 0.78541. π/2 is split into
///   HalfPi1 and HalfPi2 of 37 significant bits each, so k × HalfPi1 and k × HalfPi2 are exact,
///   and HalfPi3, a double, which leaves π/2 short by less than 2^-130. The three subtractions
///   act on values below 1, so each loses at most 2^-54, and k × HalfPi3 (below 2^-60) at most
///   2^-113: the reduced r is within 2^-52 (2u) of the exact remainder, and |r| < R.
/// - Polynomials. Taylor series to x^15 for the sine and x^16 for the cosine: on |r| < R their
///   remainders are below R^17/17! < 0.5u and R^18/18! < 0.1u. The coefficients 1/n! rounded
///   to doubles add at most u × (cosh R − 1 + sinh R − R) < 0.5u.
/// - Evaluation. Both polynomials in z = r² are evaluated by Estrin's scheme, in pairs
///   (a + b z), then pairs of pairs with z², z⁴ and z⁸, which shortens the chain of dependent
///   operations to a third of Horner's rule. Each rounding scales a whole subexpression by
///   (1 + δ), so the result is Σ a_i z^i (1 + θ_i), where θ_i gathers the roundings on the path
///   of term i, at most K of them: the error is at most γ(K) × Σ|a_i|z^i, γ(K) = Ku/(1 − Ku)
///   (Higham, Accuracy and Stability of Numerical Algorithms, ch. 3). A power counts with all
///   the roundings it holds: z² one, z⁴ three, z⁸ seven. The longest path of the cosine, degree
///   8, is that of its z⁷ term, K = 11, which gives γ(11) × cosh R < 14.6u, and the rounding of
///   z itself (0.62u, times a slope below 0.56) adds < 0.4u. The sine is r × P(z), P of degree
///   7 with K = 10: R × γ(10) × sinh R / R < 8.7u, the last product < 0.8u, the rounding of z
///   < 0.1u.
/// - In all, with the 2u of the reduction (both functions have slopes of at most 1): cosine <
///   2 + 0.1 + 0.5 + 14.6 + 0.4 < 17.6u, sine < 2 + 0.5 + 0.5 + 8.7 + 0.8 + 0.1 < 12.6u, both
///   well below 32u = 2^-48. Swapping and negating by quadrant is exact. A compiler that fuses a
///   product and a sum into one operation only removes roundings.
/// The tests check the bound against the extended-precision SinCos on random and on critical
/// angles.
inline TFastSinCos FastSinCos(double angle) noexcept {
  const auto [shifted, sine, cosine] = FastMathDetail::SinCosParts(angle);
  const auto quadrant = std::bit_cast<std::uint64_t>(shifted);
  // The quadrant picks which value is the sine and the signs of both. It is as good as random
  // from one angle to the next, so it selects by masks instead of branches that would mostly
  // be mispredicted; the masks are ready long before the polynomials, which end the chain.
  const std::uint64_t odd = std::uint64_t{0} - (quadrant & 1);
  const std::uint64_t sineSign = (quadrant & 2) << 62;
  const std::uint64_t cosineSign = ((quadrant + 1) & 2) << 62;
#if defined(__SSE2__)
  const __m128d swap = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(odd)));
  const __m128d sineValue = _mm_set_sd(sine);
  const __m128d cosineValue = _mm_set_sd(cosine);
  const __m128d newSine =
      _mm_xor_pd(_mm_or_pd(_mm_andnot_pd(swap, sineValue), _mm_and_pd(swap, cosineValue)),
                 _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(sineSign))));
  const __m128d newCosine =
      _mm_xor_pd(_mm_or_pd(_mm_andnot_pd(swap, cosineValue), _mm_and_pd(swap, sineValue)),
                 _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(cosineSign))));
  return {_mm_cvtsd_f64(newSine), _mm_cvtsd_f64(newCosine)};
#else
  const auto sineBits = std::bit_cast<std::uint64_t>(sine);
  const auto cosineBits = std::bit_cast<std::uint64_t>(cosine);
  return {std::bit_cast<double>(((sineBits & ~odd) | (cosineBits & odd)) ^ sineSign),
          std::bit_cast<double>(((cosineBits & ~odd) | (sineBits & odd)) ^ cosineSign)};
#endif
}

#if defined(__SSE2__)
/// FastSinCos of two angles at once, in the two lanes of SSE2 registers: each lane goes through
/// the very operations of FastSinCos in the same order (SinCosParts, and the same masks), so
/// each result is FastSinCos's, bit for bit. For a table of many angles, where it takes about half
/// the time of two calls.
inline void FastSinCos2(double angle0, double angle1, TFastSinCos& turn0,
                        TFastSinCos& turn1) noexcept {
  const auto parts =
      FastMathDetail::SinCosParts(FastMathDetail::TDoublePair(_mm_set_pd(angle1, angle0)));
  const __m128d shifted = parts.Shifted.Lanes;
  const __m128d sine = parts.Sine.Lanes;
  const __m128d cosine = parts.Cosine.Lanes;
  const __m128i quadrant = _mm_castpd_si128(shifted);
  const __m128i one = _mm_set1_epi64x(1);
  const __m128i two = _mm_set1_epi64x(2);
  const __m128d swap =
      _mm_castsi128_pd(_mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(quadrant, one)));
  const __m128d sineSign = _mm_castsi128_pd(_mm_slli_epi64(_mm_and_si128(quadrant, two), 62));
  const __m128d cosineSign =
      _mm_castsi128_pd(_mm_slli_epi64(_mm_and_si128(_mm_add_epi64(quadrant, one), two), 62));
  const __m128d newSine =
      _mm_xor_pd(_mm_or_pd(_mm_andnot_pd(swap, sine), _mm_and_pd(swap, cosine)), sineSign);
  const __m128d newCosine =
      _mm_xor_pd(_mm_or_pd(_mm_andnot_pd(swap, cosine), _mm_and_pd(swap, sine)), cosineSign);
  turn0 = TFastSinCos{_mm_cvtsd_f64(newSine), _mm_cvtsd_f64(newCosine)};
  turn1 = TFastSinCos{_mm_cvtsd_f64(_mm_unpackhi_pd(newSine, newSine)),
                      _mm_cvtsd_f64(_mm_unpackhi_pd(newCosine, newCosine))};
}
#else
/// FastSinCos of two angles; without SSE2, two calls.
inline void FastSinCos2(double angle0, double angle1, TFastSinCos& turn0,
                        TFastSinCos& turn1) noexcept {
  turn0 = FastSinCos(angle0);
  turn1 = FastSinCos(angle1);
}
#endif

/// The truncation toward zero of every real number within `bound` of `value`, when they all
/// truncate to the same integer; std::nullopt when they may not (an integer lies within the
/// bound), or when |value| is not below 2^30, or for NaN. The answer is then certain for the
/// unknown exact value that `value` approximates to within `bound`.
inline std::optional<std::int32_t> CertainTrunc(double value, double bound) noexcept {
  const bool inRange = std::fabs(value) < 0x1p30;
  const auto whole = static_cast<std::int32_t>(inRange ? value : 0.0);
  // The nearest integer, by the same two additions as in FastSinCos, and the distance to it,
  // exact since both lie within a factor of two of each other. When it is farther than the
  // bound, so is every integer. The tests are taken together, without branches between
  // them; out of range (NaN included) fails the first.
  const double nearest = (value + RoundingShift) - RoundingShift;
  if (inRange & (std::fabs(value - nearest) > bound)) return whole;
  return std::nullopt;
}

/// The truncations of the two coordinates of a point.
struct TWholePair {
  std::int32_t X;
  std::int32_t Y;
  friend constexpr bool operator==(TWholePair, TWholePair) = default;
};

/// Both truncations of a point's coordinates, each as CertainTrunc gives it, when both are
/// certain; std::nullopt when either is not. One test for the pair, which is what a caller
/// that falls back on an exact path for the whole point needs.
inline std::optional<TWholePair> CertainTrunc(double x, double boundX, double y,
                                          double boundY) noexcept {
  const bool inRange = (std::fabs(x) < 0x1p30) & (std::fabs(y) < 0x1p30);
  const auto wholeX = static_cast<std::int32_t>(inRange ? x : 0.0);
  const auto wholeY = static_cast<std::int32_t>(inRange ? y : 0.0);
  const double nearestX = (x + RoundingShift) - RoundingShift;
  const double nearestY = (y + RoundingShift) - RoundingShift;
  if (inRange & (std::fabs(x - nearestX) > boundX) & (std::fabs(y - nearestY) > boundY)) {
    return TWholePair{wholeX, wholeY};
  }
  return std::nullopt;
}

}  // namespace Math
