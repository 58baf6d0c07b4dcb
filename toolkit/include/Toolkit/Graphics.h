// Pen, brush, canvas and bitmap: the drawing surface of a picture. A TBitmap is a plain buffer of
// 0xAARRGGBB pixels, row by row from the top; its TCanvas draws into it with the toolkit's own
// rasteriser. Shapes follow the platform's box convention: a box includes its left and top edges
// and excludes its right and bottom ones, the outline lies inside the box, an empty box draws
// nothing, and everything is clipped to the bitmap. A line covers its start and not its end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Toolkit/Colors.h"
#include "Toolkit/Types.h"

namespace Toolkit {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

/// Outlines shapes, one pixel wide, copying its colour onto the pixels it covers. A new
/// canvas's pen is solid black; psClear draws no outline and leaves the outline's pixels as
/// they are.
struct TPen {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
};

/// Fills shapes; a new canvas's brush is solid white; bsClear leaves the inside as it is.
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

/// What a canvas was asked to draw; an observer gets one per call, clipped or not. For a line,
/// Box holds its ends as given: (Left, Top) where it starts and (Right, Bottom) where it ends.
enum class TShapeKind { Rectangle, Ellipse, Line };
struct TShapeCall {
  TShapeKind Kind;
  TRect Box;
  TPen Pen;
  TBrush Brush;
};

/// Sees every drawing call of a canvas, in order (the renderer's vector output uses it).
class TCanvasObserver {
 public:
  virtual ~TCanvasObserver() = default;
  virtual void ShapeDrawn(const TShapeCall& call) = 0;
};

class TBitmap;

namespace Raster {
class TEllipseStamp;
}

/// Draws on one bitmap. Swapped corners of a box are put in order first, and the pen's and
/// brush's colours (system colours too) are resolved as each call draws. Every drawing call,
/// even one that shows nothing, reports the box as given to the observer and then marks the
/// bitmap changed.
class TCanvas : public TObject {
 public:
  explicit TCanvas(TBitmap& bitmap);
  ~TCanvas() override;

  TPen Pen;
  TBrush Brush;

  /// Outlines the box with the pen on its outermost pixels (columns left and right - 1, rows
  /// top and bottom - 1) and fills the pixels within them with the brush.
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void Rectangle(const TRect& box) { Rectangle(box.Left, box.Top, box.Right, box.Bottom); }

  /// Draws the ellipse that fits the box, outlined with the pen and filled with the brush. A pixel
  /// is inside when its centre, in coordinates doubled about the box's centre, satisfies
  /// dx²·h² + dy²·w² <= w²·h²; inside pixels with a neighbour (left, right, up, down) outside
  /// form the outline. A circle touches all four edges of its box and is symmetric both ways and
  /// about its diagonals.
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void Ellipse(const TRect& box) { Ellipse(box.Left, box.Top, box.Right, box.Bottom); }

  /// Where the next line starts: (0, 0) on a new canvas, set by MoveTo and by every LineTo.
  TPoint PenPos;

  /// Makes (x, y) the pen position without drawing; the observer is not told.
  void MoveTo(std::int32_t x, std::int32_t y) noexcept { PenPos = TPoint{x, y}; }

  /// Draws a one-pixel line with the pen from the pen position to (x, y), leaving out the end
  /// pixel, and moves the pen position there. The line steps one pixel at a time along its
  /// longer axis; at each step the other coordinate is the one nearest to the exact line, an
  /// exact half going to the smaller coordinate, so a line and its reverse cover the same
  /// pixels but for their ends. The brush plays no part.
  void LineTo(std::int32_t x, std::int32_t y);

  /// Adds or removes (nullptr) the one observer of the drawing calls; it is not owned.
  void SetObserver(TCanvasObserver* observer) noexcept { FObserver = observer; }

 private:
  // Tells the observer what was asked for, then marks the bitmap changed.
  void Finish(TShapeKind kind, const TRect& box);

  TBitmap& FBitmap;
  TCanvasObserver* FObserver = nullptr;
  // The last small ellipse drawn, made ready to paint. Pictures tend to draw long series of
  // small ellipses of one size and colours, and working out the rows costs more than painting
  // them, so a call of the same size and colours that needs no clipping only paints.
  std::unique_ptr<Raster::TEllipseStamp> FEllipseStamp;
};

/// A picture of Width × Height opaque 0xAARRGGBB pixels, white when made, with its canvas. A
/// negative width or height counts as 0.
class TBitmap : public TObject {
 public:
  TBitmap(std::int32_t width, std::int32_t height);

  std::int32_t Width() const noexcept { return FWidth; }
  std::int32_t Height() const noexcept { return FHeight; }
  TCanvas& Canvas() noexcept { return *FCanvas; }

  /// Pixel rows from the top, Width pixels each, no padding.
  const std::uint32_t* Pixels() const noexcept { return FPixels.data(); }
  std::uint32_t* Pixels() noexcept { return FPixels.data(); }
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const {
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
                   static_cast<std::size_t>(x)];
  }

  /// Called after every drawing call on the canvas.
  TNotifyEvent OnChange;
  void Changed() {
    if (OnChange) OnChange(this);
  }

 private:
  std::int32_t FWidth;
  std::int32_t FHeight;
  std::vector<std::uint32_t> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace Toolkit
