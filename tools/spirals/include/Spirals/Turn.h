// A drawing's turn per seed: one of the program's three rotation choices, or a turn of its own,
// given as a part P/Q of a full turn. A turn of its own becomes θ in the same extended-precision
// arithmetic as the golden turn, 2π × P / Q rounded to a double once, and a turn whose θ is one
// of the three choices' is that choice, so it draws, counts and reports exactly as the choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Spirals {

/// The rotation number of a drawing whose turn is none of the program's three choices.
inline constexpr std::int32_t OwnRotation = -1;

/// A turn that is none of the three choices: Numerator / Denominator of a full turn, in lowest
/// terms, and the name that the counts and the report give it ("137.3°", "360° × 55/144").
struct TOwnTurn {
  std::uint64_t Numerator = 0;
  std::uint64_t Denominator = 1;
  std::string Name;
  friend bool operator==(const TOwnTurn&, const TOwnTurn&) = default;
};

struct TTurn {
  std::int32_t Rotation = 0;  // 0 to 2, or OwnRotation
  double Theta = 0;           // radians per seed
  std::optional<TOwnTurn> Own;
  friend bool operator==(const TTurn&, const TTurn&) = default;
};

/// The turn of a rotation choice, 0 to 2, as the draw command takes it; std::invalid_argument
/// for any other.
TTurn RotationTurn(std::int32_t rotation);

/// The turn of numerator / denominator of a full turn (numerator below denominator), reduced to
/// lowest terms and named `name`: θ = 2π × P / Q, π at extended precision, the product and the
/// quotient at extended precision, rounded to a double once. When θ is one of the three choices'
/// θ, bit for bit, the turn is that choice. std::invalid_argument for a fraction that is not a
/// part of a full turn.
TTurn FractionTurn(std::uint64_t numerator, std::uint64_t denominator, std::string name);

}  // namespace Spirals
