// Writing the drawn picture to a file: the bitmap as an 8-bit RGB PNG, pixel for pixel, or the
// recorded drawing calls as SVG shapes in drawing order. A file is written beside its target
// under a temporary name and renamed over the target only when it is complete and flushed, so a
// failed write leaves whatever was at the target untouched and no temporary file behind.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "Toolkit/Graphics.h"

namespace Render {

/// Raised when a picture file cannot be written; the message names the file and the reason.
class EWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The SVG document of a width × height picture made of these drawing calls. A rectangle's
/// outline runs along the centres of its outermost pixels; an ellipse is a circle (or an
/// ellipse when its box is not square) about the box's centre with half the box's width,
/// integer division both, so a box of size 0 is a circle of radius 0. A line runs between the
/// centres of its end pixels. Colours are resolved through the system colour table; a clear
/// pen or brush draws no stroke or fill.
std::string SvgDocument(std::span<const Toolkit::TShapeCall> shapes, std::int32_t width,
                        std::int32_t height);

/// Writes the SVG document of the shapes to `path`; throws EWriteError.
void WriteSvg(std::span<const Toolkit::TShapeCall> shapes, std::int32_t width, std::int32_t height,
              const std::string& path);

/// Writes the bitmap to `path` as an 8-bit RGB PNG; throws EWriteError.
void WritePng(const Toolkit::TBitmap& bitmap, const std::string& path);

}  // namespace Render
