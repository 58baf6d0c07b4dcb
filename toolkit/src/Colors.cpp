#include "Toolkit/Colors.h"

#include <array>

namespace Toolkit {
namespace {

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

}  // namespace Toolkit
