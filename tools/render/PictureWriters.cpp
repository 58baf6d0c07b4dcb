/*
 * Writes pictures as SVG, PNG or plain text. SvgDocument turns recorded shape calls into one
 * element each, apart from lines with a clear pen, and keeps their order, so later shapes cover
 * earlier ones as on a canvas. The overloads that take a path make a TOutputFile and pass it to
 * the overload that does the writing. That one clears errno, writes to the stream, and then calls
 * Fail with a reason or goes on to Commit.
 */
#include "Render/PictureWriters.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Render/PngEncoder.h"
#include "Toolkit/Colors.h"

namespace Render {

namespace {

using Toolkit::TRect;
using Toolkit::TShapeCall;
using Toolkit::TShapeKind;

// std::to_chars gives the shortest text that reads back as the same value, with a point in any
// locale: 10.5 becomes "10.5". The longest double takes 24 characters, so the buffer cannot run
// out and the result's error needs no test.
void AppendNumber(std::string& text, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

void AppendAttribute(std::string& text, const char* name, std::int32_t value) {
  text += ' ';
  text += name;
  text += "=\"" + std::to_string(value) + '"';
}

// Adds fill and stroke and closes the element, so it must come after all other attributes.
void AppendPaint(std::string& text, const TShapeCall& call) {
  text += call.Brush.Style == Toolkit::TBrushStyle::bsClear
              ? std::string(" fill=\"none\"")
              : " fill=\"" + Toolkit::ColorToHex(call.Brush.Color) + '"';
  text += call.Pen.Style == Toolkit::TPenStyle::psClear
              ? std::string(" stroke=\"none\"")
              : " stroke=\"" + Toolkit::ColorToHex(call.Pen.Color) + "\" stroke-width=\"1\"";
  text += "/>\n";
}

// The canvas puts swapped corners in order before it draws; the picture must show the same.
TRect Ordered(const TRect& box) {
  return TRect{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom),
               std::max(box.Left, box.Right), std::max(box.Top, box.Bottom)};
}

// A line joins the centres of its end pixels; the canvas leaves out the end pixel, which
// a one-pixel stroke only half covers. A clear pen draws nothing at all.
void AppendLine(std::string& text, const TShapeCall& call) {
  // Returning before any text is added matters, as a line has no fill that could still show.
  if (call.Pen.Style == Toolkit::TPenStyle::psClear) return;
  text += "<line x1=\"";
  AppendNumber(text, call.Box.Left + 0.5);
  text += "\" y1=\"";
  AppendNumber(text, call.Box.Top + 0.5);
  text += "\" x2=\"";
  AppendNumber(text, call.Box.Right + 0.5);
  text += "\" y2=\"";
  AppendNumber(text, call.Box.Bottom + 0.5);
  text += "\" stroke=\"" + Toolkit::ColorToHex(call.Pen.Color) + "\" stroke-width=\"1\"/>\n";
}

void AppendShape(std::string& text, const TShapeCall& call) {
  if (call.Kind == TShapeKind::Line) {
    AppendLine(text, call);
    return;
  }
  // A line returns before this because its corners are its two ends: ordering them would turn a
  // line that rises to the right into one that falls.
  const TRect box = Ordered(call.Box);
  if (call.Kind == TShapeKind::Rectangle) {
    // A one-pixel stroke centred half a pixel inside the box covers exactly its outermost
    // rows and columns, where the canvas draws the outline.
    text += "<rect x=\"";
    AppendNumber(text, box.Left + 0.5);
    text += "\" y=\"";
    AppendNumber(text, box.Top + 0.5);
    text += '"';
    // The stroke adds half a pixel on each side, so a box from 2 to 10 becomes x 2.5 and width 7,
    // and its outline covers 2 to 10 again. An empty box gives 0, as SVG allows no negative width.
    AppendAttribute(text, "width", std::max(0, box.Width() - 1));
    AppendAttribute(text, "height", std::max(0, box.Height() - 1));
  } else if (box.Width() == box.Height()) {
    // Every kind other than Line and Rectangle ends up here or in the ellipse branch, so a new
    // kind needs its own case above. The halves are whole numbers: a box from 10 to 20 gives
    // centre 15 and radius 5.
    text += "<circle";
    AppendAttribute(text, "cx", (box.Left + box.Right) / 2);
    AppendAttribute(text, "cy", (box.Top + box.Bottom) / 2);
    AppendAttribute(text, "r", box.Width() / 2);
  } else {
    text += "<ellipse";
    AppendAttribute(text, "cx", (box.Left + box.Right) / 2);
    AppendAttribute(text, "cy", (box.Top + box.Bottom) / 2);
    AppendAttribute(text, "rx", box.Width() / 2);
    AppendAttribute(text, "ry", box.Height() / 2);
  }
  AppendPaint(text, call);
}

}  // namespace

std::string SvgDocument(std::span<const TShapeCall> shapes, std::int32_t width,
                        std::int32_t height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox has the same size as the picture, so one SVG unit is one pixel, which the
  // half-pixel offsets of the shapes count on.
  text += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
          "\" viewBox=\"0 0 " + w + ' ' + h + "\" shape-rendering=\"crispEdges\">\n";
  for (const TShapeCall& call : shapes) AppendShape(text, call);
  text += "</svg>\n";
  return text;
}

void WriteSvg(std::span<const TShapeCall> shapes, std::int32_t width, std::int32_t height,
              TOutputFile& file) {
  WriteText(SvgDocument(shapes, width, height), file);
}

void WriteText(std::string_view text, TOutputFile& file) {
  errno = 0;
  // An empty text writes nothing, matches its size of 0 and is committed as an empty file.
  if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size()) {
    file.Fail(SystemReason());
  }
  file.Commit();
}

void WriteSvg(std::span<const TShapeCall> shapes, std::int32_t width, std::int32_t height,
              const std::string& path) {
  TOutputFile file(path);
  WriteSvg(shapes, width, height, file);
}

void WriteText(std::string_view text, const std::string& path) {
  TOutputFile file(path);
  WriteText(text, file);
}

void WritePng(const Toolkit::TBitmap& bitmap, TOutputFile& file) {
  // The choice of message below depends on this: a value left from earlier work would hide
  // libpng's own message.
  errno = 0;
  const std::string failure = EncodePng(bitmap, file.Stream());
  if (!failure.empty()) {
    // A failed write leaves errno telling why; libpng's own message covers everything else.
    file.Fail(errno != 0 ? SystemReason() : failure);
  }
  file.Commit();
}

void WritePng(const Toolkit::TBitmap& bitmap, const std::string& path) {
  TOutputFile file(path);
  WritePng(bitmap, file);
}

}  // namespace Render
