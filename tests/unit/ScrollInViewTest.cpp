// Where a window smaller than its controls scrolls to show the control that has the focus.
#include <gtest/gtest.h>

#include <vector>

#include "Toolkit/ScrollInView.h"

namespace {

using Toolkit::Rect;
using Toolkit::TPoint;
using Toolkit::TRect;

// Each row gives a view and a control, and the two axes are settled independently: a row that
// needs only vertical scrolling keeps its X.
TEST(ScrollInView, ShowsTheControlWithTheLeastScrolling) {
  // A visible part of 300 x 200 at (0, 0) or scrolled; controls of the layout's sizes.
  struct TCase {
    const char* What;
    // In the same coordinates as Control, so its top left corner is the current scroll position.
    TRect Visible;
    TRect Control;
    // The new scroll position itself, not a distance to move: a view left alone at (0, 300)
    // expects {0, 300}.
    TPoint Expected;
  };
  // Scrolling down or right subtracts the view's size from the control's far edge: 457 - 200 =
  // 257, and 400 - 300 = 100 across. Scrolling back takes the near edge itself, as does a control
  // too large to fit.
  const std::vector<TCase> cases{
      {"already in view", Rect(0, 0, 300, 200), Rect(8, 8, 107, 33), {0, 0}},
      {"below: its bottom edge at the bottom",
       Rect(0, 0, 300, 200),
       Rect(8, 432, 107, 457),
       {0, 257}},
      {"above: its top edge at the top", Rect(0, 300, 300, 500), Rect(8, 8, 107, 33), {0, 8}},
      {"right of it and below", Rect(0, 0, 300, 200), Rect(256, 344, 400, 425), {100, 225}},
      {"left of it", Rect(200, 0, 500, 200), Rect(8, 8, 107, 33), {8, 0}},
      {"touching the edge counts as in view", Rect(0, 0, 300, 200), Rect(0, 150, 300, 200), {0, 0}},
      {"taller than the view: its top", Rect(0, 0, 300, 200), Rect(8, 250, 241, 579), {0, 250}},
      {"taller, the view inside it stays",
       Rect(0, 300, 300, 500),
       Rect(8, 250, 241, 579),
       {0, 300}},
      {"taller, the view over its top edge: its top",
       Rect(0, 200, 300, 400),
       Rect(8, 250, 241, 579),
       {0, 250}},
      {"wider and taller: its top left corner",
       Rect(700, 500, 800, 600),
       Rect(256, 8, 681, 433),
       {256, 8}},
  };
  for (const TCase& c : cases) {
    const TPoint position = Toolkit::ScrollInView(c.Visible, c.Control);
    // A mismatch doesn't stop the loop, so the row's label tells which case failed.
    EXPECT_EQ(position.X, c.Expected.X) << c.What;
    EXPECT_EQ(position.Y, c.Expected.Y) << c.What;
  }
}

}  // namespace
