#include "Spirals/SpiralColours.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Math/RealMath.h"

namespace Spirals {

std::vector<Toolkit::TColor> ArmColours(std::span<const SeedGeometry::TPlacedSeed> seeds,
                                        std::int32_t arms) {
  const auto armCount = static_cast<std::size_t>(std::max<std::int32_t>(arms, 1));
  const std::size_t firstSeeds = std::min(armCount, seeds.size());
  // The arms by the direction of their first seed, angles taken in [0, 2π).
  constexpr Math::Real fullTurn = 2 * Math::Pi;
  std::vector<Math::Real> direction(firstSeeds);
  for (std::size_t arm = 0; arm < firstSeeds; ++arm) {
    const Math::Real angle = Math::Fmod(static_cast<Math::Real>(seeds[arm].Seed.Angle), fullTurn);
    direction[arm] = angle < 0 ? angle + fullTurn : angle;
  }
  std::vector<std::size_t> aroundTheCentre(firstSeeds);
  std::iota(aroundTheCentre.begin(), aroundTheCentre.end(), std::size_t{0});
  std::stable_sort(aroundTheCentre.begin(), aroundTheCentre.end(),
                   [&](std::size_t a, std::size_t b) { return direction[a] < direction[b]; });

  constexpr std::size_t paletteSize = SeedPalette.size();
  std::vector<Toolkit::TColor> armColour(firstSeeds);
  for (std::size_t place = 0; place < firstSeeds; ++place) {
    std::size_t colour = place % paletteSize;
    const bool wrapsOntoTheFirst = place + 1 == firstSeeds && place > 0 && colour == 0;
    if (wrapsOntoTheFirst) colour = 1;
    armColour[aroundTheCentre[place]] = SeedPalette[colour];
  }

  std::vector<Toolkit::TColor> colours(seeds.size());
  for (std::size_t i = 0; i < seeds.size(); ++i) colours[i] = armColour[i % armCount];
  return colours;
}

}  // namespace Spirals
