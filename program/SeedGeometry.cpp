#include "Program/SeedGeometry.h"

#include "Toolkit/RealMath.h"

namespace SeedGeometry {

using Toolkit::Real;
using Toolkit::RoundToDouble;
using Toolkit::Trunc;

double GoldenRatio() {
  return RoundToDouble((Toolkit::Sqrt(5.0L) + 1.0L) / 2.0L);
}

std::optional<double> AngleStep(std::int32_t rotation, double phi) {
  switch (static_cast<TRotation>(rotation)) {
    case TRotation::GoldenTurn:
      return RoundToDouble(2.0L * Toolkit::Pi * static_cast<Real>(phi));
    case TRotation::Fib21Over34:
      return 3.8807909250226857;  // nearest double to 2π × 21/34
    case TRotation::Fib34Over55:
      return 3.8841509171655626;  // nearest double to 2π × 34/55
  }
  return std::nullopt;
}

std::optional<TSeed> SeedFor(std::int32_t style, std::int32_t index, double theta) {
  const Real i = index;
  const double angle = RoundToDouble(i * static_cast<Real>(theta));
  switch (static_cast<TSeedStyle>(style)) {
    case TSeedStyle::Fixed:
      return TSeed{SeedSize, RoundToDouble(Toolkit::Sqrt(i) * SeedSize), angle};
    case TSeedStyle::Increasing: {
      // The product is an integer one; only the quotient is real.
      const Real distance = static_cast<Real>(index * SeedSize) / 22;
      const std::int32_t size = Trunc(SeedSize * (i / 500.0L));
      return TSeed{size, RoundToDouble(distance), angle};
    }
  }
  return std::nullopt;
}

Toolkit::TPoint SeedPosition(double distance, double angle, Toolkit::TPoint centre) {
  const Real d = static_cast<Real>(distance);
  const Real a = static_cast<Real>(angle);
  // Each sum stays at extended precision up to the truncation: rounding it to a double first
  // would lose an offset smaller than half a unit of the centre, and move seeds on the
  // horizontal line through the centre to the wrong row.
  const Toolkit::TSinCos turn = Toolkit::SinCos(a);
  const Real x = turn.Cos * d + static_cast<Real>(centre.X);
  const Real y = turn.Sin * d + static_cast<Real>(centre.Y);
  return Toolkit::TPoint{Trunc(x), Trunc(y)};
}

Toolkit::TRect SeedBox(Toolkit::TPoint position, std::int32_t size) noexcept {
  return Toolkit::Rect(position.X - size, position.Y - size, position.X + size, position.Y + size);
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
  for (std::int32_t i = first; i <= last; ++i) {
    const std::optional<TSeed> seed = SeedFor(style, i, *theta);
    if (!seed) return {};
    seeds.push_back(PlaceSeed(*seed, centre));
  }
  return seeds;
}

}  // namespace SeedGeometry
