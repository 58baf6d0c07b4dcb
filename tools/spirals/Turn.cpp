#include "Spirals/Turn.h"

#include <bit>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "Math/RealMath.h"
#include "Program/SeedGeometry.h"

namespace Spirals {

namespace {

constexpr std::int32_t LastRotation = 2;

}  // namespace

TTurn RotationTurn(std::int32_t rotation) {
  const std::optional<double> theta =
      rotation >= 0 && rotation <= LastRotation
          ? SeedGeometry::AngleStep(rotation, SeedGeometry::GoldenRatio())
          : std::nullopt;
  if (!theta) throw std::invalid_argument("no turn for rotation " + std::to_string(rotation));
  return TTurn{rotation, *theta, std::nullopt};
}

TTurn FractionTurn(std::uint64_t numerator, std::uint64_t denominator, std::string name) {
  if (denominator == 0 || numerator >= denominator) {
    throw std::invalid_argument("the turn " + std::to_string(numerator) + '/' +
                                std::to_string(denominator) + " is not a part of a full turn");
  }
  const std::uint64_t common = std::gcd(numerator, denominator);
  numerator /= common;
  denominator /= common;
  // Every 64-bit whole number is exact at extended precision, so the product and the quotient
  // are the only roundings before the one to a double, as for 2π × φ.
  const double theta =
      Math::RoundToDouble(Math::Real{2} * Math::Pi * static_cast<Math::Real>(numerator) /
                          static_cast<Math::Real>(denominator));
  for (std::int32_t rotation = 0; rotation <= LastRotation; ++rotation) {
    TTurn choice = RotationTurn(rotation);
    if (std::bit_cast<std::uint64_t>(choice.Theta) == std::bit_cast<std::uint64_t>(theta)) {
      return choice;
    }
  }
  return TTurn{OwnRotation, theta, TOwnTurn{numerator, denominator, std::move(name)}};
}

}  // namespace Spirals
