// The faces a layout may name that a platform's desktop lacks, each with the one it is drawn in
// instead and how: a layout is made for its face's line height and widths, so the stand-in has
// the very line height at the layout's character height and is drawn narrowed or widened to
// the face's widths. Every backend that lacks the face shows this stand-in, drawn so.
#pragma once

#include <cstdint>
#include <string_view>

namespace Toolkit {

struct TFaceStandIn {
  std::string_view Face;      // the face the layout names
  std::string_view StandIn;   // the face drawn in its place
  std::int32_t WidthPercent;  // the stand-in's width in percent of its own
  std::int32_t PixelSize;     // the face's usual character height, without the space above
  std::int32_t LineHeight;    // its ascent and descent there, each rounded up to whole pixels
  std::string_view Sample;    // a text of the face's script
  double SampleWidth;         // its width in the face at PixelSize, advances unrounded
};

/// The stand-in for the face of this exact name, or nullptr for a face that has none.
const TFaceStandIn* FaceStandIn(std::string_view face) noexcept;

/// Whether a face of this name (in any case) has characters of one width, as a table's columns
/// need: where the desktop lacks it, its substitute must be of fixed pitch too.
bool FixedPitchFace(std::string_view face) noexcept;

}  // namespace Toolkit
