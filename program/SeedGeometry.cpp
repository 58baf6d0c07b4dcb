#include "Program/SeedGeometry.h"

#include <array>
#include <cmath>

#include "Math/FastMath.h"
#include "Math/RealMath.h"
#include "Toolkit/RangeCheck.h"

namespace SeedGeometry {

using Math::Real;
using Math::RoundToDouble;
using Toolkit::Trunc;

namespace {

// What a seed's size and distance are in each style. They depend on the index alone, so the
// extended-precision square roots and quotients are worked out once for all seeds.
struct TSeedShape {
  std::int32_t Size;
  double Distance;
};

TSeedShape FixedShape(std::int32_t index) {
  return TSeedShape{SeedSize, RoundToDouble(Math::Sqrt(static_cast<Real>(index)) * SeedSize)};
}

TSeedShape IncreasingShape(std::int32_t index) {
  // The product is an integer one; only the quotient is real.
  const Real distance = static_cast<Real>(index * SeedSize) / 22;
  return TSeedShape{Trunc(SeedSize * (static_cast<Real>(index) / 500)), RoundToDouble(distance)};
}

constexpr std::size_t SeedCount = LastSeed - FirstSeed + 1;

struct TShapeTable {
  std::array<TSeedShape, SeedCount> Fixed;
  std::array<TSeedShape, SeedCount> Increasing;
};

TShapeTable MakeShapeTable() {
  TShapeTable shapes{};
  for (std::size_t n = 0; n < SeedCount; ++n) {
    const auto index = static_cast<std::int32_t>(n) + FirstSeed;
    shapes.Fixed[n] = FixedShape(index);
    shapes.Increasing[n] = IncreasingShape(index);
  }
  return shapes;
}

// Made when the program starts, before any drawing, so that a lookup needs no guard.
const TShapeTable ShapeTable = MakeShapeTable();

TSeedShape ShapeFor(TSeedStyle style, std::int32_t index) {
  if (index < FirstSeed || index > LastSeed) {
    return style == TSeedStyle::Fixed ? FixedShape(index) : IncreasingShape(index);
  }
  const auto n = static_cast<std::size_t>(index - FirstSeed);
  return style == TSeedStyle::Fixed ? ShapeTable.Fixed[n] : ShapeTable.Increasing[n];
}

// A seed's angle, i × θ at extended precision rounded to a double, as the draw command hands it
// to the seed plotter. An index below 2^11 times a double has at most 64 significant bits, so
// the extended product is exact, and the double product rounds the same exact value to a
// double once: the two are the same double, and the double one costs a fraction of the
// software type's.
double SeedAngle(std::int32_t index, double theta) {
  if (index > -2048 && index < 2048) return static_cast<double>(index) * theta;
  return RoundToDouble(static_cast<Real>(index) * static_cast<Real>(theta));
}

// The exact coordinate: cos (or sin) × distance + centre at extended precision, the sum
// truncated without rounding it to a double first.
std::int32_t ExactCoordinate(Real factor, Real distance, std::int32_t centre) {
  return Trunc(factor * distance + static_cast<Real>(centre));
}

// Inputs for which FastSinCos applies and the double sums stay far inside CertainTrunc's range.
// The tests are taken together, without branches between them.
bool FastPathApplies(double distance, double angle, Toolkit::TPoint centre) noexcept {
  constexpr double Reach = 0x1p20;
  constexpr std::int32_t WholeReach = 1 << 20;
  return (std::fabs(angle) <= Math::FastSinCosLimit) & (std::fabs(distance) <= Reach) &
         (centre.X >= -WholeReach) & (centre.X <= WholeReach) & (centre.Y >= -WholeReach) &
         (centre.Y <= WholeReach);
}

}  // namespace

double GoldenRatio() {
  return RoundToDouble((Math::Sqrt(Real{5}) + 1) / 2);
}

std::optional<double> AngleStep(std::int32_t rotation, double phi) {
  switch (static_cast<TRotation>(rotation)) {
    case TRotation::GoldenTurn:
      return RoundToDouble(2 * Math::Pi * static_cast<Real>(phi));
    case TRotation::Fib21Over34:
      return 3.8807909250226857;  // nearest double to 2π × 21/34
    case TRotation::Fib34Over55:
      return 3.8841509171655626;  // nearest double to 2π × 34/55
  }
  return std::nullopt;
}

std::optional<TSeed> SeedFor(std::int32_t style, std::int32_t index, double theta) {
  const auto seedStyle = static_cast<TSeedStyle>(style);
  if (seedStyle != TSeedStyle::Fixed && seedStyle != TSeedStyle::Increasing) return std::nullopt;
  const TSeedShape shape = ShapeFor(seedStyle, index);
  return TSeed{shape.Size, shape.Distance, SeedAngle(index, theta)};
}

namespace {

// Most coordinates lie far from an integer, and a double computation with a proven error bound
// then settles the truncation of the exact sum. Where it cannot (a sum within the bound of an
// integer, such as a seed whose cosine is exactly 1 at a whole distance), the exact path
// decides, so the result is always the exact path's. `fastSinCos` gives FastSinCos of its angle,
// worked out or looked up.
// The estimate is worked out whatever the inputs (an angle out of reach is replaced by 0, and
// CertainTrunc refuses estimates out of its range), so that only one branch decides.
template <typename TFastTurn>
[[gnu::always_inline]] inline Toolkit::TPoint CertifiedPosition(double distance, double angle,
                                                                Toolkit::TPoint centre,
                                                                TFastTurn fastSinCos) {
  const bool applies = FastPathApplies(distance, angle, centre);
  const Math::TFastSinCos turn = fastSinCos(applies ? angle : 0.0);
  const std::optional<Math::TWholePair> position =
      Math::CertainTrunc(turn.Cos * distance + centre.X, PositionBound(distance, centre.X),
                            turn.Sin * distance + centre.Y, PositionBound(distance, centre.Y));
  if (applies & position.has_value()) return Toolkit::TPoint{position->X, position->Y};
  return ExactSeedPosition(distance, angle, centre);
}

}  // namespace

TSeedTurns::TSeedTurns(double theta) noexcept : FInverseTheta(1.0 / theta) {
  // Each step stands alone, so the processor overlaps the long chains of many of them. The
  // angle is SeedAngle's, in double arithmetic: an index below 2^11 times a double has at most
  // 64 significant bits, so the extended product is exact and both round the exact product to
  // a double once.
  static_assert(LastSeed < 2048 && FirstSeed > -2048);
  const auto angleOf = [theta](std::size_t n) {
    return static_cast<double>(static_cast<std::int32_t>(n) + FirstSeed) * theta;
  };
  std::size_t n = 0;
  for (; n + 1 < Count; n += 2) {
    FEntries[n].Angle = angleOf(n);
    FEntries[n + 1].Angle = angleOf(n + 1);
    Math::FastSinCos2(FEntries[n].Angle, FEntries[n + 1].Angle, FEntries[n].Turn,
                         FEntries[n + 1].Turn);
  }
  for (; n < Count; ++n) FEntries[n] = TEntry{angleOf(n), Math::FastSinCos(angleOf(n))};
}

Toolkit::TPoint SeedPosition(double distance, double angle, Toolkit::TPoint centre) {
  return CertifiedPosition(distance, angle, centre,
                           [](double a) { return Math::FastSinCos(a); });
}

Toolkit::TPoint SeedPosition(double distance, double angle, Toolkit::TPoint centre,
                             TSeedTurns& turns) {
  return CertifiedPosition(distance, angle, centre, [&turns](double a) { return turns.For(a); });
}

Toolkit::TPoint ExactSeedPosition(double distance, double angle, Toolkit::TPoint centre) {
  const Real d = static_cast<Real>(distance);
  // Each sum stays at extended precision up to the truncation: rounding it to a double first
  // would lose an offset smaller than half a unit of the centre, and move seeds on the
  // horizontal line through the centre to the wrong row.
  const Math::TSinCos turn = Math::SinCos(static_cast<Real>(angle));
  return Toolkit::TPoint{ExactCoordinate(turn.Cos, d, centre.X),
                         ExactCoordinate(turn.Sin, d, centre.Y)};
}

TPlacedSeed PlaceSeed(const TSeed& seed, Toolkit::TPoint centre) {
  const Toolkit::TPoint position = SeedPosition(seed.Distance, seed.Angle, centre);
  return TPlacedSeed{seed, position, SeedBox(position, seed.Size)};
}

std::vector<TPlacedSeed> PlaceSeeds(std::int32_t rotation, std::int32_t style,
                                    Toolkit::TPoint centre, std::int32_t first, std::int32_t last) {
  std::vector<TPlacedSeed> seeds;
  const std::optional<double> theta = AngleStep(rotation, GoldenRatio());
  if (!theta) return seeds;
  TSeedTurns turns(*theta);
  for (std::int32_t i = first; i <= last; ++i) {
    const std::optional<TSeed> seed = SeedFor(style, i, *theta);
    if (!seed) return {};
    seeds.push_back(PlaceSeed(*seed, centre, turns));
  }
  return seeds;
}

}  // namespace SeedGeometry
