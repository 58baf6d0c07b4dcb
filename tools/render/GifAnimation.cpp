#include "Render/GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace Render {

namespace {

using Toolkit::TRect;

constexpr std::int32_t MostGifSide = 65535;
// Index 0 of every frame but the first stands for a pixel that the frame leaves as it was, which
// compresses far better than the pixel's colour would; the colours take the other 255.
constexpr std::uint8_t Unchanged = 0;
constexpr std::size_t MostColours = 255;

int WriteBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* sink = static_cast<TGifSink*>(gif->UserData);
  errno = 0;
  const std::size_t written =
      std::fwrite(bytes, 1, static_cast<std::size_t>(length), sink->Output->Stream());
  if (written != static_cast<std::size_t>(length) && sink->WriteErrno == 0) {
    sink->WriteErrno = errno;
  }
  return static_cast<int>(written);
}

// A frame's colour table; freed whatever happens on the way.
struct TColourMap {
  ColorMapObject* Map;
  explicit TColourMap(const std::vector<std::uint32_t>& colours)
      : Map(GifMakeMapObject(1 << GifBitSize(static_cast<int>(colours.size() + 1)), nullptr)) {
    if (Map == nullptr) throw std::bad_alloc();
    // The unchanged pixels' entry shows as white where a viewer ignores the transparency.
    Map->Colors[Unchanged] = GifColorType{0xFF, 0xFF, 0xFF};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      Map->Colors[i + 1] = GifColorType{static_cast<GifByteType>(colours[i] >> 16),
                                        static_cast<GifByteType>(colours[i] >> 8),
                                        static_cast<GifByteType>(colours[i])};
    }
  }
  ~TColourMap() { GifFreeMapObject(Map); }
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

TRect Clipped(const TRect& box, std::int32_t width, std::int32_t height) {
  return TRect{std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, width),
               std::min(box.Bottom, height)};
}

// The index of a colour in a frame's table, added when new; a frame's pixels come in long runs
// of one colour, so the last one found is tried first.
class TColourIndex {
 public:
  explicit TColourIndex(std::vector<std::uint32_t>& colours) : FColours(colours) {}
  std::uint8_t operator()(std::uint32_t pixel) {
    if (FLast != 0 && FColours[FLast - 1u] == pixel) return FLast;
    const auto position = static_cast<std::size_t>(
        std::find(FColours.begin(), FColours.end(), pixel) - FColours.begin());
    if (position == FColours.size()) {
      if (FColours.size() == MostColours) {
        throw std::runtime_error(
            "a frame of the animation has more than 255 colours, which a GIF cannot hold");
      }
      FColours.push_back(pixel);
    }
    FLast = static_cast<std::uint8_t>(position + 1);
    return FLast;
  }

 private:
  std::vector<std::uint32_t>& FColours;
  std::uint8_t FLast = 0;
};

}  // namespace

TGifAnimation::TGifAnimation(TOutputFile output, std::int32_t width, std::int32_t height,
                             std::int32_t frameDelay)
    : FOutput(std::move(output)), FWidth(width), FHeight(height), FFrameDelay(frameDelay) {
  if (width < 1 || height < 1 || width > MostGifSide || height > MostGifSide) {
    throw std::invalid_argument("a GIF is 1 to 65535 pixels wide and high");
  }
  Start();
}

TGifAnimation::TGifAnimation(const std::string& path, std::int32_t width, std::int32_t height,
                             std::int32_t frameDelay)
    : TGifAnimation(TOutputFile(path), width, height, frameDelay) {}

TGifAnimation::~TGifAnimation() {
  if (FGif != nullptr) {
    int ignored = 0;
    EGifCloseFile(FGif, &ignored);
  }
}

void TGifAnimation::Start() {
  int error = 0;
  FGif = EGifOpen(&FSink, WriteBytes, &error);
  if (FGif == nullptr) {
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    FOutput.Fail(std::string("cannot encode the GIF: ") + GifErrorString(error));
  }
  EGifSetGifVersion(FGif, true);
  // No colour table for the whole file: each frame brings its own.
  if (EGifPutScreenDesc(FGif, FWidth, FHeight, 8, 0, nullptr) != GIF_OK || !PutLoopForever(FGif)) {
    FailWrite();
  }
}

void TGifAnimation::FailWrite() {
  const int code = FGif->Error;
  if (code == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
  // A failed write kept errno telling why (giflib's guess of a full disk is not one); its own
  // message covers everything else.
  if (code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL) {
    errno = FSink.WriteErrno;
    FOutput.Fail(SystemReason());
  }
  FOutput.Fail(std::string("cannot encode the GIF: ") + GifErrorString(code));
}

void TGifAnimation::AddFrame(const Toolkit::TBitmap& bitmap) {
  const TRect whole{0, 0, FWidth, FHeight};
  AddFrame(bitmap, std::span<const TRect>(&whole, 1));
}

void TGifAnimation::AddFrame(const Toolkit::TBitmap& bitmap, std::span<const TRect> touched) {
  if (bitmap.Width() != FWidth || bitmap.Height() != FHeight) {
    throw std::invalid_argument("a frame of the animation is not of its size");
  }
  if (FGif == nullptr) throw std::logic_error("a frame after the animation was finished");
  AddChanges(bitmap, touched);
}

void TGifAnimation::AddChanges(const Toolkit::TBitmap& bitmap, std::span<const TRect> touched) {
  const std::uint32_t* pixels = bitmap.Pixels();
  const auto width = static_cast<std::size_t>(FWidth);
  const auto at = [width](std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
  };
  TFrame frame;
  TColourIndex indexOf(frame.Colours);
  if (FShown.empty()) {
    // The first frame is the whole picture, every pixel its colour.
    frame.Box = TRect{0, 0, FWidth, FHeight};
    const std::size_t count = width * static_cast<std::size_t>(FHeight);
    frame.Indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) frame.Indices[i] = indexOf(pixels[i]);
    FShown.assign(pixels, pixels + count);
  } else {
    // The box of the pixels that changed, looked for only where something was drawn.
    TRect box{FWidth, FHeight, 0, 0};
    for (const TRect& area : touched) {
      const TRect clipped = Clipped(area, FWidth, FHeight);
      if (clipped.IsEmpty()) continue;
      const auto span = static_cast<std::size_t>(clipped.Width());
      for (std::int32_t y = clipped.Top; y < clipped.Bottom; ++y) {
        const std::size_t start = at(clipped.Left, y);
        if (std::memcmp(pixels + start, FShown.data() + start, span * sizeof *pixels) == 0) {
          continue;
        }
        std::int32_t left = clipped.Left;
        while (pixels[at(left, y)] == FShown[at(left, y)]) ++left;
        std::int32_t right = clipped.Right - 1;
        while (pixels[at(right, y)] == FShown[at(right, y)]) --right;
        box = TRect{std::min(box.Left, left), std::min(box.Top, y), std::max(box.Right, right + 1),
                    std::max(box.Bottom, y + 1)};
      }
    }
    if (box.IsEmpty()) return;  // nothing new to show
    frame.Box = box;
    const auto boxWidth = static_cast<std::size_t>(box.Width());
    frame.Indices.assign(boxWidth * static_cast<std::size_t>(box.Height()), Unchanged);
    for (const TRect& area : touched) {
      const TRect clipped = Clipped(area, FWidth, FHeight);
      for (std::int32_t y = std::max(clipped.Top, box.Top);
           y < std::min(clipped.Bottom, box.Bottom); ++y) {
        for (std::int32_t x = std::max(clipped.Left, box.Left);
             x < std::min(clipped.Right, box.Right); ++x) {
          const std::size_t i = at(x, y);
          if (pixels[i] == FShown[i]) continue;
          frame.Indices[static_cast<std::size_t>(y - box.Top) * boxWidth +
                        static_cast<std::size_t>(x - box.Left)] = indexOf(pixels[i]);
          FShown[i] = pixels[i];
        }
      }
    }
  }
  // The frame before is not the last, so it gets the frames' own delay.
  if (FHasPending) WritePending(FFrameDelay);
  FPending = std::move(frame);
  FHasPending = true;
  ++FFrameCount;
}

void TGifAnimation::WritePending(std::int32_t delay) {
  const bool first = FWrittenFrames == 0;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = first ? NO_TRANSPARENT_COLOR : Unchanged;
  GifByteType extension[4];
  const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
  const TColourMap colours(FPending.Colours);
  const TRect& box = FPending.Box;
  if (EGifPutExtension(FGif, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
      EGifPutImageDesc(FGif, box.Left, box.Top, box.Width(), box.Height(), false, colours.Map) !=
          GIF_OK) {
    FailWrite();
  }
  // giflib masks the line it is given in place, so it gets a copy.
  const auto rowLength = static_cast<std::size_t>(box.Width());
  for (std::size_t start = 0; start < FPending.Indices.size(); start += rowLength) {
    static_assert(sizeof(GifPixelType) == sizeof(FLine[0]));
    FLine.assign(FPending.Indices.begin() + static_cast<std::ptrdiff_t>(start),
                 FPending.Indices.begin() + static_cast<std::ptrdiff_t>(start + rowLength));
    if (EGifPutLine(FGif, FLine.data(), box.Width()) != GIF_OK) FailWrite();
  }
  ++FWrittenFrames;
  FHasPending = false;
  FPending = TFrame{};
}

void TGifAnimation::Finish() {
  if (FGif == nullptr) throw std::logic_error("the animation was finished already");
  if (!FHasPending) throw std::logic_error("an animation without frames");
  WritePending(std::max(FFrameDelay, FinalFrameDelay));
  int error = 0;
  GifFileType* gif = FGif;
  FGif = nullptr;
  // Closing writes the trailer and frees the file's state in any case.
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    if (error == E_GIF_ERR_WRITE_FAILED || error == E_GIF_ERR_DISK_IS_FULL) {
      errno = FSink.WriteErrno;
      FOutput.Fail(SystemReason());
    }
    FOutput.Fail(std::string("cannot encode the GIF: ") + GifErrorString(error));
  }
  FOutput.Commit();
}

}  // namespace Render
