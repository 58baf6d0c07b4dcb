// Writing the drawn picture to a file: the bitmap as a PNG, pixel for pixel, or the
// recorded drawing calls as SVG shapes in drawing order, to an output file (OutputFile.h says how
// a file is replaced) or standard output.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Render/OutputFile.h"
#include "Toolkit/Graphics.h"

namespace Render {

/// The SVG document of a width × height picture made of these drawing calls. A rectangle's
/// outline runs along the centres of its outermost pixels; an ellipse is a circle (or an
/// ellipse when its box is not square) about the box's centre with half the box's width,
/// integer division both, so a box of size 0 is a circle of radius 0. A line runs between the
/// centres of its end pixels. Colours are resolved through the system colour table; a clear
/// pen or brush draws no stroke or fill.
std::string SvgDocument(std::span<const Toolkit::TShapeCall> shapes, std::int32_t width,
                        std::int32_t height);

/// Writes the SVG document of the shapes to the output and commits it; throws EWriteError.
void WriteSvg(std::span<const Toolkit::TShapeCall> shapes, std::int32_t width, std::int32_t height,
              TOutputFile& output);
/// The same into a new file that replaces `path`.
void WriteSvg(std::span<const Toolkit::TShapeCall> shapes, std::int32_t width, std::int32_t height,
              const std::string& path);

/// Writes any text to the output in the same way and commits it; throws EWriteError.
void WriteText(std::string_view text, TOutputFile& output);
/// The same into a new file that replaces `path`.
void WriteText(std::string_view text, const std::string& path);

/// Writes the bitmap to the output as a PNG (PngEncoder.h) and commits it; throws EWriteError.
void WritePng(const Toolkit::TBitmap& bitmap, TOutputFile& output);
/// The same into a new file that replaces `path`.
void WritePng(const Toolkit::TBitmap& bitmap, const std::string& path);

}  // namespace Render
