// The software 80-bit type held to the x87 itself, bit for bit: every operation on a table of
// edge cases (ties, denormals, overflow and underflow, exact integers, NaNs, signed zeros, and
// the encodings no operation makes: pseudo-denormals, unnormals, pseudo-NaNs and
// pseudo-infinities) taken in every pair, and on millions of random operands per operation, drawn
// so that exponents lie close enough for cancellations and ties to happen often. Only on x86, the
// one processor with the hardware to compare against.
#if defined(__x86_64__) || defined(__i386__)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Math/Extended.h"

namespace {

using Math::TExtended;
using Math::TExtendedBits;
using Hard = long double;

constexpr std::uint64_t Lead = std::uint64_t{1} << 63;
constexpr std::uint64_t Quiet = Lead >> 1;
constexpr int RandomOperands = 2'000'000;

Hard ToHard(TExtendedBits bits) {
  Hard value = 0;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.SignAndExponent,
              sizeof bits.SignAndExponent);
  return value;
}

TExtendedBits BitsOf(Hard value) {
  TExtendedBits bits{};
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof bits.SignAndExponent);
  return bits;
}

std::string Hex(TExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.SignAndExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// Values where an operation changes behaviour, each with both signs.
std::vector<TExtendedBits> EdgeValues() {
  const std::vector<TExtendedBits> magnitudes{
      {0x0000, 0},                       // zero
      {0x0000, 1},                       // the smallest denormal
      {0x0000, 0x0000000100000000},      // a denormal with a short significand
      {0x0000, Lead - 1},                // the largest denormal
      {0x0001, Lead},                    // the smallest normal
      {0x0001, Lead | 1},                //
      {0x3fbf, Lead},                    // 2^-64
      {0x3ffe, Lead},                    // 0.5
      {0x3ffe, ~std::uint64_t{0}},       // 1 − 2^-65
      {0x3fff, Lead},                    // 1
      {0x3fff, Lead | 1},                // 1 + 2^-63
      {0x3fff, Lead | (Lead >> 1)},      // 1.5
      {0x4000, Lead | (Lead >> 2)},      // 2.5
      {0x4000, Lead | (Lead >> 1)},      // 3
      {0x3ffd, 0xaaaaaaaaaaaaaaab},      // about 1/3
      {0x403d, ~std::uint64_t{0}},       // 2^63 − 1/2
      {0x403e, Lead},                    // 2^63
      {0x403e, Lead | 1},                // 2^63 + 1
      {0x401d, ~std::uint64_t{0}},       // just below 2^31
      {0x401e, Lead},                    // 2^31
      {0x43fe, 0xfffffffffffff800},      // the largest double
      {0x43fe, ~std::uint64_t{0}},       // above it, rounding to infinity as a double
      {0x3c00, Lead},                    // the smallest normal double
      {0x3bcd, Lead},                    // the smallest double denormal
      {0x3bcc, Lead},                    // half of it
      {0x3bcc, Lead | 1},                // just above half of it
      {0x7ffe, ~std::uint64_t{0}},       // the largest finite value
      {0x7ffe, Lead},                    //
      {0x7fff, Lead},                    // infinity
      {0x7fff, Lead | (Lead >> 1)},      // the quiet NaN of the x87's invalid operations
      {0x7fff, Lead | (Lead >> 1) | 5},  // a quiet NaN with a payload
      {0x7fff, Lead | 7},                // a signalling NaN
      {0x7fff, Lead | 3},                // another, with a smaller payload
      {0x0000, Lead},                    // a pseudo-denormal: the smallest normal's value
      {0x0000, 0xb71459c61c830dcf},      // another, and its normal twin
      {0x0001, 0xb71459c61c830dcf},      //
      {0x0000, ~std::uint64_t{0}},       // the largest pseudo-denormal
      {0x3fff, Lead >> 1},               // an unnormal
      {0x0001, 1},                       // an unnormal of the smallest exponent
      {0x4000, 0},                       // an unnormal zero
      {0x7fff, 0},                       // a pseudo-infinity
      {0x7fff, 5},                       // pseudo-NaNs
      {0x7fff, Quiet | 1}};
  std::vector<TExtendedBits> values;
  for (const TExtendedBits magnitude : magnitudes) {
    values.push_back(magnitude);
    values.push_back(
        {static_cast<std::uint16_t>(magnitude.SignAndExponent | 0x8000), magnitude.Significand});
  }
  return values;
}

// Random operands: any exponent, exponents near 1, denormals, pseudo-denormals and unnormals,
// and significands with few bits set so that sums and products are often exact or exact ties;
// a pair's second operand often lies within a few dozen binades of the first.
class TOperands {
 public:
  explicit TOperands(std::uint64_t seed) : FRandom(seed), FEdges(EdgeValues()) {}

  TExtendedBits Next() { return Near(Any()); }

  TExtendedBits Any() {
    const std::uint64_t kind = FRandom() % 18;
    const auto sign = static_cast<std::uint16_t>(FRandom() & 0x8000);
    std::uint64_t significand = FRandom() | Lead;
    if (kind < 4) significand &= ~std::uint64_t{0} << (FRandom() % 64);
    if (kind == 15) return FEdges[static_cast<std::size_t>(FRandom() % FEdges.size())];
    if (kind == 14) return {sign, significand >> (1 + FRandom() % 63)};
    if (kind == 16) return {sign, significand};  // a pseudo-denormal
    if (kind == 17) {
      // An unnormal, a pseudo-NaN or a pseudo-infinity.
      return {static_cast<std::uint16_t>(sign | (1 + FRandom() % 0x7fff)),
              FRandom() % 8 == 0 ? 0 : significand >> (1 + FRandom() % 63)};
    }
    const auto exponent = kind < 9 ? 0x3fff - 80 + FRandom() % 160 : 1 + FRandom() % 0x7ffe;
    return {static_cast<std::uint16_t>(sign | exponent), significand};
  }

  TExtendedBits Near(TExtendedBits first) {
    TExtendedBits second = Any();
    const int field = first.SignAndExponent & 0x7fff;
    if (FRandom() % 2 == 0 && field > 100 && field < 0x7fff - 100) {
      const auto exponent = static_cast<std::uint64_t>(field) - 70 + FRandom() % 141;
      second.SignAndExponent =
          static_cast<std::uint16_t>((second.SignAndExponent & 0x8000) | exponent);
      if ((second.Significand & Lead) == 0) second.Significand |= Lead;
    }
    return second;
  }

  std::uint64_t Word() { return FRandom(); }

 private:
  std::mt19937_64 FRandom;
  std::vector<TExtendedBits> FEdges;
};

// Counts the operands on which the two disagree and shows the first few.
class TMismatches {
 public:
  explicit TMismatches(std::string operation) : FOperation(std::move(operation)) {}
  void Check(bool same, const std::function<std::string()>& describe) {
    ++FTried;
    if (same) return;
    if (FCount++ < 5) ADD_FAILURE() << FOperation << ": " << describe();
  }
  ~TMismatches() {
    EXPECT_EQ(FCount, 0) << FOperation << " differs from the hardware on " << FCount << " of "
                         << FTried;
  }

 private:
  std::string FOperation;
  long FCount = 0;
  long FTried = 0;
};

struct TBinary {
  const char* Name;
  TExtended (*Soft)(TExtended, TExtended);
  Hard (*Hardware)(Hard, Hard);
  int Operands;
};

const TBinary Binaries[] = {
    {"+", [](TExtended a, TExtended b) { return a + b; }, [](Hard a, Hard b) { return a + b; },
     RandomOperands},
    {"-", [](TExtended a, TExtended b) { return a - b; }, [](Hard a, Hard b) { return a - b; },
     RandomOperands},
    {"*", [](TExtended a, TExtended b) { return a * b; }, [](Hard a, Hard b) { return a * b; },
     RandomOperands},
    {"/", [](TExtended a, TExtended b) { return a / b; }, [](Hard a, Hard b) { return a / b; },
     RandomOperands},
    // The remainder's long division runs as long as the exponents lie apart: fewer operands.
    {"fmod", [](TExtended a, TExtended b) { return a.Fmod(b); },
     [](Hard a, Hard b) { return std::fmod(a, b); }, RandomOperands / 10},
};

void CheckBinary(const TBinary& operation, TExtendedBits a, TExtendedBits b, TMismatches& seen) {
  const TExtendedBits soft = operation.Soft(TExtended::FromBits(a), TExtended::FromBits(b)).Bits();
  const TExtendedBits hard = BitsOf(operation.Hardware(ToHard(a), ToHard(b)));
  seen.Check(soft == hard, [&] {
    return Hex(a) + " " + operation.Name + " " + Hex(b) + ": " + Hex(soft) + ", hardware " +
           Hex(hard);
  });
}

TEST(ExtendedHardware, ArithmeticIsTheHardwaresOnEdgeCasesAndRandomOperands) {
  const std::vector<TExtendedBits> edges = EdgeValues();
  for (const TBinary& operation : Binaries) {
    TMismatches seen(operation.Name);
    for (const TExtendedBits a : edges) {
      for (const TExtendedBits b : edges) CheckBinary(operation, a, b, seen);
    }
    TOperands operands(20261224);
    for (int i = 0; i < operation.Operands; ++i) {
      const TExtendedBits a = operands.Any();
      CheckBinary(operation, a, operands.Near(a), seen);
    }
  }
}

TEST(ExtendedHardware, ComparisonsAreTheHardwares) {
  const std::vector<TExtendedBits> edges = EdgeValues();
  TMismatches seen("comparison");
  const auto check = [&](TExtendedBits a, TExtendedBits b) {
    const TExtended x = TExtended::FromBits(a);
    const TExtended y = TExtended::FromBits(b);
    const Hard p = ToHard(a);
    const Hard q = ToHard(b);
    const int soft = (x < y) | (x <= y) << 1 | (x == y) << 2 | (x >= y) << 3 | (x > y) << 4;
    const int hard = (p < q) | (p <= q) << 1 | (p == q) << 2 | (p >= q) << 3 | (p > q) << 4;
    seen.Check(soft == hard, [&] { return Hex(a) + " against " + Hex(b); });
  };
  for (const TExtendedBits a : edges) {
    for (const TExtendedBits b : edges) check(a, b);
  }
  TOperands operands(11);
  for (int i = 0; i < RandomOperands; ++i) {
    const TExtendedBits a = operands.Any();
    // Equal values too, which random pairs would almost never give.
    check(a, i % 8 == 0 ? a : operands.Near(a));
  }
}

// The x87's own scaling instruction. The C libraries' ldexp is not the x87's at its edges:
// glibc's returns a pseudo-denormal scaled by 2^0 in its own encoding, and the Windows runtime's
// lets a signalling NaN through unquieted.
Hard Fscale(Hard value, int power) {
  const Hard scale = power;
  Hard result;
  asm("fscale" : "=t"(result) : "0"(value), "u"(scale));
  return result;
}

TEST(ExtendedHardware, OneOperandOperationsAreTheHardwares) {
  struct TUnary {
    const char* Name;
    TExtended (*Soft)(TExtended, int);
    Hard (*Hardware)(Hard, int);
  };
  const TUnary unaries[] = {
      {"sqrt", [](TExtended a, int) { return a.Sqrt(); }, [](Hard a, int) { return std::sqrt(a); }},
      {"nearbyint", [](TExtended a, int) { return a.RoundToInteger(); },
       [](Hard a, int) { return std::nearbyint(a); }},
      {"scale", [](TExtended a, int power) { return a.Scale(power); }, Fscale},
      {"to double and back", [](TExtended a, int) { return TExtended(static_cast<double>(a)); },
       [](Hard a, int) { return static_cast<Hard>(static_cast<double>(a)); }},
      {"negation", [](TExtended a, int) { return -a; }, [](Hard a, int) { return -a; }},
      {"magnitude", [](TExtended a, int) { return a.Abs(); },
       [](Hard a, int) { return __builtin_fabsl(a); }},
  };
  const std::vector<TExtendedBits> edges = EdgeValues();
  for (const TUnary& operation : unaries) {
    TMismatches seen(operation.Name);
    TOperands operands(7);
    const auto check = [&](TExtendedBits a, int power) {
      const TExtendedBits soft = operation.Soft(TExtended::FromBits(a), power).Bits();
      const TExtendedBits hard = BitsOf(operation.Hardware(ToHard(a), power));
      seen.Check(soft == hard, [&] {
        return Hex(a) + " (" + std::to_string(power) + "): " + Hex(soft) + ", hardware " +
               Hex(hard);
      });
    };
    for (const TExtendedBits a : edges) {
      for (const int power : {0, 1, -1, 64, -64, 16000, -16000, 40000, -40000}) check(a, power);
    }
    for (int i = 0; i < RandomOperands; ++i) {
      check(operands.Next(), static_cast<int>(operands.Word() % 33000) - 16500);
    }
  }
}

TEST(ExtendedHardware, ConversionsAreTheHardwares) {
  TOperands operands(5);
  const std::vector<TExtendedBits> edges = EdgeValues();
  {
    TMismatches seen("to a 64-bit integer, rounded and truncated");
    const auto check = [&](TExtendedBits a) {
      const TExtended soft = TExtended::FromBits(a);
      const Hard hard = ToHard(a);
      seen.Check(soft.RoundToInt64() == std::llrint(hard) &&
                     soft.TruncToInt64() == static_cast<long long>(hard),
                 [&] { return Hex(a); });
    };
    for (const TExtendedBits a : edges) check(a);
    for (int i = 0; i < RandomOperands; ++i) {
      TExtendedBits a = operands.Next();
      // Most integers of this range lie below 2^64.
      if (i % 2 == 0) {
        a.SignAndExponent = static_cast<std::uint16_t>((a.SignAndExponent & 0x8000) |
                                                       (0x3fff + operands.Word() % 66));
        a.Significand |= Lead;
      }
      check(a);
    }
  }
  {
    TMismatches seen("from double");
    std::vector<double> doubles{0.0, -0.0, 5e-324, -5e-324, 1.0, 0.1, 1e308, -1e-310};
    for (int i = 0; i < RandomOperands; ++i) {
      std::uint64_t pattern = operands.Word();
      // Exponent fields of all ones and all zeros, NaNs, infinities and denormals among them.
      if (i % 8 == 0) pattern |= std::uint64_t{0x7ff} << 52;
      if (i % 8 == 1) pattern &= ~(std::uint64_t{0x7ff} << 52);
      double value = 0;
      std::memcpy(&value, &pattern, sizeof value);
      doubles.push_back(value);
    }
    for (const double value : doubles) {
      const TExtendedBits soft = TExtended(value).Bits();
      const TExtendedBits hard = BitsOf(static_cast<Hard>(value));
      seen.Check(soft == hard, [&] {
        return std::to_string(value) + ": " + Hex(soft) + ", hardware " + Hex(hard);
      });
    }
  }
  {
    TMismatches seen("from integers");
    std::vector<std::int64_t> integers{0, 1, -1, INT64_MIN, INT64_MAX, INT32_MIN, INT32_MAX};
    for (int i = 0; i < RandomOperands; ++i) {
      integers.push_back(static_cast<std::int64_t>(operands.Word() >> (operands.Word() % 64)));
    }
    for (const std::int64_t value : integers) {
      const TExtendedBits soft = TExtended(value).Bits();
      const TExtendedBits hard = BitsOf(static_cast<Hard>(value));
      const TExtendedBits unsignedSoft = TExtended(static_cast<std::uint64_t>(value)).Bits();
      const TExtendedBits unsignedHard =
          BitsOf(static_cast<Hard>(static_cast<std::uint64_t>(value)));
      seen.Check(soft == hard && unsignedSoft == unsignedHard,
                 [&] { return std::to_string(value); });
    }
  }
}

}  // namespace

#endif
