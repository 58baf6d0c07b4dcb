// The renderer's drawing for any turn, number of seeds and size: for the window's choices it is
// the draw command's own, call for call and, at every pause, pixel for pixel; for others the
// frame and the centre follow the size, the seeds are the seed geometry's, and seeds beyond the
// picture's edge run past it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Render/Growth.h"
#include "Spirals/SpiralCounts.h"
#include "Spirals/Turn.h"
#include "Toolkit/Forms.h"
#include "Toolkit/HeadlessWidgetSet.h"
#include "Toolkit/ShapeRecorder.h"

namespace {

using namespace Toolkit;

// Copies the pixels out, so that a picture taken at a pause stays as it was while drawing goes on
// in the same bitmap.
std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap) {
  return {bitmap.Pixels(),
          bitmap.Pixels() + static_cast<std::size_t>(bitmap.Width() * bitmap.Height())};
}

// Compares kind, box, pen and brush of each call in order and stops at the first difference. The
// sizes are checked first because the loop indexes both lists. A failed ASSERT leaves just this
// helper, so the calling test carries on.
void ExpectSameCalls(const std::vector<TShapeCall>& actual,
                     const std::vector<TShapeCall>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    ASSERT_EQ(actual[i].Kind, expected[i].Kind);
    ASSERT_EQ(actual[i].Box, expected[i].Box);
    ASSERT_EQ(actual[i].Pen.Color, expected[i].Pen.Color);
    ASSERT_EQ(actual[i].Pen.Style, expected[i].Pen.Style);
    ASSERT_EQ(actual[i].Brush.Color, expected[i].Brush.Color);
    ASSERT_EQ(actual[i].Brush.Style, expected[i].Brush.Style);
  }
}

// What one run of a drawing leaves to compare: the shape calls in order, a full copy of the
// picture at each pause, and the picture at the end.
struct TRecordedDrawing {
  std::vector<TShapeCall> Calls;
  std::vector<std::vector<std::uint32_t>> AtPauses;
  std::vector<std::uint32_t> Finished;
};

// Draws on a fresh square bitmap. The recorder is attached before drawing starts so that the
// frame's rectangle becomes call 0 and seed i becomes call i + 1, which the tests below rely on.
// Without colours the seeds are yellow.
TRecordedDrawing Grown(const Render::TGrowth& growth, std::int32_t size,
                       std::span<const TColor> colours = {}) {
  TBitmap bitmap(size, size);
  TShapeRecorder recorder;
  TRecordedDrawing drawing;
  bitmap.Canvas().SetObserver(&recorder);
  Render::DrawGrowth(bitmap, growth, colours,
                     [&] { drawing.AtPauses.push_back(PixelsOf(bitmap)); });
  drawing.Calls = recorder.Shapes();
  drawing.Finished = PixelsOf(bitmap);
  return drawing;
}

// Runs the form's own button handler and the renderer for each pairing of three rotations and two
// styles, and requires the same calls and the same pixels from both.
TEST(Growth, TheWindowsChoicesAreTheDrawCommandsOwnDrawing) {
  TForm1* form = nullptr;
  Application->CreateForm(form);
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE("rotation " + std::to_string(rotation) + ", style " + std::to_string(style));
      form->RotateRBox->SetItemIndex(rotation);
      form->StyleBox->SetItemIndex(style);
      TRecordedDrawing window;
      TShapeRecorder recorder;
      TCanvas& canvas = form->Image1->Canvas();
      canvas.SetObserver(&recorder);
      // The handler lets messages be processed at each of its pauses, so this hook sees the
      // half-finished picture just when a user would.
      HeadlessWidgetSet().OnProcessMessages = [&] {
        window.AtPauses.push_back(PixelsOf(*form->Image1->Picture()));
      };
      form->DrawBtnClick(nullptr);
      // The hook and the observer refer to locals of this pass of the loop, so both are taken off
      // before those go out of scope.
      HeadlessWidgetSet().OnProcessMessages = nullptr;
      canvas.SetObserver(nullptr);

      const TRecordedDrawing grown =
          Grown({Spirals::RotationTurn(rotation).Theta, style, 901}, form->Image1->Width());
      ExpectSameCalls(grown.Calls, recorder.Shapes());
      // With 901 seeds the pauses come after seeds 0, 16, … 896, which is 900 / 16 + 1 = 57 in
      // whole numbers.
      ASSERT_EQ(grown.AtPauses.size(), 57u);
      ASSERT_EQ(grown.AtPauses.size(), window.AtPauses.size());
      for (std::size_t p = 0; p < grown.AtPauses.size(); ++p) {
        // Compared inside ASSERT_TRUE so that a failure names the pause instead of printing two
        // whole pictures.
        ASSERT_TRUE(grown.AtPauses[p] == window.AtPauses[p]) << "pause " << p;
      }
      EXPECT_TRUE(grown.Finished == PixelsOf(*form->Image1->Picture()));
    }
  }
  delete form;
}

TEST(Growth, AnySizeAndNumberOfSeedsDrawsAboutTheCentre) {
  struct TCase {
    std::int32_t Size;
    std::int32_t Seeds;
    std::int32_t Style;
  };
  const double theta = Spirals::FractionTurn(1373, 3600, "137.3°").Theta;
  // 16 and 17 seeds lie on either side of a pause: (16 - 1) / 16 + 1 is 1 and (17 - 1) / 16 + 1 is
  // 2. The odd sizes check that the centre is rounded down, 7 / 2 to 3 and 301 / 2 to 150.
  for (const TCase& c : {TCase{1, 1, 0}, TCase{7, 2, 0}, TCase{100, 16, 1}, TCase{100, 17, 0},
                         TCase{60, 3000, 0}, TCase{301, 5000, 1}}) {
    SCOPED_TRACE(std::to_string(c.Size) + " pixels, " + std::to_string(c.Seeds) + " seeds");
    const TRecordedDrawing grown = Grown({theta, c.Style, c.Seeds}, c.Size);
    // One call for each seed and one for the frame, which comes first so that the seeds lie over
    // it.
    ASSERT_EQ(grown.Calls.size(), static_cast<std::size_t>(c.Seeds) + 1);
    EXPECT_EQ(grown.Calls[0].Kind, TShapeKind::Rectangle);
    EXPECT_EQ(grown.Calls[0].Box, Rect(0, 0, c.Size, c.Size));
    EXPECT_EQ(grown.Calls[0].Brush.Color, clWhite);
    const auto seeds =
        Spirals::PlaceDrawingSeeds(theta, c.Style, {c.Size / 2, c.Size / 2}, c.Seeds);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      ASSERT_EQ(grown.Calls[i + 1].Kind, TShapeKind::Ellipse) << i;
      ASSERT_EQ(grown.Calls[i + 1].Box, seeds[i].Box) << i;
      ASSERT_EQ(grown.Calls[i + 1].Brush.Color, clYellow) << i;
    }
    // A pause after seeds 0, 16, 32, … as the window has.
    EXPECT_EQ(grown.AtPauses.size(), static_cast<std::size_t>((c.Seeds - 1) / 16 + 1));

    // The same drawing from the seeds placed beforehand.
    TBitmap bitmap(c.Size, c.Size);
    TShapeRecorder recorder;
    bitmap.Canvas().SetObserver(&recorder);
    std::vector<std::vector<std::uint32_t>> atPauses;
    Render::DrawGrowth(bitmap, seeds, {}, [&] { atPauses.push_back(PixelsOf(bitmap)); });
    ExpectSameCalls(recorder.Shapes(), grown.Calls);
    EXPECT_TRUE(atPauses == grown.AtPauses);
    EXPECT_TRUE(PixelsOf(bitmap) == grown.Finished);
  }
}

// Seeds past the edge are cut off as on the screen: a small picture is the middle of a large
// one with the same discs moved to its middle, but for the frame's outline where no disc
// covers it.
TEST(Growth, SeedsPastTheEdgeRunOffThePicture) {
  const double theta = Spirals::RotationTurn(0).Theta;
  for (const std::int32_t style : {0, 1}) {
    SCOPED_TRACE("style " + std::to_string(style));
    const TRecordedDrawing small = Grown({theta, style, 3000}, 60);
    // The small picture's centre, 30, moved by 570 falls on 600, the middle of this one. Its 60 ×
    // 60 pixels therefore match columns and rows 570 to 629 here. No frame is drawn on this
    // bitmap.
    TBitmap bitmap(1200, 1200);
    bitmap.Canvas().Brush.Color = clYellow;
    for (const auto& seed : Spirals::PlaceDrawingSeeds(theta, style, {30, 30}, 3000)) {
      bitmap.Canvas().Ellipse(seed.Box.Left + 570, seed.Box.Top + 570, seed.Box.Right + 570,
                              seed.Box.Bottom + 570);
    }
    const TRecordedDrawing large{{}, {}, PixelsOf(bitmap)};
    std::int32_t outline = 0;
    for (std::int32_t y = 0; y < 60; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) {
        const std::uint32_t inSmall = small.Finished[static_cast<std::size_t>(y * 60 + x)];
        const std::uint32_t inLarge =
            large.Finished[static_cast<std::size_t>((y + 570) * 1200 + x + 570)];
        const bool onOutline = x == 0 || y == 0 || x == 59 || y == 59;
        // White in the large picture means that no disc reached this pixel, so the small one must
        // show its black frame there. Everywhere else, and where a disc covers the frame, the two
        // must agree.
        if (onOutline && inLarge == 0xFFFFFFFFu) {
          ASSERT_EQ(inSmall, 0xFF000000u) << x << ", " << y;
          ++outline;
        } else {
          ASSERT_EQ(inSmall, inLarge) << x << ", " << y;
        }
      }
    }
    // The seeds cover some of the outline, not all of it.
    EXPECT_GT(outline, 0);
    // A 60 × 60 picture has 4 × 60 - 4 = 236 outline pixels, each corner counted once.
    EXPECT_LT(outline, 236);
  }
}

TEST(Growth, SeedsTakeTheirOwnColoursWhenGiven) {
  const double theta = Spirals::RotationTurn(0).Theta;
  // Red and blue each appear twice, so a colour has to be taken by the seed's position in the
  // list. TColor keeps red in its lowest byte, which makes 0xFF0000 blue.
  const std::vector<TColor> colours = {clRed, 0xFF0000, 0x00FF00, clRed, 0xFF0000};
  const TRecordedDrawing grown = Grown({theta, 1, 5}, 50, colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(grown.Calls[i + 1].Brush.Color, colours[i]) << i;
  }
  TBitmap bitmap(10, 10);
  // When colours are given there must be one for each seed; five for four seeds is refused.
  EXPECT_THROW(Render::DrawGrowth(bitmap, {theta, 0, 4}, colours), std::logic_error);
}

}  // namespace
