// The colours that show a drawing's spirals: a small palette from the Okabe–Ito set, whose
// colours stay apart for the common kinds of colour blindness, and the rule that gives each
// arm of a family its colour. Colours are toolkit colour values (lowest byte red).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Toolkit/Colors.h"

namespace Spirals {

/// The seeds' colours: orange, sky blue, bluish green, yellow and reddish purple. Black is left
/// out for the seeds' outlines.
inline constexpr std::array<Toolkit::TColor, 5> SeedPalette{0x009FE6, 0xE9B456, 0x739E00, 0x42E4F0,
                                                            0xA779CC};

/// The lines of a drawing's two outer families, the smaller count first: navy and maroon. A
/// one-pixel line must stand out on every seed it crosses, so both are dark enough for a
/// contrast of at least 4:1 with every seed colour, the seeds' own yellow and the white ground,
/// and apart from each other by hue (blue against red, which colour-blind eyes tell apart too).
inline constexpr std::array<Toolkit::TColor, 2> FamilyLineColours{0x6E2800, 0x000060};

/// The contrast ratio of two colours, as the web's accessibility guidelines define it: the
/// lighter relative luminance plus 0.05 over the darker plus 0.05, from 1 (equal) to 21.
double ContrastRatio(Toolkit::TColor first, Toolkit::TColor second);

/// The colour of every seed when seed i goes with arm i mod `arms` (at least 1; more arms
/// than seeds colour as one arm per seed). The arms
/// are coloured in the order in which they lie around the centre, which is the order of the
/// angles of their first seeds (every arm turns by the same arms · θ from one seed to its next,
/// so that order holds all the way out), going through the palette in turn; when the last arm
/// would take the first one's colour it takes the second instead. So arms side by side never
/// share a colour, and when there are no more arms than colours, every arm has its own.
std::vector<Toolkit::TColor> ArmColours(std::span<const SeedGeometry::TPlacedSeed> seeds,
                                        std::int32_t arms);

}  // namespace Spirals
