// The drawing as it grows, as an animated GIF (GIF89a) written while it grows: each frame
// handed in is encoded into the file at once, so that memory stays a few pictures' worth
// however many frames come. A frame holds only the box of the picture that changed since the
// frame before, its unchanged pixels transparent, and is left in place under the next one, so
// that every frame shows the whole picture as it then stood and the last frame is the finished
// picture pixel for pixel. A picture that changed nothing since the frame before adds no frame:
// the animation shows only the moments at which something happened. Frames follow each other
// after a fixed delay; the last one stays FinalFrameDelay before the animation starts again from
// the first frame, for ever. Each frame carries its own colour table of the colours in its box.
#pragma once

#include <cstdint>
#include <span>
#include <string>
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
  /// after `frameDelay` hundredths of a second, written to `output`, which Finish commits.
  TGifAnimation(TOutputFile output, std::int32_t width, std::int32_t height,
                std::int32_t frameDelay);
  /// The same into a new file that replaces `path` once the animation is finished.
  TGifAnimation(const std::string& path, std::int32_t width, std::int32_t height,
                std::int32_t frameDelay);
  /// An animation that was not finished leaves the target as it was.
  ~TGifAnimation();
  TGifAnimation(const TGifAnimation&) = delete;
  TGifAnimation& operator=(const TGifAnimation&) = delete;

  /// Adds the bitmap as it now stands, which must be of the animation's size, as the next
  /// frame, unless it shows nothing new. `touched`, when given, holds boxes outside which
  /// no pixel changed since the frame before, so that only they are compared; they may overlap
  /// and reach past the picture. A frame holds at most 255 colours: one with more raises
  /// std::runtime_error. Throws EWriteError when the file cannot be written. After any
  /// exception the animation cannot go on, and its target stays as it was.
  void AddFrame(const Toolkit::TBitmap& bitmap);
  void AddFrame(const Toolkit::TBitmap& bitmap, std::span<const Toolkit::TRect> touched);

  /// Writes the last frame and the file's end and commits the file; throws EWriteError.
  void Finish();

  /// The frames added so far that showed something new: all of them are in the file once the
  /// animation is finished.
  std::size_t FrameCount() const noexcept { return FFrameCount; }

 private:
  // A frame waiting to be written until it is known whether it is the last: its box, its
  // colours as 0xAARRGGBB pixels (index i + 1 for Colours[i]) and, row by row, each pixel's
  // index, 0 for a pixel left as the frame before left it.
  struct TFrame {
    Toolkit::TRect Box;
    std::vector<std::uint32_t> Colours;
    std::vector<std::uint8_t> Indices;
  };

  void Put(std::span<const std::uint8_t> bytes);
  void AddChanges(const Toolkit::TBitmap& bitmap, std::span<const Toolkit::TRect> touched);
  void WritePending(std::int32_t delay);
  void Compress(std::span<const std::uint8_t> indices, int leastCodeSize);

  TOutputFile FOutput;
  std::int32_t FWidth;
  std::int32_t FHeight;
  std::int32_t FFrameDelay;
  bool FFinished = false;
  std::vector<std::uint32_t> FShown;  // the picture as the frames so far leave it
  TFrame FPending;
  bool FHasPending = false;
  std::size_t FFrameCount = 0;
  std::size_t FWrittenFrames = 0;
  // The compressor's table: the code that extends code c by index i is FNextCode[c × n + i],
  // n the frame's number of indices rounded up to a power of two, 0 for none yet; FCodesMade
  // lists the entries set since the table was last cleared.
  std::vector<std::uint16_t> FNextCode;
  std::vector<std::uint32_t> FCodesMade;
  std::vector<std::uint32_t> FRunCodes;  // the codes of runs of unchanged pixels, by length
  std::vector<std::uint8_t> FBytes;      // what waits to be written
};

}  // namespace Render
