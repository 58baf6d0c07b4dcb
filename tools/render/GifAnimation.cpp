/*
 * Builds a looping GIF from bitmaps of one size that share a single palette. AddFrame compares
 * each bitmap with the picture shown so far, stores the changed rectangle as palette indices and
 * brings that picture up to date. The palette grows as new colours turn up, so the colour map is
 * made only when Write runs, from the colours of every frame added by then. Write encodes the
 * stored frames through giflib into a TOutputFile, hands a failure to its Fail and ends a good run
 * with Commit.
 */
#include "Render/GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Render {

namespace {

// GIF stores widths and heights in 16 bits.
constexpr std::int32_t MostGifSide = 65535;
// Index 0 of every frame but the first stands for a pixel that the frame leaves as it was, which
// compresses far better than the pixel's colour would; the colours take the other 255.
constexpr std::uint8_t Unchanged = 0;
constexpr std::size_t MostColours = 255;

// giflib's output function: everything goes to the output's stream.
int WriteBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* output = static_cast<TOutputFile*>(gif->UserData);
  // A count below the length asked for tells giflib that the write failed.
  return static_cast<int>(
      std::fwrite(bytes, 1, static_cast<std::size_t>(length), output->Stream()));
}

// Frees the map whatever happens on the way.
struct TColourMap {
  ColorMapObject* Map;
  // giflib accepts only a power of two as the number of entries. Five colours and the unchanged
  // entry make 6, so GifBitSize gives 3 and the map has 8 entries; the full 255 colours make 256,
  // which is 8 bits.
  explicit TColourMap(const std::vector<std::uint32_t>& palette)
      : Map(GifMakeMapObject(1 << GifBitSize(static_cast<int>(palette.size() + 1)), nullptr)) {
    // The destructor does not run after a throw from here, but there is no map to free.
    if (Map == nullptr) throw std::bad_alloc();
    // The unchanged pixels' entry shows as white where a viewer ignores the transparency.
    Map->Colors[Unchanged] = GifColorType{0xFF, 0xFF, 0xFF};
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the casts drop the
      // rest: 0x00FF8040 becomes FF, 80, 40.
      Map->Colors[i + 1] = GifColorType{static_cast<GifByteType>(palette[i] >> 16),
                                        static_cast<GifByteType>(palette[i] >> 8),
                                        static_cast<GifByteType>(palette[i])};
    }
  }
  ~TColourMap() { GifFreeMapObject(Map); }
  // A copy would free the same map twice.
  TColourMap(const TColourMap&) = delete;
  TColourMap& operator=(const TColourMap&) = delete;
};

// The NETSCAPE2.0 application block that makes viewers play the frames again and again.
bool PutLoopForever(GifFileType* gif) {
  static const char application[] = "NETSCAPE2.0";
  static const GifByteType loop[] = {1, 0, 0};  // sub-block 1, loop count 0: for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

TGifAnimation::TGifAnimation(std::int32_t width, std::int32_t height, std::int32_t frameDelay)
    : FWidth(width), FHeight(height), FFrameDelay(frameDelay) {
  if (width < 1 || height < 1 || width > MostGifSide || height > MostGifSide) {
    throw std::invalid_argument("a GIF is 1 to 65535 pixels wide and high");
  }
}

// Finds a pixel value's index or gives it the next free one. Indices start at 1 because 0 is
// Unchanged, so colour number 255 gets index 255, the last that fits a byte. The limit is tested
// before the palette or the lookup changes.
std::uint8_t TGifAnimation::IndexOf(std::uint32_t pixel) {
  const auto found = FIndexOf.find(pixel);
  if (found != FIndexOf.end()) return found->second;
  if (FPalette.size() == MostColours) {
    throw std::runtime_error("the animation has more than 255 colours, which its GIF cannot hold");
  }
  const auto index = static_cast<std::uint8_t>(FPalette.size() + 1);
  FPalette.push_back(pixel);
  FIndexOf.emplace(pixel, index);
  return index;
}

// Adds a frame holding only what differs from the picture shown after the previous one. The first
// bitmap is kept whole.
void TGifAnimation::AddFrame(const Toolkit::TBitmap& bitmap) {
  if (bitmap.Width() != FWidth || bitmap.Height() != FHeight) {
    throw std::invalid_argument("a frame of the animation is not of its size");
  }
  const std::uint32_t* pixels = bitmap.Pixels();
  const auto width = static_cast<std::size_t>(FWidth);
  const auto rowBytes = width * sizeof(std::uint32_t);
  TFrame frame;
  if (FShown.empty()) {
    frame = TFrame{0, 0, FWidth, FHeight, {}};
    FShown.assign(pixels, pixels + width * static_cast<std::size_t>(FHeight));
  } else {
    // The rows that changed, compared whole, then the columns within them.
    const auto rowChanged = [&](std::int32_t y) {
      const std::size_t start = static_cast<std::size_t>(y) * width;
      return std::memcmp(pixels + start, FShown.data() + start, rowBytes) != 0;
    };
    std::int32_t top = 0;
    while (top < FHeight && !rowChanged(top)) ++top;
    if (top == FHeight) {
      // Nothing changed, but the frame must still take up its time. One pixel at the corner does
      // that, and it comes out as Unchanged below.
      frame = TFrame{0, 0, 1, 1, {}};
    } else {
      // This search needs no lower bound, as row top is known to differ.
      std::int32_t bottom = FHeight - 1;
      while (!rowChanged(bottom)) --bottom;
      std::int32_t left = FWidth;
      std::int32_t right = -1;
      for (std::int32_t y = top; y <= bottom; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * width;
        // Each row is searched only left of the best column so far, since a change further right
        // cannot widen the rectangle. The search from the right edge works the same way.
        for (std::int32_t x = 0; x < left; ++x) {
          if (pixels[start + static_cast<std::size_t>(x)] !=
              FShown[start + static_cast<std::size_t>(x)]) {
            left = x;
            break;
          }
        }
        for (std::int32_t x = FWidth - 1; x > right; --x) {
          if (pixels[start + static_cast<std::size_t>(x)] !=
              FShown[start + static_cast<std::size_t>(x)]) {
            right = x;
            break;
          }
        }
      }
      // Both edges are inclusive, hence the + 1: changes at (3, 2) and (7, 5) give left 3, top 2,
      // width 5 and height 4.
      frame = TFrame{left, top, right - left + 1, bottom - top + 1, {}};
    }
  }
  const bool first = FFrames.empty();
  frame.Indices.reserve(static_cast<std::size_t>(frame.Width) *
                        static_cast<std::size_t>(frame.Height));
  for (std::int32_t y = frame.Top; y < frame.Top + frame.Height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * width;
    for (std::int32_t x = frame.Left; x < frame.Left + frame.Width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(x);
      // FShown already equals the bitmap for the first frame, so without this test that whole
      // frame would come out as Unchanged with nothing beneath it.
      const bool same = !first && pixels[at] == FShown[at];
      frame.Indices.push_back(same ? Unchanged : IndexOf(pixels[at]));
      // Pixels outside the rectangle are equal already, so afterwards FShown matches the whole
      // bitmap.
      FShown[at] = pixels[at];
    }
  }
  FFrames.push_back(std::move(frame));
}

void TGifAnimation::Write(TOutputFile& output) const {
  if (FFrames.empty()) throw std::logic_error("an animation without frames");
  const TColourMap colours(FPalette);
  int error = 0;
  // Cleared so that a value found after a failure comes from this run and not from earlier work.
  errno = 0;
  GifFileType* gif = EGifOpen(&output, WriteBytes, &error);
  if (gif == nullptr) throw std::runtime_error(GifErrorString(error));
  // The version goes into the file's header, so it must be set before the screen descriptor is
  // put. Transparency, delays and looping need GIF89.
  EGifSetGifVersion(gif, true);

  // Puts everything, stopping at the first failure.
  const auto put = [&]() -> bool {
    if (EGifPutScreenDesc(gif, FWidth, FHeight, colours.Map->BitsPerPixel, 0, colours.Map) !=
            GIF_OK ||
        !PutLoopForever(gif)) {
      return false;
    }
    std::vector<GifPixelType> line;
    for (std::size_t f = 0; f < FFrames.size(); ++f) {
      const TFrame& frame = FFrames[f];
      GraphicsControlBlock control{};
      // Each frame stays on screen under the next, which is what the Unchanged pixels rely on to
      // show through.
      control.DisposalMode = DISPOSE_DO_NOT;
      control.UserInputFlag = false;
      // The last frame stays at least FinalFrameDelay before the loop starts over; a longer
      // ordinary delay is kept.
      control.DelayTime =
          f + 1 == FFrames.size() ? std::max(FFrameDelay, FinalFrameDelay) : FFrameDelay;
      control.TransparentColor = f == 0 ? NO_TRANSPARENT_COLOR : Unchanged;
      GifByteType extension[4];
      const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
      if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
          EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, false, nullptr) !=
              GIF_OK) {
        return false;
      }
      // giflib masks the line it is given in place, so it gets a copy.
      const auto rowLength = static_cast<std::size_t>(frame.Width);
      for (std::size_t start = 0; start < frame.Indices.size(); start += rowLength) {
        line.assign(frame.Indices.begin() + static_cast<std::ptrdiff_t>(start),
                    frame.Indices.begin() + static_cast<std::ptrdiff_t>(start + rowLength));
        if (EGifPutLine(gif, line.data(), frame.Width) != GIF_OK) return false;
      }
    }
    return true;
  };
  const bool written = put();
  // Both values are saved before closing, which frees gif and may overwrite errno.
  const int failure = written ? 0 : gif->Error;
  const int writeErrno = errno;
  int closeError = 0;
  // Closing writes the trailer and frees the file's state in any case.
  const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
  if (!written || !closed) {
    // The first failure counts: an error from closing is used only when all the frames were put.
    const int code = written ? closeError : failure;
    if (!written) errno = writeErrno;
    // A failed write leaves errno telling why; giflib's own message covers everything else.
    output.Fail(code == E_GIF_ERR_WRITE_FAILED && errno != 0
                    ? SystemReason()
                    : std::string("cannot encode the GIF: ") + GifErrorString(code));
  }
  output.Commit();
}

void TGifAnimation::Write(const std::string& path) const {
  // Tested here as well, so that an empty animation throws before a TOutputFile is made for the
  // path.
  if (FFrames.empty()) throw std::logic_error("an animation without frames");
  TOutputFile output(path);
  Write(output);
}

}  // namespace Render
