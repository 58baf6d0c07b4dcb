// Exact pixels of the canvas's rectangles and ellipses on small bitmaps: the shapes themselves,
// their symmetry, clipping at the bitmap's edges, clear pens and brushes, and the notifications
// that every drawing call sends.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CanvasPicture.h"
#include "Math/Wide.h"
#include "NamedCase.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ShapeRecorder.h"

namespace {

using CanvasTest::CanvasPictureTest;
using CanvasTest::Draw;
using CanvasTest::Drawn;
using CanvasTest::Height;
using CanvasTest::kBlack;
using CanvasTest::kWhite;
using CanvasTest::kYellow;
using CanvasTest::Picture;
using CanvasTest::Rows;
using CanvasTest::TPictureCase;
using CanvasTest::Width;
using Toolkit::TBitmap;
using Toolkit::TCanvas;
using Toolkit::TShapeKind;

// A bitmap with the pen at its default (black) and a yellow brush, so that '#' is outline,
// 'o' is fill and '.' is the untouched white of a new bitmap.
TBitmap& Yellow(TBitmap& bitmap) {
  bitmap.Canvas().Brush.Color = Toolkit::clYellow;
  return bitmap;
}

// The shapes pixel by pixel, straight from their definition, as a reference for the span-based
// rasteriser: a pixel is inside an ellipse when, in coordinates doubled about the box's centre,
// dx²·h² + dy²·w² <= w²·h², and an inside pixel is outline when a 4-neighbour is outside. The
// products take the numbers library's 128-bit integer (the compiler's has none on 32-bit
// processors), on the distances' magnitudes.
using TUInt128 = Math::TWide;

bool Inside(TShapeKind kind, const Toolkit::TRect& box, std::int64_t x, std::int64_t y) {
  const std::int64_t left = std::min(box.Left, box.Right);
  const std::int64_t right = std::max(box.Left, box.Right);
  const std::int64_t top = std::min(box.Top, box.Bottom);
  const std::int64_t bottom = std::max(box.Top, box.Bottom);
  if (x < left || x >= right || y < top || y >= bottom) return false;
  if (kind == TShapeKind::Rectangle) return true;
  const TUInt128 w{static_cast<std::uint64_t>(right - left)};
  const TUInt128 h{static_cast<std::uint64_t>(bottom - top)};
  const TUInt128 dx{static_cast<std::uint64_t>(std::abs(2 * x - (left + right - 1)))};
  const TUInt128 dy{static_cast<std::uint64_t>(std::abs(2 * y - (top + bottom - 1)))};
  return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

char ReferencePart(TShapeKind kind, const Toolkit::TRect& box, std::int64_t x, std::int64_t y) {
  if (!Inside(kind, box, x, y)) return '.';
  const bool edge = !Inside(kind, box, x - 1, y) || !Inside(kind, box, x + 1, y) ||
                    !Inside(kind, box, x, y - 1) || !Inside(kind, box, x, y + 1);
  return edge ? '#' : 'o';
}

std::vector<std::string> Reference(std::int32_t width, std::int32_t height, TShapeKind kind,
                                   const Toolkit::TRect& box) {
  return Rows(width, height,
              [&](std::int32_t x, std::int32_t y) { return ReferencePart(kind, box, x, y); });
}

TEST(BitmapTest, StartsWhiteAndCountsNegativeSizesAsZero) {
  TBitmap bitmap(3, 2);
  EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{"...", "..."}));
  EXPECT_EQ(&bitmap.Canvas(), &bitmap.Canvas());
  EXPECT_EQ(bitmap.Canvas().Pen.Color, Toolkit::clBlack);
  EXPECT_EQ(bitmap.Canvas().Brush.Color, Toolkit::clWhite);

  TBitmap empty(-4, 5);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 5);
  empty.Canvas().Ellipse(-2, -2, 3, 3);
  empty.Canvas().Rectangle(0, 0, 5, 5);
}

TEST(CanvasTest, RectangleOnTheClientRectFramesTheWholePicture) {
  TBitmap bitmap(6, 5);
  bitmap.Canvas().Brush.Color = Toolkit::clRed;
  bitmap.Canvas().Rectangle(0, 0, 6, 5);
  bitmap.Canvas().Brush.Color = Toolkit::clWhite;
  bitmap.Canvas().Rectangle(Toolkit::Rect(0, 0, 6, 5));
  EXPECT_EQ(Picture(bitmap),
            (std::vector<std::string>{"######", "#....#", "#....#", "#....#", "######"}));
}

// The shapes' tables are here; the lines' is with the line tests.
TEST_P(CanvasPictureTest, DrawsExactPixels) {
  const TPictureCase& c = GetParam();
  EXPECT_EQ(Drawn(Width(c.Expected), Height(c.Expected), c.Kind, c.Box), c.Expected);
}

// Disc rows worked out by hand from the rule: for radius 5 the doubled offsets are odd, ±1..±9,
// and row dy keeps the dx with dx² <= 100 - dy², giving 4, 8, 8, 10, 10 pixels from the top.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasPictureTest,
    testing::Values(
        TPictureCase{"RectangleOneWide",
                     TShapeKind::Rectangle,
                     {2, 1, 3, 4},
                     {"....", "..#.", "..#.", "..#.", "...."}},
        TPictureCase{"RectangleSwapped",
                     TShapeKind::Rectangle,
                     {4, 4, 1, 1},
                     {".....", ".###.", ".#o#.", ".###.", "....."}},
        TPictureCase{"RectangleOverTopLeft",
                     TShapeKind::Rectangle,
                     {-1, -1, 3, 3},
                     {"oo#.", "oo#.", "###.", "...."}},
        TPictureCase{
            "DiscRadius1", TShapeKind::Ellipse, {1, 1, 3, 3}, {"....", ".##.", ".##.", "...."}},
        TPictureCase{"DiscRadius2",
                     TShapeKind::Ellipse,
                     {1, 1, 5, 5},
                     {"......", "..##..", ".#oo#.", ".#oo#.", "..##..", "......"}},
        TPictureCase{"DiscRadius5",
                     TShapeKind::Ellipse,
                     {1, 1, 11, 11},
                     {"............", "....####....", "..##oooo##..", "..#oooooo#..",
                      ".#oooooooo#.", ".#oooooooo#.", ".#oooooooo#.", ".#oooooooo#.",
                      "..#oooooo#..", "..##oooo##..", "....####....", "............"}},
        // A box 3 wide and 8 high: the side columns (dx = ±2) keep only the rows with
        // 9·dy² <= 576 - 256, |dy| <= 5, so the top and bottom rows keep the middle pixel alone.
        TPictureCase{"ThinEllipse",
                     TShapeKind::Ellipse,
                     {1, 0, 4, 8},
                     {"..#..", ".#o#.", ".#o#.", ".#o#.", ".#o#.", ".#o#.", ".#o#.", "..#.."}}),
    NamedCase::CaseName<TPictureCase>);

// Corners given right to left, bottom to top or both are put in order first.
TEST(CanvasTest, SwappedCornersDrawTheOrderedBox) {
  for (const TShapeKind kind : {TShapeKind::Rectangle, TShapeKind::Ellipse}) {
    for (const Toolkit::TRect box :
         {Toolkit::Rect(1, 1, 5, 5), Toolkit::Rect(1, 2, 8, 5), Toolkit::Rect(-2, 3, 4, 11)}) {
      const std::vector<std::string> ordered = Drawn(10, 10, kind, box);
      EXPECT_EQ(Drawn(10, 10, kind, {box.Right, box.Top, box.Left, box.Bottom}), ordered);
      EXPECT_EQ(Drawn(10, 10, kind, {box.Left, box.Bottom, box.Right, box.Top}), ordered);
      EXPECT_EQ(Drawn(10, 10, kind, {box.Right, box.Bottom, box.Left, box.Top}), ordered)
          << "box " << box.Left << ", " << box.Top << ", " << box.Right << ", " << box.Bottom;
    }
  }
}

void Clear(TBitmap& bitmap) {
  std::fill_n(bitmap.Pixels(),
              static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()),
              kWhite);
}

// One canvas draws every size in turn, each at two places, so that a shape must come out right
// whatever the canvas drew before it: another size, or the same size elsewhere. The sizes go up
// to a few past 32 pixels a side, around the largest that the canvas keeps the rows of.
TEST(CanvasTest, ShapesFollowThePerPixelRuleForEveryBoxSize) {
  std::vector<std::int32_t> sizes;
  for (std::int32_t size = 1; size <= 13; ++size) sizes.push_back(size);
  sizes.insert(sizes.end(), {31, 32, 33});
  constexpr std::int32_t kSide = 36;
  for (const TShapeKind kind : {TShapeKind::Rectangle, TShapeKind::Ellipse}) {
    TBitmap bitmap(kSide, kSide);
    TCanvas& canvas = Yellow(bitmap).Canvas();
    for (const std::int32_t w : sizes) {
      for (const std::int32_t h : sizes) {
        for (const Toolkit::TPoint at : {Toolkit::TPoint{1, 2}, Toolkit::TPoint{2, 1}}) {
          const Toolkit::TRect box{at.X, at.Y, at.X + w, at.Y + h};
          Clear(bitmap);
          Draw(canvas, kind, box);
          EXPECT_EQ(Picture(bitmap), Reference(kSide, kSide, kind, box))
              << "box " << w << " x " << h << " at " << at.X << ", " << at.Y;
        }
      }
    }
    // The same size once more, now hanging over each edge in turn.
    for (const Toolkit::TRect box : {Toolkit::Rect(-4, 3, 6, 13), Toolkit::Rect(30, 3, 40, 13),
                                     Toolkit::Rect(3, -4, 13, 6), Toolkit::Rect(3, 30, 13, 40)}) {
      Clear(bitmap);
      Draw(canvas, kind, Toolkit::Rect(3, 3, 13, 13));
      Clear(bitmap);
      Draw(canvas, kind, box);
      EXPECT_EQ(Picture(bitmap), Reference(kSide, kSide, kind, box))
          << "box " << box.Left << ", " << box.Top;
    }
  }
  // Long, large and huge boxes, placed so that the outline crosses the bitmap.
  for (const Toolkit::TRect box :
       {Toolkit::Rect(2, -10, 14, 1090), Toolkit::Rect(-600, 3, 14, 12),
        Toolkit::Rect(-8780, -8780, 51220, 51220), Toolkit::Rect(-85347, -43926, 14653, 256074),
        Toolkit::Rect(-1000000000, -2000000000, 8, 2000000000)}) {
    EXPECT_EQ(Drawn(16, 16, TShapeKind::Ellipse, box), Reference(16, 16, TShapeKind::Ellipse, box))
        << "box " << box.Left << ", " << box.Top << ", " << box.Right << ", " << box.Bottom;
  }
}

TEST(CanvasTest, DiscsAreSymmetricAndTouchEveryEdgeOfTheirBox) {
  for (std::int32_t radius = 1; radius <= 9; ++radius) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    const std::int32_t size = 2 * radius + 4;
    const Toolkit::TRect box{2, 2, 2 + 2 * radius, 2 + 2 * radius};
    const std::vector<std::string> picture = Drawn(size, size, TShapeKind::Ellipse, box);
    const auto at = [&](std::int32_t x, std::int32_t y) {
      return picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    bool touchesLeft = false, touchesRight = false, touchesTop = false, touchesBottom = false;
    for (std::int32_t y = 0; y < size; ++y) {
      for (std::int32_t x = 0; x < size; ++x) {
        const bool inBox = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
        if (!inBox) {
          ASSERT_EQ(at(x, y), '.') << x << ", " << y;
          continue;
        }
        const std::int32_t mirrorX = box.Left + box.Right - 1 - x;
        const std::int32_t mirrorY = box.Top + box.Bottom - 1 - y;
        ASSERT_EQ(at(x, y), at(mirrorX, y)) << x << ", " << y;
        ASSERT_EQ(at(x, y), at(x, mirrorY)) << x << ", " << y;
        ASSERT_EQ(at(x, y), at(y, x)) << x << ", " << y;
        const bool outline = at(x, y) == '#';
        touchesLeft = touchesLeft || (outline && x == box.Left);
        touchesRight = touchesRight || (outline && x == box.Right - 1);
        touchesTop = touchesTop || (outline && y == box.Top);
        touchesBottom = touchesBottom || (outline && y == box.Bottom - 1);
      }
    }
    EXPECT_TRUE(touchesLeft && touchesRight && touchesTop && touchesBottom);
  }
}

// A shape hanging over an edge of a small bitmap must show exactly the pixels that a bitmap big
// enough for all of it shows there, outline included.
TEST(CanvasTest, ClippingKeepsTheVisiblePixelsOfTheWholeShape) {
  constexpr std::int32_t kSmall = 10;
  constexpr std::int32_t kMargin = 12;
  const Toolkit::TRect boxes[] = {{1, -1, 11, 9}, {-1, 1, 9, 11}, {2, 3, 12, 13},
                                  {3, 1, 13, 11}, {-5, -4, 6, 7}, {-30, -30, 40, 40},
                                  {4, 8, 9, 10}};
  for (const TShapeKind kind : {TShapeKind::Rectangle, TShapeKind::Ellipse}) {
    for (const Toolkit::TRect& box : boxes) {
      TBitmap small(kSmall, kSmall);
      Draw(Yellow(small).Canvas(), kind, box);
      TBitmap big(kSmall + 2 * kMargin, kSmall + 2 * kMargin);
      Draw(Yellow(big).Canvas(), kind,
           Toolkit::Rect(box.Left + kMargin, box.Top + kMargin, box.Right + kMargin,
                         box.Bottom + kMargin));
      for (std::int32_t y = 0; y < kSmall; ++y) {
        for (std::int32_t x = 0; x < kSmall; ++x) {
          ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + kMargin, y + kMargin))
              << "box " << box.Left << ", " << box.Top << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(CanvasTest, BoxesOutsideOrEmptyDrawNothing) {
  const Toolkit::TRect boxes[] = {{3, 3, 3, 3},
                                  {3, 1, 3, 5},
                                  {1, 3, 5, 3},
                                  {-12, 2, -2, 7},
                                  {2, 9, 7, 20},
                                  {INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10},
                                  {INT_MAX - 5, 0, INT_MAX, INT_MAX},
                                  {INT_MIN, -1, INT_MAX, 0}};
  for (const TShapeKind kind : {TShapeKind::Rectangle, TShapeKind::Ellipse}) {
    for (const Toolkit::TRect& box : boxes) {
      EXPECT_EQ(Drawn(8, 8, kind, box), Drawn(8, 8, kind, Toolkit::TRect{}))
          << "box " << box.Left << ", " << box.Top << ", " << box.Right << ", " << box.Bottom;
    }
  }
  EXPECT_EQ(Drawn(2, 2, TShapeKind::Ellipse, Toolkit::TRect{}),
            (std::vector<std::string>{"..", ".."}));
}

// Boxes as large as 32-bit corners allow, with the bitmap where the rule is easy to work out by
// hand: near the middle of the first ellipse's top edge (its topmost row there is still some
// 65000 pixels wide) and of the second's left edge, and close to the third one's centre.
TEST(CanvasTest, HugeBoxesAreExactNearTheirEdges) {
  EXPECT_EQ(Drawn(6, 3, TShapeKind::Ellipse, {INT_MIN, 0, INT_MAX, INT_MAX}),
            (std::vector<std::string>{"######", "oooooo", "oooooo"}));
  EXPECT_EQ(Drawn(6, 3, TShapeKind::Ellipse, {0, INT_MIN, INT_MAX, INT_MAX}),
            (std::vector<std::string>{"#ooooo", "#ooooo", "#ooooo"}));
  EXPECT_EQ(Drawn(3, 2, TShapeKind::Ellipse, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}),
            (std::vector<std::string>{"ooo", "ooo"}));
  EXPECT_EQ(Drawn(3, 3, TShapeKind::Rectangle, {INT_MAX, INT_MAX, INT_MIN, 1}),
            (std::vector<std::string>{"...", "###", "ooo"}));
}

TEST(CanvasTest, ClearPenAndBrushLeaveTheirPixelsAsTheyWere) {
  struct TCase {
    Toolkit::TPenStyle Pen;
    Toolkit::TBrushStyle Brush;
    char Outline;
    char Fill;
  };
  const TCase cases[] = {{Toolkit::TPenStyle::psClear, Toolkit::TBrushStyle::bsSolid, '?', 'o'},
                         {Toolkit::TPenStyle::psSolid, Toolkit::TBrushStyle::bsClear, '#', '?'},
                         {Toolkit::TPenStyle::psClear, Toolkit::TBrushStyle::bsClear, '?', '?'}};
  const Toolkit::TRect box{1, 1, 9, 8};
  for (const TShapeKind kind : {TShapeKind::Rectangle, TShapeKind::Ellipse}) {
    for (const TCase& c : cases) {
      TBitmap bitmap(10, 9);
      TCanvas& canvas = bitmap.Canvas();
      canvas.Pen.Color = Toolkit::clRed;
      canvas.Brush.Color = Toolkit::clRed;
      canvas.Rectangle(0, 0, 10, 9);
      canvas.Pen = Toolkit::TPen{Toolkit::clBlack, c.Pen};
      canvas.Brush = Toolkit::TBrush{Toolkit::clYellow, c.Brush};
      Draw(canvas, kind, box);
      std::vector<std::string> expected = Reference(10, 9, kind, box);
      for (std::string& row : expected) {
        for (char& part : row) part = part == '#' ? c.Outline : part == 'o' ? c.Fill : '?';
      }
      EXPECT_EQ(Picture(bitmap), expected);
    }
  }
}

// Every pixel around an ellipse keeps what it held, whatever that is, and the shape takes the
// colours of its own call even when one of the same size was just drawn in others. Boxes sit in
// the corners and against the right edge, where a painter that works on groups of pixels reaches
// past the box, and in the bottom right corner, where the bitmap's pixels end.
TEST(CanvasTest, EllipsesKeepTheirSurroundingsAndTakeTheColoursOfTheirCall) {
  constexpr std::int32_t kSide = 40;
  const auto background = [](std::int32_t x, std::int32_t y) {
    return 0xFF000000u | static_cast<std::uint32_t>(y * kSide + x + 1) * 2654435761u >> 8;
  };
  struct TPaint {
    Toolkit::TColor Pen;
    Toolkit::TColor Brush;
  };
  const TPaint paints[] = {{Toolkit::clBlack, Toolkit::clYellow},
                           {Toolkit::clBlack, Toolkit::clRed},
                           {Toolkit::clRed, Toolkit::clRed},
                           {Toolkit::clBlack, Toolkit::clWindow}};
  TBitmap bitmap(kSide, kSide);
  TCanvas& canvas = bitmap.Canvas();
  for (std::int32_t side = 1; side <= 33; ++side) {
    for (const Toolkit::TPoint at : {Toolkit::TPoint{0, 0}, Toolkit::TPoint{kSide - side, 5},
                                     Toolkit::TPoint{kSide - side - 1, kSide - side},
                                     Toolkit::TPoint{kSide - side, kSide - side}}) {
      for (const TPaint& paint : paints) {
        for (std::int32_t y = 0; y < kSide; ++y) {
          for (std::int32_t x = 0; x < kSide; ++x)
            bitmap.Pixels()[y * kSide + x] = background(x, y);
        }
        canvas.Pen.Color = paint.Pen;
        canvas.Brush.Color = paint.Brush;
        const Toolkit::TRect box{at.X, at.Y, at.X + side, at.Y + side};
        canvas.Ellipse(box);
        const std::uint32_t outline = Toolkit::ColorToPixel(Toolkit::ColorToRGB(paint.Pen));
        const std::uint32_t fill = Toolkit::ColorToPixel(Toolkit::ColorToRGB(paint.Brush));
        for (std::int32_t y = 0; y < kSide; ++y) {
          for (std::int32_t x = 0; x < kSide; ++x) {
            const char part = ReferencePart(TShapeKind::Ellipse, box, x, y);
            const std::uint32_t expected = part == '#'   ? outline
                                           : part == 'o' ? fill
                                                         : background(x, y);
            ASSERT_EQ(bitmap.Pixel(x, y), expected) << "side " << side << " at " << at.X << ", "
                                                    << at.Y << ", pixel " << x << ", " << y;
          }
        }
      }
    }
  }
}

TEST(CanvasTest, ColoursAreResolvedToOpaquePixelWords) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = 0x00332211;
  canvas.Brush.Color = Toolkit::clWindow;
  canvas.Rectangle(0, 0, 4, 4);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xFF112233u);
  EXPECT_EQ(bitmap.Pixel(1, 1), Toolkit::ColorToPixel(Toolkit::ColorToRGB(Toolkit::clWindow)));
  EXPECT_EQ(bitmap.Pixel(1, 1) >> 24, 0xFFu);
}

TEST(CanvasTest, EveryCallNotifiesTheObserverWithItsBoxAndThenMarksTheBitmapChanged) {
  TBitmap bitmap(8, 8);
  TCanvas& canvas = Yellow(bitmap).Canvas();
  Toolkit::TShapeRecorder recorder;
  canvas.SetObserver(&recorder);
  // For each change: how many calls the observer had seen by then, and whether the pixels were
  // already drawn. The backend repaints on this event, so both must come first.
  std::vector<std::string> changes;
  bitmap.OnChange = [&](Toolkit::TObject* sender) {
    EXPECT_EQ(sender, &bitmap);
    changes.push_back(std::to_string(recorder.Shapes().size()) +
                      (bitmap.Pixel(5, 5) == kWhite ? " seen" : " seen, drawn"));
  };

  canvas.Ellipse(7, 7, 3, 3);
  canvas.Pen.Style = Toolkit::TPenStyle::psClear;
  canvas.Ellipse(4, 4, 4, 4);
  canvas.Brush.Color = Toolkit::clRed;
  canvas.Rectangle(INT_MIN, 20, 0, INT_MAX);

  const std::vector<Toolkit::TShapeCall>& calls = recorder.Shapes();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Kind, TShapeKind::Ellipse);
  EXPECT_EQ(calls[0].Box, Toolkit::Rect(7, 7, 3, 3));
  EXPECT_EQ(calls[0].Pen.Style, Toolkit::TPenStyle::psSolid);
  EXPECT_EQ(calls[0].Brush.Color, Toolkit::clYellow);
  EXPECT_EQ(calls[1].Box, Toolkit::Rect(4, 4, 4, 4));
  EXPECT_EQ(calls[1].Pen.Style, Toolkit::TPenStyle::psClear);
  EXPECT_EQ(calls[2].Kind, TShapeKind::Rectangle);
  EXPECT_EQ(calls[2].Box, Toolkit::Rect(INT_MIN, 20, 0, INT_MAX));
  EXPECT_EQ(calls[2].Brush.Color, Toolkit::clRed);
  EXPECT_EQ(recorder.Count(TShapeKind::Ellipse), 2u);
  EXPECT_EQ(recorder.Count(TShapeKind::Rectangle), 1u);
  EXPECT_EQ(changes, (std::vector<std::string>{"1 seen, drawn", "2 seen, drawn", "3 seen, drawn"}));

  canvas.SetObserver(nullptr);
  canvas.Rectangle(0, 0, 1, 1);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(changes.size(), 4u);
  recorder.Clear();
  EXPECT_TRUE(recorder.Shapes().empty());
}

}  // namespace
