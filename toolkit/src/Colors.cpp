#include "Toolkit/Colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Toolkit {
namespace {

// The relative luminance of an RGB colour: each sRGB channel made linear, then weighted as the
// eye weighs red, green and blue.
double RelativeLuminance(TColor rgb) {
  const auto linear = [](std::uint32_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb & 0xFFu) + 0.7152 * linear((rgb >> 8) & 0xFFu) +
         0.0722 * linear((rgb >> 16) & 0xFFu);
}

// The classic desktop's colours, by system colour index, until a backend sets the desktop's own.
std::array<TColor, 32>& SystemColors() {
  static std::array<TColor, 32> colors = [] {
    std::array<TColor, 32> table{};
    table.fill(clBlack);
    table[0x05] = clWhite;   // window background
    table[0x08] = clBlack;   // window text
    table[0x0F] = 0xF0F0F0;  // button face
    return table;
  }();
  return colors;
}

}  // namespace

void SetSystemColor(TColor systemColor, TColor rgb) {
  if (IsSystemColor(systemColor)) SystemColors()[(systemColor & 0xFFu) % 32u] = rgb & 0xFFFFFFu;
}

TColor SystemColorToRGB(TColor systemColor) {
  return SystemColors()[(systemColor & 0xFFu) % 32u];
}

std::string ColorToHex(TColor color) {
  const TColor rgb = ColorToRGB(color);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFFu, (rgb >> 8) & 0xFFu,
                (rgb >> 16) & 0xFFu);
  return text;
}

double ContrastRatio(TColor first, TColor second) {
  const double a = RelativeLuminance(ColorToRGB(first));
  const double b = RelativeLuminance(ColorToRGB(second));
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableTextColor(TColor text, TColor background) {
  if (!IsSystemColor(text) || IsSystemColor(background)) return text;
  if (ContrastRatio(text, background) >= ReadableContrast) return text;
  return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack
                                                                                  : clWhite;
}

}  // namespace Toolkit
