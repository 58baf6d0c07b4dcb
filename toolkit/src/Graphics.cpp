// The canvas paints a shape row by row: the rasteriser says which span of each row the shape
// covers and which part of it is fill, and the canvas copies the pen's and the brush's pixel
// words onto the parts that fall inside the bitmap.
#include "Toolkit/Graphics.h"

#include <algorithm>
#include <cstddef>

#include "EllipseStamp.h"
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

// Inlined into every drawing call: a call that handed the struct back through memory would
// stall on reading it.
[[gnu::always_inline]] inline TPaintColors PaintColorsOf(const TPen& pen, const TBrush& brush) {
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

// Whether the stamp may paint the box: both colours are painted, the box lies wholly inside the
// bitmap, so no row or column needs clipping, and the groups of four that the stamp reads and
// writes back past the box's right edge still lie within the bitmap's pixels.
bool CanPaintFromStamp(const TBitmap& bitmap, const Raster::TBox& box,
                       const TPaintColors& colors) noexcept {
  if (!colors.DrawOutline || !colors.DrawFill) return false;
  if (!Raster::TEllipseStamp::Fits(box.Width(), box.Height())) return false;
  const std::int64_t width = bitmap.Width();
  const std::int64_t height = bitmap.Height();
  if (box.Left < 0 || box.Top < 0 || box.Right > width || box.Bottom > height) return false;
  const std::int64_t lastRowEnd =
      (box.Bottom - 1) * width + box.Left + Raster::TEllipseStamp::PaddedWidth(box.Width());
  return lastRowEnd <= width * height;
}

// A framed rectangle whose outline and fill are both painted: the first and last rows are all
// outline, every row between them outline at both ends and fill between, each run one fill.
void PaintFramedRectangle(TBitmap& bitmap, const Raster::TBox& box, const TPaintColors& colors) {
  const std::int64_t width = bitmap.Width();
  const std::int64_t height = bitmap.Height();
  const std::int64_t left = std::max<std::int64_t>(box.Left, 0);
  const std::int64_t right = std::min(box.Right, width) - 1;
  const std::int64_t firstRow = std::max<std::int64_t>(box.Top, 0);
  const std::int64_t lastRow = std::min(box.Bottom, height) - 1;
  if (left > right || firstRow > lastRow) return;
  // Rows and columns between the outer ones are fill; a box of one or two pixels across has
  // none, and is outline all through.
  const std::int64_t fillLeft = std::max(box.Left + 1, left);
  const std::int64_t fillRight = std::min(box.Right - 2, right);
  const bool outlineLeft = box.Left == left;
  const bool outlineRight = box.Right - 1 == right;
  std::uint32_t* const pixels = bitmap.Pixels();
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    std::uint32_t* const row = pixels + y * width;
    if (y == box.Top || y == box.Bottom - 1 || fillLeft > fillRight) {
      std::fill(row + left, row + right + 1, colors.Outline);
      continue;
    }
    if (outlineLeft) row[left] = colors.Outline;
    std::fill(row + fillLeft, row + fillRight + 1, colors.Fill);
    if (outlineRight) row[right] = colors.Outline;
  }
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap)
    : FBitmap(bitmap), FEllipseStamp(std::make_unique<Raster::TEllipseStamp>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
  const Raster::TBox box = Raster::Normalized(left, top, right, bottom);
  const TPaintColors colors = PaintColorsOf(Pen, Brush);
  if (colors.DrawOutline && colors.DrawFill) {
    PaintFramedRectangle(FBitmap, box, colors);
  } else {
    PaintShape<Raster::TRectangleRows>(FBitmap, box, colors);
  }
  Finish(TShapeKind::Rectangle, Rect(left, top, right, bottom));
}

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
  const Raster::TBox box = Raster::Normalized(left, top, right, bottom);
  // An empty box, as every seed of size 0 has, draws nothing and costs only the call.
  if (box.IsEmpty()) {
    Finish(TShapeKind::Ellipse, Rect(left, top, right, bottom));
    return;
  }
  const TPaintColors colors = PaintColorsOf(Pen, Brush);
  if (CanPaintFromStamp(FBitmap, box, colors)) {
    if (!FEllipseStamp->IsFor(box.Width(), box.Height(), colors.Outline, colors.Fill)) {
      FEllipseStamp->Build(box.Width(), box.Height(), colors.Outline, colors.Fill);
    }
    FEllipseStamp->Paint(FBitmap.Pixels() + box.Top * FBitmap.Width() + box.Left, FBitmap.Width());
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
