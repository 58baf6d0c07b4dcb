// Where each seed of a sunflower goes: the turn per seed, each seed's size, distance and angle
// by style, and the step from a polar position to picture pixels. Pure arithmetic at x87
// extended precision, rounded to a double exactly where a value is stored or passed and
// truncated toward zero (range-checked, ERangeError) where it becomes a pixel or a size.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Math/FastMath.h"
#include "Toolkit/Types.h"

namespace SeedGeometry {

/// The one seed constant: style 0's radius, both spirals' scale and style 1's growth factor.
inline constexpr std::int32_t SeedSize = 5;
inline constexpr std::int32_t FirstSeed = 0;
inline constexpr std::int32_t LastSeed = 900;

/// The rotation choices, in the order of their option items.
enum class TRotation : std::int32_t { GoldenTurn = 0, Fib21Over34 = 1, Fib34Over55 = 2 };
/// The seed styles, in the order of their option items.
enum class TSeedStyle : std::int32_t { Fixed = 0, Increasing = 1 };

/// φ = (√5 + 1) / 2, worked out at extended precision and stored as a double.
double GoldenRatio();

/// The turn per seed in radians for a rotation choice: 2π × φ (2π held at extended precision,
/// times the double φ, rounded once), or the nearest doubles to 2π × 21/34 and 2π × 34/55.
/// A choice outside 0 to 2 has no turn and gives std::nullopt.
std::optional<double> AngleStep(std::int32_t rotation, double phi);

/// The three rotation choices' turns in words, as a finished drawing's description, the spiral
/// reports and the renderer's usage name them (the option group shows the layout's own texts).
inline constexpr std::array<std::string_view, 3> TurnNames{
    "360\u00B0 \u00D7 \u03C6", "360\u00B0 \u00D7 21/34", "360\u00B0 \u00D7 34/55"};

/// What the draw command hands the seed plotter for one seed.
struct TSeed {
  std::int32_t Size;
  double Distance;
  double Angle;
  friend bool operator==(const TSeed&, const TSeed&) = default;
};

/// Size, distance and angle of seed `index` in `style` for the turn `theta`. A style other
/// than 0 or 1 draws no seed and gives std::nullopt.
std::optional<TSeed> SeedFor(std::int32_t style, std::int32_t index, double theta);

/// Pixel position of a seed: cos(angle) × distance + centre.X, and sin(angle) × distance +
/// centre.Y, each step at extended precision and the sum truncated without rounding it to a
/// double first. Always equal to ExactSeedPosition, and much faster: a double computation with a
/// proven error bound settles each truncation that it can, and the exact path the others.
Toolkit::TPoint SeedPosition(double distance, double angle, Toolkit::TPoint centre);

/// The double cosines and sines of one drawing's seed angles i × θ, for i from FirstSeed to
/// LastSeed, each exactly what Math::FastSinCos gives for that angle. They depend on θ
/// alone, so a drawing works them all out before its first seed, in one loop whose steps do not
/// wait for each other, instead of one seed at a time, each waiting for the one before.
class TSeedTurns {
 public:
  explicit TSeedTurns(double theta) noexcept;

  /// Math::FastSinCos(angle): looked up when the angle is one of the table's seed angles
  /// (bit for bit), worked out otherwise. So any angle gives the same answer, whatever θ the
  /// table was made for.
  Math::TFastSinCos For(double angle) noexcept {
    // Seeds come in index order, so the entry after the last one found is tried first. Its
    // values then do not wait for the angle, which is only compared, and the position can be
    // worked out while the angle is still being computed.
    if (FNext < Count && std::bit_cast<std::uint64_t>(FEntries[FNext].Angle) ==
                             std::bit_cast<std::uint64_t>(angle)) {
      return FEntries[FNext++].Turn;
    }
    // Otherwise the nearest index to angle / θ, by the same shift as in FastSinCos; NaN,
    // infinities and angles outside the table fail the range test.
    const double index = (angle * FInverseTheta + Math::RoundingShift) - Math::RoundingShift;
    if (index >= 0.0 && index < static_cast<double>(Count)) {
      const auto n = static_cast<std::size_t>(index);
      if (std::bit_cast<std::uint64_t>(FEntries[n].Angle) == std::bit_cast<std::uint64_t>(angle)) {
        FNext = n + 1;
        return FEntries[n].Turn;
      }
    }
    return Math::FastSinCos(angle);
  }

  /// The angle of seed `index` for which the table holds values; FirstSeed to LastSeed only.
  double Angle(std::int32_t index) const noexcept {
    return FEntries[static_cast<std::size_t>(index - FirstSeed)].Angle;
  }

 private:
  static constexpr std::size_t Count = LastSeed - FirstSeed + 1;
  struct TEntry {
    double Angle;
    Math::TFastSinCos Turn;
  };
  double FInverseTheta;
  std::size_t FNext = 0;
  std::array<TEntry, Count> FEntries;
};

/// SeedPosition with the cosine and sine looked up in a drawing's table: the same result for
/// every input, whichever θ the table was made for.
Toolkit::TPoint SeedPosition(double distance, double angle, Toolkit::TPoint centre,
                             TSeedTurns& turns);

/// The same position by the extended-precision path alone, step by step as described above.
Toolkit::TPoint ExactSeedPosition(double distance, double angle, Toolkit::TPoint centre);

/// How far SeedPosition's double estimate of a coordinate, fl(fl(c × distance) + centre) with c
/// the cosine or sine from Math::FastSinCos, can lie from the extended-precision sum that
/// ExactSeedPosition truncates, for |angle| <= FastSinCosLimit and |distance| and |centre| at
/// most 2^20.
///
/// Why: the exact path truncates X = fl64(fl64(C × d) + centre), C from SinCos. With u = 2^-53, the
/// true cosine (or sine) K of the double angle, and |c − K| <= 2^-48 (FastSinCosError):
/// - fl(c × d) is within 2^-48 |d| + u |c d| <= (2^-48 + 2^-52.9) |d| of K d;
/// - adding the centre rounds by at most u |c d + centre| <= u (1.01 |d| + |centre|);
/// - on the exact side, SinCos is within 2^-60 of K (it agrees with the C library's correctly
///   reduced sinl/cosl to 2 units of 2^-63, which the tests check), and the extended product and
///   sum round by 2^-64 relative each: together below 2^-59 |d| + 2^-63 |centre|.
/// The sum of these is below 2^-47 |d| + 2^-52 |centre|. The bound doubles that, which also
/// covers the rounding of the bound's own sum.
inline double PositionBound(double distance, std::int32_t centre) noexcept {
  return 0x1p-46 * std::fabs(distance) + 0x1p-51 * std::fabs(static_cast<double>(centre));
}

/// The disc's bounding box, from (x − size, y − size) to (x + size, y + size).
inline Toolkit::TRect SeedBox(Toolkit::TPoint position, std::int32_t size) noexcept {
  return Toolkit::Rect(position.X - size, position.Y - size, position.X + size, position.Y + size);
}

/// A seed as the seed plotter places it: the pixel it is centred on and its disc's box.
struct TPlacedSeed {
  TSeed Seed;
  Toolkit::TPoint Position;
  Toolkit::TRect Box;
};

/// The seed plotter's step for one seed: SeedPosition about `centre`, then SeedBox.
TPlacedSeed PlaceSeed(const TSeed& seed, Toolkit::TPoint centre);
/// The same step with the cosine and sine from a drawing's table; inline, as the draw command
/// takes it for every seed.
inline TPlacedSeed PlaceSeed(const TSeed& seed, Toolkit::TPoint centre, TSeedTurns& turns) {
  const Toolkit::TPoint position = SeedPosition(seed.Distance, seed.Angle, centre, turns);
  return TPlacedSeed{seed, position, SeedBox(position, seed.Size)};
}

/// Seeds `first` to `last` of a drawing whose options stay as given from its start to its end,
/// in index order, each placed about `centre` as the draw command places it. Empty when the
/// rotation has no turn or the style draws no seed.
std::vector<TPlacedSeed> PlaceSeeds(std::int32_t rotation, std::int32_t style,
                                    Toolkit::TPoint centre, std::int32_t first = FirstSeed,
                                    std::int32_t last = LastSeed);

}  // namespace SeedGeometry
