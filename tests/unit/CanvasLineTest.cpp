// Exact pixels of the canvas's lines: hand-worked pictures, every line between the points of a
// small grid and lines with ends far outside the bitmap against a per-pixel reference, the
// direction rule, the pen position and what the observer is told.
#include <climits>
#include <cstdint>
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
using CanvasTest::kBlack;
using CanvasTest::kWhite;
using CanvasTest::Picture;
using CanvasTest::Rows;
using CanvasTest::TPictureCase;
using Toolkit::TBitmap;
using Toolkit::TCanvas;
using Toolkit::TPoint;
using Toolkit::TShapeKind;

std::vector<std::string> Drawn(std::int32_t width, std::int32_t height, TPoint from, TPoint to) {
  return CanvasTest::Drawn(width, height, TShapeKind::Line, {from.X, from.Y, to.X, to.Y});
}

// The line straight from its definition, one pixel at a time and without stepping: a pixel is
// on the line when its major coordinate is one of the n steps from the start (the end's own step
// left out) and its minor coordinate b is the nearest to the exact line there, halves going to
// the smaller: b − 1/2 < minor0 + t·dMinor/n <= b + 1/2, multiplied out by 2n.
// The products reach 2^67: they are worked out modulo 2^128 in the numbers library's unsigned
// 128-bit integer (32-bit processors have no built-in one) and compared as the signed values
// they stand for, which 2^127 added to both puts in unsigned order.
Math::TWide Wide(std::int64_t value) {
  return static_cast<Math::TWide>(value);
}
bool SignedLess(Math::TWide a, Math::TWide b) {
  const Math::TWide bias = Math::TWide{1} << 127;
  return a + bias < b + bias;
}

bool OnLine(TPoint from, TPoint to, std::int64_t x, std::int64_t y) {
  const std::int64_t dx = std::int64_t{to.X} - from.X;
  const std::int64_t dy = std::int64_t{to.Y} - from.Y;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t majorDelta = xMajor ? dx : dy;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t n = majorDelta < 0 ? -majorDelta : majorDelta;
  const std::int64_t along = xMajor ? x - from.X : y - from.Y;
  const std::int64_t t = majorDelta < 0 ? -along : along;
  if (n == 0 || t < 0 || t >= n) return false;
  const Math::TWide across = Wide(xMajor ? y - from.Y : x - from.X);
  const Math::TWide exact = Wide(2 * minorDelta) * Wide(t);
  const Math::TWide low = Wide(2 * n) * across - Wide(n);
  const Math::TWide high = Wide(2 * n) * across + Wide(n);
  return SignedLess(low, exact) && !SignedLess(high, exact);
}

std::vector<std::string> Reference(std::int32_t width, std::int32_t height, TPoint from,
                                   TPoint to) {
  return Rows(width, height,
              [&](std::int32_t x, std::int32_t y) { return OnLine(from, to, x, y) ? '#' : '.'; });
}

// Worked by hand: the end pixel is never drawn; from (0, 0) to (4, 1) the exact line is at
// y = t/4, so step 2 sits on the half between rows 0 and 1 and goes to row 0; from (4, 1) back
// to (0, 0) the same half at x = 2 goes to row 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasPictureTest,
    testing::Values(
        TPictureCase{"Horizontal", TShapeKind::Line, {1, 1, 4, 1}, {".....", ".###.", "....."}},
        TPictureCase{
            "HorizontalBackwards", TShapeKind::Line, {4, 1, 1, 1}, {".....", "..###", "....."}},
        TPictureCase{"Vertical", TShapeKind::Line, {1, 0, 1, 3}, {".#.", ".#.", ".#.", "..."}},
        TPictureCase{"Diagonal", TShapeKind::Line, {0, 0, 3, 3}, {"#...", ".#..", "..#.", "...."}},
        TPictureCase{
            "AntiDiagonal", TShapeKind::Line, {3, 0, 0, 3}, {"...#", "..#.", ".#..", "...."}},
        TPictureCase{
            "ShallowHalfGoesUp", TShapeKind::Line, {0, 0, 4, 1}, {"###..", "...#.", "....."}},
        TPictureCase{"ShallowHalfGoesUpBackwards",
                     TShapeKind::Line,
                     {4, 1, 0, 0},
                     {".##..", "...##", "....."}},
        TPictureCase{"Steep",
                     TShapeKind::Line,
                     {1, 0, 2, 5},
                     {".#..", ".#..", ".#..", "..#.", "..#.", "...."}},
        TPictureCase{"OneStep", TShapeKind::Line, {2, 2, 3, 2}, {"....", "....", "..#.", "...."}},
        TPictureCase{"NoLength", TShapeKind::Line, {1, 1, 1, 1}, {"...", "...", "..."}},
        TPictureCase{"CrossesTheBitmap",
                     TShapeKind::Line,
                     {-3, -1, 7, 4},
                     {"#....", ".##..", "...##", "....."}}),
    NamedCase::CaseName<TPictureCase>);

// Every line between two points of a grid that reaches past the bitmap on every side: all
// directions, lengths and tie cases, and lines that start or end outside.
TEST(CanvasLineTest, EveryLineOfAGridFollowsThePerPixelRule) {
  constexpr std::int32_t kSide = 8;
  TBitmap bitmap(kSide, kSide);
  TCanvas& canvas = bitmap.Canvas();
  for (std::int32_t x0 = -3; x0 <= kSide + 2; ++x0) {
    for (std::int32_t y0 = -3; y0 <= kSide + 2; ++y0) {
      for (std::int32_t x1 = -3; x1 <= kSide + 2; ++x1) {
        for (std::int32_t y1 = -3; y1 <= kSide + 2; ++y1) {
          std::fill_n(bitmap.Pixels(), kSide * kSide, kWhite);
          canvas.MoveTo(x0, y0);
          canvas.LineTo(x1, y1);
          ASSERT_EQ(Picture(bitmap), Reference(kSide, kSide, {x0, y0}, {x1, y1}))
              << "line " << x0 << ", " << y0 << " to " << x1 << ", " << y1;
        }
      }
    }
  }
}

TEST(CanvasLineTest, LinesWithFarEndsAreExactWhereTheyCrossTheBitmap) {
  const struct {
    TPoint From;
    TPoint To;
  } lines[] = {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
               {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
               {{INT_MIN, 3}, {INT_MAX, 4}},
               {{-2000000000, -7}, {2000000001, 20}},
               {{5, INT_MIN}, {2, INT_MAX}},
               {{-1000003, 1000000}, {1000010, -1000001}},
               {{INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}},
               {{3, 3}, {INT_MAX, INT_MAX - 7}}};
  for (const auto& line : lines) {
    EXPECT_EQ(Drawn(12, 12, line.From, line.To), Reference(12, 12, line.From, line.To))
        << "line " << line.From.X << ", " << line.From.Y << " to " << line.To.X << ", "
        << line.To.Y;
  }
}

// A line and its reverse differ in their ends only: each covers its start and not its end.
TEST(CanvasLineTest, ALineAndItsReverseCoverTheSamePixelsButForTheirEnds) {
  constexpr std::int32_t kSide = 24;
  const TPoint ends[] = {{0, 0}, {23, 5}, {7, 19}, {2, 22}, {20, 21}, {11, 12}, {1, 13}};
  const auto drawnWithEnd = [](TPoint from, TPoint to) {
    TBitmap bitmap(kSide, kSide);
    bitmap.Canvas().MoveTo(from.X, from.Y);
    bitmap.Canvas().LineTo(to.X, to.Y);
    EXPECT_EQ(bitmap.Pixel(to.X, to.Y), kWhite);
    bitmap.Pixels()[to.Y * kSide + to.X] = kBlack;
    return Picture(bitmap);
  };
  for (const TPoint a : ends) {
    for (const TPoint b : ends) {
      if (a == b) continue;
      EXPECT_EQ(drawnWithEnd(a, b), drawnWithEnd(b, a))
          << a.X << ", " << a.Y << " and " << b.X << ", " << b.Y;
    }
  }
}

TEST(CanvasLineTest, LinesRunFromThePenPositionAndMoveIt) {
  TBitmap bitmap(6, 4);
  TCanvas& canvas = bitmap.Canvas();
  EXPECT_EQ(canvas.PenPos, (TPoint{0, 0}));
  canvas.LineTo(3, 0);
  EXPECT_EQ(canvas.PenPos, (TPoint{3, 0}));
  canvas.LineTo(3, 3);
  canvas.MoveTo(5, 3);
  EXPECT_EQ(canvas.PenPos, (TPoint{5, 3}));
  canvas.LineTo(4, 3);
  EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{"####..", "...#..", "...#..", ".....#"}));
}

TEST(CanvasLineTest, TheObserverSeesEachLineAsGivenAndTheBitmapChanges) {
  TBitmap bitmap(5, 5);
  TCanvas& canvas = bitmap.Canvas();
  Toolkit::TShapeRecorder log;
  canvas.SetObserver(&log);
  int changes = 0;
  bitmap.OnChange = [&](Toolkit::TObject*) { ++changes; };

  canvas.MoveTo(-10, 2);
  EXPECT_TRUE(log.Shapes().empty());
  EXPECT_EQ(changes, 0);
  canvas.Pen.Color = Toolkit::clRed;
  canvas.LineTo(10, 2);
  canvas.Pen.Style = Toolkit::TPenStyle::psClear;
  canvas.LineTo(0, 0);

  ASSERT_EQ(log.Shapes().size(), 2u);
  EXPECT_EQ(log.Shapes()[0].Kind, Toolkit::TShapeKind::Line);
  EXPECT_EQ(log.Shapes()[0].Box, Toolkit::Rect(-10, 2, 10, 2));
  EXPECT_EQ(log.Shapes()[0].Pen.Color, Toolkit::clRed);
  EXPECT_EQ(log.Shapes()[1].Box, Toolkit::Rect(10, 2, 0, 0));
  EXPECT_EQ(log.Shapes()[1].Pen.Style, Toolkit::TPenStyle::psClear);
  EXPECT_EQ(changes, 2);
  // The clear pen left the red row alone and drew nothing of its own.
  for (std::int32_t x = 0; x < 5; ++x) EXPECT_EQ(bitmap.Pixel(x, 2), 0xFFFF0000u) << x;
  EXPECT_EQ(bitmap.Pixel(2, 1), kWhite);
  EXPECT_EQ(canvas.PenPos, (TPoint{0, 0}));
}

}  // namespace
