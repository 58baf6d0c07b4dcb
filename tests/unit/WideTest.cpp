// The two-word 128-bit integer held to the compiler's own, operation by operation, on operands
// that reach every word boundary: single words, carries and borrows across the middle, divisors
// of one word (the fast path of the software type) and of two, and shifts of every count.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "Math/Wide.h"

#if defined(VANTRELLE_NO_INT128)
// Runs each operation on both TWideWords and the compiler's 128-bit integer and compares the
// results. Words and Native carry values between the two forms, and Operands feeds both tests the
// same seeded list. The tests compile only where the compiler has such an integer, while this
// assertion also covers builds without one.
static_assert(std::is_same_v<Math::TWide, Math::TWideWords>,
              "the build asked for the software type without the compiler's 128-bit integer");
#endif

#if defined(__SIZEOF_INT128__)

namespace {

using Math::TWideWords;
__extension__ typedef unsigned __int128 TNative;

TWideWords Words(TNative value) {
  return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
}

// Widening before the shift matters, since shifting a 64-bit value by 64 is undefined.
TNative Native(TWideWords value) {
  return (TNative{value.High()} << 64) | value.Low();
}

// The first 16 values are the hand-picked edges, a count the arithmetic test relies on; 3000
// random ones follow.
std::vector<TNative> Operands() {
  const std::uint64_t all = ~std::uint64_t{0};
  std::vector<TNative> values{0,
                              1,
                              2,
                              3,
                              0xffffffff,
                              0x100000000,
                              all,
                              TNative{1} << 64,
                              (TNative{1} << 64) + 1,
                              (TNative{all} << 64) | all,
                              TNative{all} << 64,
                              TNative{1} << 127,
                              (TNative{1} << 127) - 1,
                              TNative{0x8000000000000000},
                              TNative{0x8000000000000001},
                              (TNative{0x7fffffff} << 64) | 0x80000000ffffffff};
  std::mt19937_64 random(128);
  for (int i = 0; i < 3000; ++i) {
    // The random shift of 0 to 63 varies the bit length; plain draws would rarely be short.
    const std::uint64_t high = random() >> (random() % 64);
    const std::uint64_t low = random() >> (random() % 64);
    // Small high words (often zero) as well as any.
    values.push_back((TNative{i % 3 == 0 ? 0 : (i % 3 == 1 ? high % 5 : high)} << 64) | low);
  }
  return values;
}

TEST(WideWords, ArithmeticIsTheCompilersModuloTwoToThe128) {
  const std::vector<TNative> values = Operands();
  int mismatches = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each of the 16 edge values meets all 3016 operands, the random ones every 37th, or 82 each.
    for (std::size_t j = 0; j < values.size(); j += (i < 16 ? 1 : 37)) {
      const TNative a = values[i];
      const TNative b = values[j];
      const TWideWords x = Words(a);
      const TWideWords y = Words(b);
      bool same = Native(x + y) == a + b && Native(x - y) == a - b && Native(x * y) == a * b &&
                  (x < y) == (a < b) && (x == y) == (a == b) && (x >= y) == (a >= b) &&
                  Native(x | y) == (a | b) && Native(x & y) == (a & b);
      // Division by zero is undefined for the native type, so those pairs skip it.
      if (b != 0) same = same && Native(x / y) == a / b && Native(x % y) == a % b;
      // Every mismatch is counted, but only the first five are printed.
      if (!same && mismatches++ < 5) {
        ADD_FAILURE() << std::hex << static_cast<std::uint64_t>(a >> 64) << ":"
                      << static_cast<std::uint64_t>(a) << " with "
                      << static_cast<std::uint64_t>(b >> 64) << ":"
                      << static_cast<std::uint64_t>(b);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(WideWords, ShiftsProductsAndConversionsAreTheCompilers) {
  std::mt19937_64 random(64);
  for (const TNative a : Operands()) {
    const TWideWords x = Words(a);
    // Counts stop at 127 because a native shift by 128 is undefined.
    for (const int shift : {0, 1, 31, 32, 33, 63, 64, 65, 96, 127}) {
      ASSERT_EQ(Native(x << shift), a << shift) << shift;
      ASSERT_EQ(Native(x >> shift), a >> shift) << shift;
    }
    ASSERT_EQ(Native(~x), ~a);
    ASSERT_EQ(static_cast<double>(x), static_cast<double>(a));
    // Halved first because 2^128 - 1 rounds up to 2^128 as a double, too large to convert back;
    // half of it rounds to 2^127, which fits.
    const double estimate = static_cast<double>(a >> 1);
    ASSERT_EQ(Native(TWideWords(estimate)), static_cast<TNative>(estimate));
    const std::uint64_t p = random() >> (random() % 64);
    const std::uint64_t q = random();
    ASSERT_EQ(Native(TWideWords::Product(p, q)), TNative{p} * q);
  }
}

}  // namespace

#endif
