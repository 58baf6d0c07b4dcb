// Colour values: a 32-bit word whose lowest byte is red, the next green and the next blue, or a
// system colour (high byte 0x80, low byte the system colour's index) that ColorToRGB resolves
// through the current system colour table. Pixels in a bitmap are stored as 0xAARRGGBB words.
#pragma once

#include <cstdint>
#include <string>

namespace Toolkit {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clWindow = 0x80000005;

inline constexpr bool IsSystemColor(TColor color) noexcept {
  return (color & 0xFF000000u) == 0x80000000u;
}

/// Sets the RGB value (lowest byte red) that a system colour index resolves to. The backend
/// calls it with the desktop's palette; until then the classic desktop colours apply.
void SetSystemColor(TColor systemColor, TColor rgb);

/// The RGB value of a system colour in the current table.
TColor SystemColorToRGB(TColor systemColor);

/// Resolves a system colour to its RGB value; a plain RGB colour is returned as it is. Inline,
/// since every drawing call resolves its two colours and they are seldom system colours.
inline TColor ColorToRGB(TColor color) {
  return IsSystemColor(color) ? SystemColorToRGB(color) : color & 0xFFFFFFu;
}

/// The colour as the web and SVG write it, "#rrggbb" in lower case; system colours resolved.
std::string ColorToHex(TColor color);

/// How far apart two colours are for the eye: the ratio of their relative luminances, each
/// plus 0.05, the lighter over the darker (the usual formula for legibility), from 1 to 21.
/// System colours are resolved first.
double ContrastRatio(TColor first, TColor second);

/// The least contrast at which text reads well on its background.
inline constexpr double ReadableContrast = 4.5;

/// The colour to draw text of colour `text` in on a control of colour `background`. A control
/// of a fixed colour whose text follows the desktop (a system colour) can become unreadable on
/// a desktop of other colours, such as yellow with a dark scheme's white text: there the text
/// keeps its system colour only while it contrasts with the background by ReadableContrast or
/// more, and is otherwise black or white, whichever contrasts more. Every other pairing, where
/// both colours are fixed or both follow the desktop, is as the program asked.
TColor ReadableTextColor(TColor text, TColor background);

/// Converts a resolved RGB colour to the bitmap's opaque 0xAARRGGBB pixel word.
constexpr std::uint32_t ColorToPixel(TColor rgb) noexcept {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace Toolkit
