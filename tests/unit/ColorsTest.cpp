// Colours: the contrast of two colours by the relative-luminance formula, and the text colour
// that a control of a fixed colour gets when its text follows the desktop.
#include <gtest/gtest.h>

#include "Toolkit/Colors.h"

namespace {

using namespace Toolkit;

TEST(Colors, ContrastRatioFollowsTheRelativeLuminanceFormula) {
  struct TCase {
    TColor First;
    TColor Second;
    double Ratio;
  };
  // Known values of the formula: black on white is the most there is, the same colour the
  // least, and #767676 is the lightest grey that still reads on white.
  const TCase cases[] = {
      {clBlack, clWhite, 21.0},    {clWhite, clBlack, 21.0},    {clYellow, clYellow, 1.0},
      {clBlack, clYellow, 19.556}, {clWhite, clYellow, 1.0738}, {0x767676, clWhite, 4.5415},
      {0x777777, clWhite, 4.4783}, {0x0000FF, clWhite, 3.9985}, {0x00FF00, clBlack, 15.304},
      {0xFF0000, clBlack, 2.4440},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.First << " on " << c.Second);
    EXPECT_NEAR(ContrastRatio(c.First, c.Second), c.Ratio, 0.001);
  }
}

TEST(Colors, TextOnAFixedColourKeepsTheSystemColourOnlyWhereItReads) {
  const TColor windowText = ColorToRGB(clWindowText);
  const TColor buttonFace = ColorToRGB(clBtnFace);
  struct TCase {
    const char* Name;
    TColor DesktopText;  // what clWindowText resolves to
    TColor Text;
    TColor Background;
    TColor Expected;
  };
  const TCase cases[] = {
      // A light desktop: black text reads on yellow, so nothing changes.
      {"light desktop, yellow memo", clBlack, clWindowText, clYellow, clWindowText},
      // A dark scheme's light text on the fixed yellow: black reads far better than white.
      {"dark desktop, yellow memo", 0xD3D3D3, clWindowText, clYellow, clBlack},
      {"dark desktop, white text", clWhite, clWindowText, clYellow, clBlack},
      // Dark text on a fixed dark colour turns white.
      {"dark text on navy", 0x202020, clWindowText, 0x800000, clWhite},
      // Just readable is readable: #767676 on white keeps the desktop's colour.
      {"grey at the limit", 0x767676, clWindowText, clWhite, clWindowText},
      {"grey below the limit", 0x777777, clWindowText, clWhite, clBlack},
      // The program's own colours are left as they are, however they read.
      {"fixed text colour", clBlack, clWhite, clYellow, clWhite},
      // A background that follows the desktop goes with its text.
      {"system background", clWhite, clWindowText, clBtnFace, clWindowText},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetSystemColor(clWindowText, c.DesktopText);
    SetSystemColor(clBtnFace, 0x303030);
    EXPECT_EQ(ReadableTextColor(c.Text, c.Background), c.Expected);
  }
  SetSystemColor(clWindowText, windowText);
  SetSystemColor(clBtnFace, buttonFace);
}

}  // namespace

TEST(Colors, HexTextIsRedGreenBlueWithSystemColoursResolved) {
  EXPECT_EQ(ColorToHex(clYellow), "#ffff00");
  EXPECT_EQ(ColorToHex(0x123456), "#563412");  // the lowest byte is red
  const TColor desktopText = ColorToRGB(clWindowText);
  SetSystemColor(clWindowText, 0x0000FF);
  EXPECT_EQ(ColorToHex(clWindowText), "#ff0000");
  SetSystemColor(clWindowText, desktopText);
}
