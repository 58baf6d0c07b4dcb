/*
 * Deals a colour to each seed by the arm it lies on, seed i being on arm i mod arms, and measures
 * the contrast between two colours. The arms are first sorted by direction around the centre and
 * the palette is dealt in that order, so arms that lie side by side, not arms with adjacent
 * numbers, get different colours.
 */
#include "Spirals/SpiralColours.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Math/RealMath.h"

namespace Spirals {

namespace {

// The linear light of one sRGB channel.
double LinearChannel(std::uint32_t value) {
  const double c = static_cast<double>(value) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Red is the low byte of the colour and blue the third, hence the order of the weights, which add
// up to 1.
double RelativeLuminance(Toolkit::TColor colour) {
  const auto rgb = static_cast<std::uint32_t>(colour);
  return 0.2126 * LinearChannel(rgb & 0xFFu) + 0.7152 * LinearChannel(rgb >> 8 & 0xFFu) +
         0.0722 * LinearChannel(rgb >> 16 & 0xFFu);
}

}  // namespace

double ContrastRatio(Toolkit::TColor first, Toolkit::TColor second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The 0.05 keeps a black colour from dividing by zero. White on black gives 1.05 / 0.05 = 21,
  // equal colours give 1, and the order of the arguments doesn't matter.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<Toolkit::TColor> ArmColours(std::span<const SeedGeometry::TPlacedSeed> seeds,
                                        std::int32_t arms) {
  // Zero or fewer arms count as one, since the last loop divides by this number.
  const auto armCount = static_cast<std::size_t>(std::max<std::int32_t>(arms, 1));
  const std::size_t firstSeeds = std::min(armCount, seeds.size());
  // The arms by the direction of their first seed, angles taken in [0, 2π).
  constexpr Math::Real fullTurn = 2 * Math::Pi;
  std::vector<Math::Real> direction(firstSeeds);
  for (std::size_t arm = 0; arm < firstSeeds; ++arm) {
    const Math::Real angle = Math::Fmod(static_cast<Math::Real>(seeds[arm].Seed.Angle), fullTurn);
    // Fmod keeps the sign of the angle, so a negative remainder is moved up by a turn to sort
    // among the others.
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
    // The arms close into a circle, so the last one lies beside the first. With a palette of 8 and
    // 9 arms, place 8 would get colour 0 again, next to place 0; it gets colour 1 instead.
    if (wrapsOntoTheFirst) colour = 1;
    armColour[aroundTheCentre[place]] = SeedPalette[colour];
  }

  std::vector<Toolkit::TColor> colours(seeds.size());
  // With fewer seeds than arms, i % armCount is i itself, so the index stays below firstSeeds.
  for (std::size_t i = 0; i < seeds.size(); ++i) colours[i] = armColour[i % armCount];
  return colours;
}

}  // namespace Spirals
