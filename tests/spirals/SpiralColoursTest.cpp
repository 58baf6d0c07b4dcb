// The arm colours: seed i takes the colour of arm i mod N, every colour comes from the palette,
// no two arms share a colour while there are enough colours, and arms that lie side by side,
// around the centre or across a family's spirals, never do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralCounts.h"

namespace {

using Toolkit::TColor;

std::vector<SeedGeometry::TPlacedSeed> Seeds(std::int32_t rotation, std::int32_t style = 0) {
  return SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
}

TEST(SpiralColours, FamilyLinesStandOutOnEverySeedAndFromEachOther) {
  // The contrast ratio itself, on pairs whose ratio is known.
  EXPECT_DOUBLE_EQ(Spirals::ContrastRatio(Toolkit::clBlack, Toolkit::clWhite), 21.0);
  EXPECT_DOUBLE_EQ(Spirals::ContrastRatio(Toolkit::clWhite, Toolkit::clBlack), 21.0);
  EXPECT_DOUBLE_EQ(Spirals::ContrastRatio(Toolkit::clYellow, Toolkit::clYellow), 1.0);
  EXPECT_NEAR(Spirals::ContrastRatio(0x777777, Toolkit::clWhite), 4.48, 0.01);

  std::vector<TColor> grounds(Spirals::SeedPalette.begin(), Spirals::SeedPalette.end());
  grounds.push_back(Toolkit::clYellow);
  grounds.push_back(Toolkit::clWhite);
  for (const TColor line : Spirals::FamilyLineColours) {
    for (const TColor ground : grounds) {
      EXPECT_GE(Spirals::ContrastRatio(line, ground), 4.0)
          << std::hex << "line " << line << " on " << ground;
    }
    EXPECT_NE(line, Toolkit::clBlack) << "the seeds' outlines are black";
  }
  // Told apart by hue: one is mostly blue, the other mostly red.
  const auto channel = [](TColor colour, int shift) {
    return static_cast<std::uint32_t>(colour) >> shift & 0xFFu;
  };
  EXPECT_GT(channel(Spirals::FamilyLineColours[0], 16), channel(Spirals::FamilyLineColours[0], 0));
  EXPECT_GT(channel(Spirals::FamilyLineColours[1], 0), channel(Spirals::FamilyLineColours[1], 16));
}

TEST(SpiralColours, SeedsOfOneArmShareTheirColourFromThePalette) {
  const auto seeds = Seeds(0);
  const std::set<TColor> palette(Spirals::SeedPalette.begin(), Spirals::SeedPalette.end());
  ASSERT_EQ(palette.size(), Spirals::SeedPalette.size());
  for (const std::int32_t arms : {1, 2, 5, 6, 13, 34, 55, 89, 500, 900, 901}) {
    SCOPED_TRACE(std::to_string(arms) + " arms");
    const std::vector<TColor> colours = Spirals::ArmColours(seeds, arms);
    ASSERT_EQ(colours.size(), seeds.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
      ASSERT_EQ(palette.count(colours[i]), 1u) << "seed " << i;
      ASSERT_EQ(colours[i], colours[i % static_cast<std::size_t>(arms)]) << "seed " << i;
    }
    const std::set<TColor> used(colours.begin(), colours.end());
    EXPECT_EQ(used.size(), std::min<std::size_t>(static_cast<std::size_t>(arms), palette.size()));
  }
}

// Around the centre: the N seeds kN to kN + N − 1 are one seed of each arm, and sorted by the
// direction in which they lie from the centre, each must differ from the next, the last from
// the first included. The rational turns put arm r and arm r + q on one ray, so there only up
// to q arms are taken.
TEST(SpiralColours, ArmsSideBySideAroundTheCentreDiffer) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    const auto seeds = Seeds(rotation);
    const auto exact = Spirals::ExactPositions(seeds);
    const std::int32_t mostArms = rotation == 0 ? 300 : rotation == 1 ? 34 : 55;
    for (std::int32_t arms = 2; arms <= mostArms; ++arms) {
      const std::vector<TColor> colours = Spirals::ArmColours(seeds, arms);
      const std::int32_t band = 900 / arms - 1;  // the outermost whole band of seeds
      std::vector<std::pair<double, std::int32_t>> around;
      for (std::int32_t i = band * arms; i < (band + 1) * arms; ++i) {
        const auto& p = exact[static_cast<std::size_t>(i)];
        around.emplace_back(std::atan2(p.Y, p.X), i);
      }
      std::sort(around.begin(), around.end());
      for (std::size_t k = 0; k < around.size(); ++k) {
        const std::int32_t a = around[k].second;
        const std::int32_t b = around[(k + 1) % around.size()].second;
        ASSERT_NE(colours[static_cast<std::size_t>(a)], colours[static_cast<std::size_t>(b)])
            << "rotation " << rotation << ", " << arms << " arms: seeds " << a << " and " << b;
      }
    }
  }
}

// Across the spirals: coloured by one of a ring's two families, a seed and its touching
// neighbour along the other family lie on neighbouring spirals of the first, which must show
// apart.
TEST(SpiralColours, TouchingSeedsOnNeighbouringSpiralsDiffer) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      const auto spirals = Spirals::AnalyseDrawing(rotation, style, {212, 212});
      const auto neighbours = Spirals::FamilyNeighbours(Spirals::ExactPositions(spirals.Seeds));
      for (const Spirals::TRing& ring : spirals.Rings) {
        ASSERT_EQ(ring.Families.size(), 2u);
        for (std::size_t f = 0; f < 2; ++f) {
          const Spirals::TFamily& family = ring.Families[f];
          const std::int32_t other = ring.Families[1 - f].Count;
          const std::vector<TColor> colours = Spirals::ArmColours(spirals.Seeds, family.Count);
          for (std::int32_t i = ring.First; i <= ring.Last; ++i) {
            const auto& found = neighbours[static_cast<std::size_t>(i)];
            for (const std::int32_t j : {found.Nearest, found.Across}) {
              if (std::abs(j - i) != other) continue;
              ASSERT_NE(colours[static_cast<std::size_t>(i)], colours[static_cast<std::size_t>(j)])
                  << "rotation " << rotation << ", style " << style << ", " << family.Count
                  << " arms: seeds " << i << " and " << j;
            }
          }
        }
      }
    }
  }
}

}  // namespace
