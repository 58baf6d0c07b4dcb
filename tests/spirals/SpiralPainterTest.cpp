// Colouring a finished drawing gives the picture that drawing each seed in its colour from the
// start gives, pixel for pixel, with the record to match; a record that is not the seeds' is
// refused. The family lines join exactly the seeds that the rings say, in their colours.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralPainter.h"
#include "Toolkit/ShapeRecorder.h"

namespace {

using Toolkit::TBitmap;
using Toolkit::TCanvas;
using Toolkit::TColor;
using Toolkit::TShapeCall;
using Toolkit::TShapeKind;

// The draw command's picture: the framed white square, then every seed's disc in yellow.
void DrawLikeTheProgram(TCanvas& canvas, std::span<const SeedGeometry::TPlacedSeed> seeds,
                        std::span<const TColor> colours) {
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Rectangle(0, 0, 425, 425);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    canvas.Brush.Color = colours.empty() ? Toolkit::clYellow : colours[i];
    canvas.Ellipse(seeds[i].Box);
  }
}

// Draws as the program does on the bitmap and returns the drawing calls, as the renderer records
// them for colouring.
std::vector<TShapeCall> RecordedDrawing(TBitmap& bitmap,
                                        std::span<const SeedGeometry::TPlacedSeed> seeds) {
  Toolkit::TShapeRecorder recorder;
  bitmap.Canvas().SetObserver(&recorder);
  DrawLikeTheProgram(bitmap.Canvas(), seeds, {});
  bitmap.Canvas().SetObserver(nullptr);
  return recorder.Shapes();
}

std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap) {
  return {bitmap.Pixels(), bitmap.Pixels() + bitmap.Width() * bitmap.Height()};
}

TEST(SpiralPainter, ColouredSeedsAreTheDrawingMadeWithThoseColours) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      for (const std::int32_t arms : {1, 21, 55}) {
        SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(style) + ", " +
                     std::to_string(arms) + " arms");
        const auto seeds = SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
        const std::vector<TColor> colours = Spirals::ArmColours(seeds, arms);

        TBitmap coloured(425, 425);
        const std::vector<TShapeCall> recorded = RecordedDrawing(coloured, seeds);
        std::vector<TShapeCall> shapes = recorded;
        Spirals::ColourSeeds(coloured.Canvas(), shapes, seeds, colours);

        TBitmap reference(425, 425);
        DrawLikeTheProgram(reference.Canvas(), seeds, colours);
        EXPECT_TRUE(PixelsOf(coloured) == PixelsOf(reference));

        ASSERT_EQ(shapes.size(), recorded.size());
        EXPECT_EQ(shapes[0].Brush.Color, Toolkit::clWhite);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
          const TShapeCall& disc = shapes[i + 1];
          ASSERT_EQ(disc.Kind, TShapeKind::Ellipse);
          ASSERT_EQ(disc.Box, seeds[i].Box);
          ASSERT_EQ(disc.Brush.Color, colours[i]) << "seed " << i;
          ASSERT_EQ(disc.Pen.Color, Toolkit::clBlack) << "seed " << i;
        }
        EXPECT_EQ(coloured.Canvas().Brush.Color, Toolkit::clYellow);  // as the drawing left it
      }
    }
  }
}

TEST(SpiralPainter, ColouringRefusesARecordThatIsNotTheSeeds) {
  const auto seeds = SeedGeometry::PlaceSeeds(0, 0, {212, 212});
  const std::vector<TColor> colours = Spirals::ArmColours(seeds, 8);
  TBitmap bitmap(425, 425);
  std::vector<TShapeCall> good = RecordedDrawing(bitmap, seeds);

  std::vector<TShapeCall> moved = good;
  moved[300].Box.Left += 1;
  std::vector<TShapeCall> missing = good;
  missing.pop_back();
  for (auto* shapes : {&moved, &missing}) {
    const std::vector<TShapeCall> before = *shapes;
    const std::vector<std::uint32_t> pixels = PixelsOf(bitmap);
    EXPECT_THROW(Spirals::ColourSeeds(bitmap.Canvas(), *shapes, seeds, colours), std::logic_error);
    EXPECT_TRUE(PixelsOf(bitmap) == pixels) << "a refused record must leave the picture alone";
    EXPECT_EQ(shapes->size(), before.size());
  }
  EXPECT_THROW(Spirals::ColourSeeds(bitmap.Canvas(), good, seeds,
                                    std::span<const TColor>(colours).first(900)),
               std::logic_error);
}

TEST(SpiralPainter, FamilyLinesJoinTheSeedsOfTheRingsWhereEachFamilyIsSeen) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(style));
      const auto spirals = Spirals::AnalyseDrawing(rotation, style, {212, 212});
      const auto outer = Spirals::OuterFamilies(spirals.Rings);
      ASSERT_EQ(outer.size(), 2u);

      // Expected, in drawing order: seed i to seed i + k wherever both lie in rings that list
      // k, centre to centre, in the family's colour.
      const auto ringOf = [&](std::int32_t i) -> const Spirals::TRing& {
        for (const auto& ring : spirals.Rings) {
          if (i >= ring.First && i <= ring.Last) return ring;
        }
        throw std::out_of_range("no ring");
      };
      const auto lists = [](const Spirals::TRing& ring, std::int32_t k) {
        for (const auto& family : ring.Families) {
          if (family.Count == k) return true;
        }
        return false;
      };
      std::vector<std::pair<TColor, Toolkit::TRect>> expected;
      for (std::size_t f = 0; f < 2; ++f) {
        const std::int32_t k = outer[f].Count;
        for (std::int32_t i = 0; i + k <= 900; ++i) {
          if (!lists(ringOf(i), k) || !lists(ringOf(i + k), k)) continue;
          const auto& a = spirals.Seeds[static_cast<std::size_t>(i)].Position;
          const auto& b = spirals.Seeds[static_cast<std::size_t>(i + k)].Position;
          expected.emplace_back(Spirals::FamilyLineColours[f], Toolkit::Rect(a.X, a.Y, b.X, b.Y));
        }
      }

      TBitmap bitmap(425, 425);
      Toolkit::TShapeRecorder recorder;
      bitmap.Canvas().SetObserver(&recorder);
      bitmap.Canvas().Pen.Color = Toolkit::clRed;
      Spirals::DrawFamilyLines(bitmap.Canvas(), spirals.Seeds, spirals.Rings, outer);
      EXPECT_EQ(bitmap.Canvas().Pen.Color, Toolkit::clRed);

      std::vector<std::pair<TColor, Toolkit::TRect>> drawn;
      for (const TShapeCall& call : recorder.Shapes()) {
        ASSERT_EQ(call.Kind, TShapeKind::Line);
        drawn.emplace_back(call.Pen.Color, call.Box);
      }
      EXPECT_TRUE(drawn == expected)
          << drawn.size() << " lines drawn, " << expected.size() << " expected";
      // The outer ring sees both families, so lines reach its seeds.
      EXPECT_GT(expected.size(), 100u);
    }
  }
}

}  // namespace
