// The drawing as it grows, as an animated GIF written with giflib: one frame for each picture
// handed in, in order, each holding only the box of the picture that changed since the frame
// before, its unchanged pixels transparent, and left in place under the next one, so that every
// frame shows the whole picture as it then stood and the last frame is the finished picture
// pixel for pixel. Frames follow each other after a fixed delay; the last one stays
// FinalFrameDelay before the animation starts again from the first frame, for ever.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Render/OutputFile.h"
#include "Toolkit/Graphics.h"

namespace Render {

/// How long the finished picture stays, in hundredths of a second, unless the frames' own
/// delay is longer.
inline constexpr std::int32_t FinalFrameDelay = 200;

class TGifAnimation {
 public:
  /// An animation of width × height pixels (1 to 65535 each) whose frames follow each other
  /// after `frameDelay` hundredths of a second.
  TGifAnimation(std::int32_t width, std::int32_t height, std::int32_t frameDelay);

  /// Adds the bitmap as it now stands, which must be of the animation's size, as the next
  /// frame. The animation holds at most 255 colours: a picture with more raises
  /// std::runtime_error.
  void AddFrame(const Toolkit::TBitmap& bitmap);

  /// A frame as it is stored: the box of the pixels that changed since the frame before (the
  /// whole picture for the first, one unchanged pixel where nothing changed) and, row by row,
  /// each pixel's index: 0 for a pixel that stays as the frame before left it (never in the
  /// first frame), i for Palette[i − 1].
  struct TFrame {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Indices;
  };
  const std::vector<TFrame>& Frames() const noexcept { return FFrames; }
  /// The colours of all frames as 0xAARRGGBB pixels, in the order in which they first showed.
  const std::vector<std::uint32_t>& Palette() const noexcept { return FPalette; }

  /// Writes the animation to the output and commits it; throws EWriteError.
  void Write(TOutputFile& output) const;
  /// The same into a new file that replaces `path`.
  void Write(const std::string& path) const;

 private:
  std::uint8_t IndexOf(std::uint32_t pixel);

  std::int32_t FWidth;
  std::int32_t FHeight;
  std::int32_t FFrameDelay;
  std::vector<std::uint32_t> FShown;  // the picture as the frames so far leave it
  std::vector<TFrame> FFrames;
  std::vector<std::uint32_t> FPalette;
  std::unordered_map<std::uint32_t, std::uint8_t> FIndexOf;
};

}  // namespace Render
