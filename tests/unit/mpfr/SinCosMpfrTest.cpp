// The sine and cosine held to MPFR, a correctly rounded library of its own, at their edges:
// every exponent of the format up to the largest, the values nearest to multiples of π/2 (the
// hardest reductions, at small and at huge exponents), and the tiny angles where the series
// gives way to the angle itself. The table of 2/π is held to MPFR's digit for digit.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Math/RealMath.h"

namespace {

using Math::TExtendedBits;

constexpr int Bias = 16383;
constexpr std::uint64_t Lead = std::uint64_t{1} << 63;

std::string Hex(TExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.SignAndExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// An MPFR number, cleared when it goes.
class TMpfr {
 public:
  explicit TMpfr(mpfr_prec_t precision) { mpfr_init2(FValue, precision); }
  ~TMpfr() { mpfr_clear(FValue); }
  TMpfr(const TMpfr&) = delete;
  TMpfr& operator=(const TMpfr&) = delete;
  mpfr_ptr operator*() { return FValue; }

 private:
  mpfr_t FValue;
};

class TMpz {
 public:
  TMpz() { mpz_init(FValue); }
  ~TMpz() { mpz_clear(FValue); }
  TMpz(const TMpz&) = delete;
  TMpz& operator=(const TMpz&) = delete;
  mpz_ptr operator*() { return FValue; }

 private:
  mpz_t FValue;
};

void SetWord(mpz_ptr z, std::uint64_t word) {
  mpz_import(z, 1, 1, sizeof word, 0, 0, &word);
}

std::uint64_t Word(mpz_srcptr z) {
  std::uint64_t word = 0;
  std::size_t count = 0;
  mpz_export(&word, &count, 1, sizeof word, 0, 0, z);
  return word;
}

// The exact value of a finite encoding, a pseudo-denormal by its value.
void SetBits(mpfr_ptr x, TExtendedBits bits) {
  TMpz significand;
  SetWord(*significand, bits.Significand);
  const int field = bits.SignAndExponent & 0x7fff;
  mpfr_set_z_2exp(x, *significand, (field == 0 ? 1 : field) - Bias - 63, MPFR_RNDN);
  if ((bits.SignAndExponent & 0x8000) != 0) mpfr_neg(x, x, MPFR_RNDN);
}

// The encoding of a value of at most 64 significant bits, in the format's range.
TExtendedBits BitsOf(mpfr_srcptr x) {
  const auto sign = static_cast<std::uint16_t>(mpfr_signbit(x) ? 0x8000 : 0);
  if (mpfr_zero_p(x)) return {sign, 0};
  TMpz significand;
  mpfr_exp_t power = mpfr_get_z_2exp(*significand, x);
  mpz_abs(*significand, *significand);
  const auto size = static_cast<mpfr_exp_t>(mpz_sizeinbase(*significand, 2));
  if (size < 64) {
    mpz_mul_2exp(*significand, *significand, static_cast<mp_bitcnt_t>(64 - size));
    power -= 64 - size;
  } else if (size > 64) {
    mpz_fdiv_q_2exp(*significand, *significand, static_cast<mp_bitcnt_t>(size - 64));
    power += size - 64;
  }
  mpfr_exp_t field = power + 63 + Bias;
  std::uint64_t word = Word(*significand);
  if (field <= 0) {
    word >>= 1 - field;  // a denormal: exact, since only angles below 2^-16382 give one
    field = 0;
  }
  return {static_cast<std::uint16_t>(sign | field), word};
}

// The correctly rounded sine and cosine, from MPFR.
Math::TSinCosBits Reference(TExtendedBits angle) {
  TMpfr x(64);
  TMpfr sine(64);
  TMpfr cosine(64);
  SetBits(*x, angle);
  mpfr_sin_cos(*sine, *cosine, *x, MPFR_RNDN);
  return {BitsOf(*sine), BitsOf(*cosine)};
}

// Counts the angles where the library and MPFR differ and shows the first few.
class TMismatches {
 public:
  void Check(TExtendedBits angle) {
    ++FTried;
    const Math::TSinCosBits ours = Math::SinCosBits(angle);
    const Math::TSinCosBits reference = Reference(angle);
    if (ours.Sin == reference.Sin && ours.Cos == reference.Cos) return;
    if (FCount++ < 5) {
      ADD_FAILURE() << Hex(angle) << ": sin " << Hex(ours.Sin) << ", MPFR " << Hex(reference.Sin)
                    << "; cos " << Hex(ours.Cos) << ", MPFR " << Hex(reference.Cos);
    }
  }
  ~TMismatches() { EXPECT_EQ(FCount, 0) << "of " << FTried; }

 private:
  long FCount = 0;
  long FTried = 0;
};

TExtendedBits Angle(bool negative, int exponent, std::uint64_t significand) {
  return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + Bias)), significand};
}

TEST(SinCosMpfr, TheTableOfTwoOverPiIsMpfrs) {
  const std::span<const std::uint64_t> words = Math::SinCosDetail::TwoOverPiWords();
  const auto bits = static_cast<mpfr_prec_t>(64 * words.size());
  TMpfr value(bits + 64);
  mpfr_const_pi(*value, MPFR_RNDN);
  mpfr_ui_div(*value, 2, *value, MPFR_RNDN);
  mpfr_mul_2si(*value, *value, bits, MPFR_RNDN);
  TMpz whole;
  mpfr_get_z(*whole, *value, MPFR_RNDZ);
  std::vector<std::uint64_t> expected(words.size());
  std::size_t count = 0;
  mpz_export(expected.data(), &count, 1, sizeof(std::uint64_t), 0, 0, *whole);
  ASSERT_EQ(count, words.size());
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], expected[i]) << "word " << i;
}

TEST(SinCosMpfr, EveryExponentUpToTheLargest) {
  // Each exponent moves the window of 2/π that the reduction takes: every word of the table
  // and every offset of the window within a word is used by some exponent here.
  std::mt19937_64 random(16383);
  TMismatches seen;
  for (int exponent = -34; exponent <= 16383; ++exponent) {
    seen.Check(Angle(random() % 2 == 0, exponent, random() | Lead));
    if (exponent % 7 == 0) seen.Check(Angle(false, exponent, ~std::uint64_t{0}));
    if (exponent % 7 == 3) seen.Check(Angle(true, exponent, Lead));
  }
}

// The significand of 64 bits at 2^exponent whose multiple of 2/π lies nearest to a whole number
// of quarter turns, or near it: from the continued fraction of the fraction of 2^(exponent − 63)
// × 2/π, the largest convergent's denominator below 2^64, multiplied into [2^63, 2^64), and its
// neighbours.
std::vector<std::uint64_t> NearQuarterTurns(int exponent) {
  // The fraction α to 256 bits beyond the point, as the integer a = α × 2^256.
  const mpfr_prec_t precision = (exponent > 0 ? exponent : 0) + 512;
  TMpfr scaled(precision);
  mpfr_const_pi(*scaled, MPFR_RNDN);
  mpfr_ui_div(*scaled, 2, *scaled, MPFR_RNDN);
  mpfr_mul_2si(*scaled, *scaled, exponent - 63 + 256, MPFR_RNDN);
  TMpz a;
  TMpz modulus;
  mpfr_get_z(*a, *scaled, MPFR_RNDZ);
  mpz_set_ui(*modulus, 1);
  mpz_mul_2exp(*modulus, *modulus, 256);
  mpz_fdiv_r(*a, *a, *modulus);
  // Euclid on a / 2^256; the convergents' denominators q follow q(n) = t(n) q(n−1) + q(n−2).
  TMpz top;
  TMpz bottom;
  TMpz term;
  TMpz rest;
  TMpz previous;
  TMpz current;
  TMpz next;
  TMpz limit;
  mpz_set(*top, *modulus);
  mpz_set(*bottom, *a);
  mpz_set_ui(*previous, 0);
  mpz_set_ui(*current, 1);
  mpz_set_ui(*limit, 1);
  mpz_mul_2exp(*limit, *limit, 64);
  TMpz best;
  mpz_set_ui(*best, 1);
  while (mpz_sgn(*bottom) != 0) {
    mpz_fdiv_qr(*term, *rest, *top, *bottom);
    mpz_mul(*next, *term, *current);
    mpz_add(*next, *next, *previous);
    if (mpz_cmp(*next, *limit) >= 0) break;
    mpz_set(*best, *next);
    mpz_set(*previous, *current);
    mpz_set(*current, *next);
    mpz_set(*top, *bottom);
    mpz_set(*bottom, *rest);
  }
  const std::uint64_t q = Word(*best);
  const std::uint64_t multiple = q >= Lead ? q : q * ((Lead + q - 1) / q);
  std::vector<std::uint64_t> significands;
  for (std::uint64_t offset = 0; offset < 3; ++offset) {
    if (multiple >= Lead + offset) significands.push_back(multiple - offset);
    if (multiple + offset >= Lead) significands.push_back(multiple + offset);
  }
  return significands;
}

TEST(SinCosMpfr, ValuesNearestToMultiplesOfAQuarterTurn) {
  TMismatches seen;
  // The nearest values to kπ/2 for small k and for k of every size up to 2^64.
  std::mt19937_64 random(2);
  TMpfr halfPi(256);
  mpfr_const_pi(*halfPi, MPFR_RNDN);
  mpfr_div_2ui(*halfPi, *halfPi, 1, MPFR_RNDN);
  TMpfr multiple(64);
  for (int i = 1; i <= 3000; ++i) {
    const std::uint64_t k = i <= 2000 ? static_cast<std::uint64_t>(i) : random() >> (random() % 64);
    TMpz factor;
    SetWord(*factor, k);
    mpfr_mul_z(*multiple, *halfPi, *factor, MPFR_RNDN);
    const TExtendedBits nearest = BitsOf(*multiple);
    seen.Check(nearest);
    seen.Check({nearest.SignAndExponent, nearest.Significand + 1});
    seen.Check({nearest.SignAndExponent, nearest.Significand - 1});
    seen.Check({static_cast<std::uint16_t>(nearest.SignAndExponent | 0x8000), nearest.Significand});
  }
  // The hardest significands of exponents across the whole range.
  for (int exponent = 0; exponent <= 16383; exponent += exponent < 200 ? 1 : 61) {
    for (const std::uint64_t significand : NearQuarterTurns(exponent)) {
      seen.Check(Angle(false, exponent, significand));
      seen.Check(Angle(true, exponent, significand));
    }
  }
}

TEST(SinCosMpfr, TinyAngles) {
  // Around 2^-32, below which the sine is the angle and the cosine 1, down to the denormals and
  // the pseudo-denormals, which count by their value.
  TMismatches seen;
  std::mt19937_64 random(32);
  for (int exponent = -40; exponent <= -20; ++exponent) {
    for (const std::uint64_t significand : {Lead, Lead | 1, ~std::uint64_t{0}, random() | Lead}) {
      seen.Check(Angle(false, exponent, significand));
      seen.Check(Angle(true, exponent, significand));
    }
  }
  for (const TExtendedBits tiny : std::vector<TExtendedBits>{{0x0000, 1},
                                                             {0x8000, Lead - 1},
                                                             {0x0001, Lead},
                                                             {0x0000, Lead},
                                                             {0x8000, 0xb71459c61c830dcf},
                                                             {0x0000, ~std::uint64_t{0}},
                                                             {0x0000, 0},
                                                             {0x8000, 0}}) {
    seen.Check(tiny);
  }
}

}  // namespace
