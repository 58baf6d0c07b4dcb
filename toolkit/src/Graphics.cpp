// The canvas paints a shape row by row: the rasteriser says which span of each row the shape
// covers and which part of it is fill, and the canvas copies the pen's and the brush's pixel
// words onto the parts that fall inside the bitmap.
#include "Toolkit/Graphics.h"

#include <algorithm>
#include <cstddef>

#include "LineRaster.h"
#include "Raster.h"

namespace Toolkit {

namespace {

// What one drawing call copies onto the bitmap; a clear pen or brush leaves its pixels alone.
struct TPaintColors {
  bool DrawOutline;
  bool DrawFill;
  std::uint32_t Outline;
  std::uint32_t Fill;
};

TPaintColors PaintColorsOf(const TPen& pen, const TBrush& brush) {
  return TPaintColors{pen.Style != TPenStyle::psClear, brush.Style != TBrushStyle::bsClear,
                      ColorToPixel(ColorToRGB(pen.Color)), ColorToPixel(ColorToRGB(brush.Color))};
}

// Spans of a seed are a few pixels long, where a plain loop beats std::fill_n's set-up.
inline void FillSpan(std::uint32_t* row, std::int64_t left, std::int64_t right,
                     std::uint32_t pixel) {
  for (std::int64_t x = left; x <= right; ++x) row[x] = pixel;
}

// Paints every visible row of a shape, computing the spans only for the rows inside the bitmap
// (and their two neighbours), so boxes with huge coordinates cost no more than small ones.
template <typename TRows>
void PaintShape(TBitmap& bitmap, const Raster::TBox& box, const TPaintColors& colors) {
  const std::int64_t width = bitmap.Width();
  const std::int64_t height = bitmap.Height();
  if (box.IsEmpty() || box.Right <= 0 || box.Bottom <= 0 || box.Left >= width ||
      box.Top >= height) {
    return;
  }
  if (!colors.DrawOutline && !colors.DrawFill) return;
  const TRows rows(box);
  std::uint32_t* const pixels = bitmap.Pixels();
  const std::int64_t firstRow = std::max<std::int64_t>(box.Top, 0);
  const std::int64_t lastRow = std::min(box.Bottom, height) - 1;
  const auto paintRows = [&](auto fill) {
    Raster::ScanRows(
        rows, firstRow, lastRow, [&](std::int64_t y, Raster::TSpan span, Raster::TSpan interior) {
          std::uint32_t* const row =
              pixels + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(width);
          if (interior.IsEmpty()) {
            if (colors.DrawOutline) fill(row, span.Left, span.Right, colors.Outline);
            return;
          }
          if (colors.DrawOutline) {
            fill(row, span.Left, interior.Left - 1, colors.Outline);
            fill(row, interior.Right + 1, span.Right, colors.Outline);
          }
          if (colors.DrawFill) fill(row, interior.Left, interior.Right, colors.Fill);
        });
  };
  // Most shapes lie between the bitmap's side edges; only the others pay for clipping columns.
  if (box.Left >= 0 && box.Right <= width) {
    paintRows([](std::uint32_t* row, std::int64_t left, std::int64_t right, std::uint32_t pixel) {
      FillSpan(row, left, right, pixel);
    });
  } else {
    paintRows(
        [width](std::uint32_t* row, std::int64_t left, std::int64_t right, std::uint32_t pixel) {
          FillSpan(row, std::max<std::int64_t>(left, 0), std::min(right, width - 1), pixel);
        });
  }
}

// Whether the profile path may paint the box: both colours are painted and the box lies wholly
// inside the bitmap, so no row or column needs clipping.
bool CanPaintFromProfile(const TBitmap& bitmap, const Raster::TBox& box,
                         const TPaintColors& colors) noexcept {
  return colors.DrawOutline && colors.DrawFill &&
         Raster::TEllipseProfile::Fits(box.Width(), box.Height()) && box.Left >= 0 &&
         box.Top >= 0 && box.Right <= bitmap.Width() && box.Bottom <= bitmap.Height();
}

void PaintProfile(TBitmap& bitmap, const Raster::TBox& box, const Raster::TEllipseProfile& profile,
                  const TPaintColors& colors) {
  const std::ptrdiff_t width = bitmap.Width();
  std::uint32_t* const corner = bitmap.Pixels() + box.Top * width + box.Left;
  for (const Raster::TEllipseProfile::TRow& row : profile) {
    std::uint32_t* const pixels = corner + row.Y * width;
    FillSpan(pixels, row.Left, row.FillLeft - 1, colors.Outline);
    FillSpan(pixels, row.FillLeft, row.FillRight, colors.Fill);
    FillSpan(pixels, row.FillRight + 1, row.Right, colors.Outline);
  }
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap)
    : FBitmap(bitmap), FEllipseProfile(std::make_unique<Raster::TEllipseProfile>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
  PaintShape<Raster::TRectangleRows>(FBitmap, Raster::Normalized(left, top, right, bottom),
                                     PaintColorsOf(Pen, Brush));
  Finish(TShapeKind::Rectangle, Rect(left, top, right, bottom));
}

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
  const Raster::TBox box = Raster::Normalized(left, top, right, bottom);
  const TPaintColors colors = PaintColorsOf(Pen, Brush);
  if (CanPaintFromProfile(FBitmap, box, colors)) {
    if (!FEllipseProfile->IsFor(box.Width(), box.Height())) {
      FEllipseProfile->Build(box.Width(), box.Height());
    }
    PaintProfile(FBitmap, box, *FEllipseProfile, colors);
  } else if (Raster::TSmallEllipseRows::Fits(box)) {
    PaintShape<Raster::TSmallEllipseRows>(FBitmap, box, colors);
  } else {
    PaintShape<Raster::TEllipseRows>(FBitmap, box, colors);
  }
  Finish(TShapeKind::Ellipse, Rect(left, top, right, bottom));
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const TPoint from = PenPos;
  PenPos = TPoint{x, y};
  if (Pen.Style != TPenStyle::psClear) {
    const std::uint32_t pixel = ColorToPixel(ColorToRGB(Pen.Color));
    const std::ptrdiff_t width = FBitmap.Width();
    std::uint32_t* const pixels = FBitmap.Pixels();
    Raster::WalkLine(from.X, from.Y, x, y, FBitmap.Width(), FBitmap.Height(),
                     [&](std::int64_t px, std::int64_t py) { pixels[py * width + px] = pixel; });
  }
  Finish(TShapeKind::Line, Rect(from.X, from.Y, x, y));
}

void TCanvas::Finish(TShapeKind kind, const TRect& box) {
  if (FObserver != nullptr) FObserver->ShapeDrawn(TShapeCall{kind, box, Pen, Brush});
  FBitmap.Changed();
}

TBitmap::TBitmap(std::int32_t width, std::int32_t height)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight),
              ColorToPixel(clWhite)),
      FCanvas(std::make_unique<TCanvas>(*this)) {}

}  // namespace Toolkit
