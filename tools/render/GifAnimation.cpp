#include "Render/GifAnimation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Render {

namespace {

using Toolkit::TRect;

// GIF stores widths and heights in 16 bits.
constexpr std::int32_t MostGifSide = 65535;
// Index 0 of every frame but the first stands for a pixel that the frame leaves as it was, which
// compresses far better than the pixel's colour would; the colours take the other 255.
constexpr std::uint8_t Unchanged = 0;
constexpr std::size_t MostColours = 255;

// The compressor's codes are at most 12 bits wide, so there are at most 4096 of them.
constexpr int MostCodeBits = 12;
constexpr std::size_t MostCodes = std::size_t{1} << MostCodeBits;
constexpr std::size_t MostSubBlock = 255;  // the most bytes a data sub-block holds
constexpr std::size_t WriteAtLeast = 1 << 16;  // bytes gathered before they go to the file

// Numbers in the file are 16 bits, the low byte first.
void AppendWord(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The fewest bits, at least 1, that number `entries` colours.
int BitsFor(std::size_t entries) {
  int bits = 1;
  while ((std::size_t{1} << bits) < entries) ++bits;
  return bits;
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
  FNextCode.assign(MostCodes * 256, 0);
  FCodesMade.reserve(MostCodes);
  // The header and the screen, without a colour table of its own, since each frame brings one.
  static constexpr std::uint8_t signature[] = {'G', 'I', 'F', '8', '9', 'a'};
  FBytes.assign(std::begin(signature), std::end(signature));
  AppendWord(FBytes, width);
  AppendWord(FBytes, height);
  FBytes.insert(FBytes.end(), {0x70, 0, 0});  // 8 bits of colour resolution, no table
  // The NETSCAPE2.0 application block that makes viewers play the frames again and again:
  // sub-block 1, loop count 0, for ever.
  static constexpr std::uint8_t application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                 'P', 'E', '2', '.', '0'};
  FBytes.insert(FBytes.end(), {0x21, 0xFF, 11});
  FBytes.insert(FBytes.end(), std::begin(application), std::end(application));
  FBytes.insert(FBytes.end(), {3, 1, 0, 0, 0});
}

TGifAnimation::TGifAnimation(const std::string& path, std::int32_t width, std::int32_t height,
                             std::int32_t frameDelay)
    : TGifAnimation(TOutputFile(path), width, height, frameDelay) {}

TGifAnimation::~TGifAnimation() = default;

void TGifAnimation::Put(std::span<const std::uint8_t> bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), FOutput.Stream()) != bytes.size()) {
    FOutput.Fail(SystemReason());
  }
}

void TGifAnimation::AddFrame(const Toolkit::TBitmap& bitmap) {
  const TRect whole{0, 0, FWidth, FHeight};
  AddFrame(bitmap, std::span<const TRect>(&whole, 1));
}

void TGifAnimation::AddFrame(const Toolkit::TBitmap& bitmap, std::span<const TRect> touched) {
  if (bitmap.Width() != FWidth || bitmap.Height() != FHeight) {
    throw std::invalid_argument("a frame of the animation is not of its size");
  }
  if (FFinished) throw std::logic_error("a frame after the animation was finished");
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
  const TRect& box = FPending.Box;
  // The graphic control block: left in place under the next frame, index 0 transparent after
  // the first frame, and the delay.
  FBytes.insert(FBytes.end(), {0x21, 0xF9, 4});
  FBytes.push_back(static_cast<std::uint8_t>((1 << 2) | (first ? 0 : 1)));
  AppendWord(FBytes, delay);
  FBytes.insert(FBytes.end(), {Unchanged, 0});
  // The image's box and its own colour table, index 0 (the unchanged pixels) white where a
  // viewer ignores the transparency.
  const int bits = BitsFor(FPending.Colours.size() + 1);
  FBytes.push_back(0x2C);
  AppendWord(FBytes, box.Left);
  AppendWord(FBytes, box.Top);
  AppendWord(FBytes, box.Width());
  AppendWord(FBytes, box.Height());
  FBytes.push_back(static_cast<std::uint8_t>(0x80 | (bits - 1)));
  FBytes.insert(FBytes.end(), {0xFF, 0xFF, 0xFF});
  for (const std::uint32_t colour : FPending.Colours) {
    FBytes.insert(FBytes.end(),
                  {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                   static_cast<std::uint8_t>(colour)});
  }
  FBytes.resize(FBytes.size() + 3 * ((std::size_t{1} << bits) - FPending.Colours.size() - 1), 0);
  // Codes start one bit wider than the indices, and never below 2 bits.
  Compress(FPending.Indices, std::max(bits, 2));
  Put(FBytes);
  FBytes.clear();
  ++FWrittenFrames;
  FHasPending = false;
  FPending = TFrame{};
}

// The indices as variable-length LZW codes, least significant bit first, in sub-blocks of at
// most 255 bytes: a clear code first and again whenever all 4096 codes are taken, the end code
// last. A code's width grows by one bit as soon as the next code to be made needs it.
void TGifAnimation::Compress(std::span<const std::uint8_t> indices, int leastCodeSize) {
  FBytes.push_back(static_cast<std::uint8_t>(leastCodeSize));
  const std::uint32_t clearCode = 1u << leastCodeSize;
  const std::uint32_t endCode = clearCode + 1;
  std::uint32_t nextCode = clearCode + 2;
  int codeSize = leastCodeSize + 1;
  std::uint8_t block[MostSubBlock];
  std::size_t blockLength = 0;
  std::uint64_t bits = 0;
  int bitCount = 0;
  const auto emit = [&](std::uint32_t code) {
    bits |= std::uint64_t{code} << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      block[blockLength++] = static_cast<std::uint8_t>(bits & 0xFF);
      bits >>= 8;
      bitCount -= 8;
      if (blockLength == MostSubBlock) {
        FBytes.push_back(static_cast<std::uint8_t>(MostSubBlock));
        FBytes.insert(FBytes.end(), block, block + MostSubBlock);
        blockLength = 0;
        if (FBytes.size() >= WriteAtLeast) {
          Put(FBytes);
          FBytes.clear();
        }
      }
    }
  };
  // The codes of runs of 0, the unchanged pixels, by length: runs of 1 to n have codes once
  // that of n has one, so a run of unchanged pixels is matched at once, not pixel by pixel.
  std::vector<std::uint32_t>& runCodes = FRunCodes;
  runCodes.assign({0, Unchanged});
  const auto clearTable = [&] {
    for (const std::uint32_t entry : FCodesMade) FNextCode[entry] = 0;
    FCodesMade.clear();
    runCodes.resize(2);
    nextCode = clearCode + 2;
    codeSize = leastCodeSize + 1;
  };

  emit(clearCode);
  std::uint32_t prefix = indices.empty() ? 0 : indices[0];
  std::size_t prefixRun = !indices.empty() && indices[0] == Unchanged ? 1 : 0;  // 0: not a run
  for (std::size_t i = 1; i < indices.size();) {
    const std::uint8_t index = indices[i];
    if (prefixRun > 0 && index == Unchanged && prefixRun + 1 < runCodes.size()) {
      const std::size_t most = std::min(runCodes.size() - 1 - prefixRun, indices.size() - i);
      std::size_t ahead = 1;
      while (ahead < most && indices[i + ahead] == Unchanged) ++ahead;
      prefixRun += ahead;
      prefix = runCodes[prefixRun];
      i += ahead;
      continue;
    }
    // Rows as long as the frame's indices need keep the table small enough for the cache.
    const std::uint32_t entry = prefix * clearCode + index;
    if (const std::uint16_t code = FNextCode[entry]; code != 0) {
      prefix = code;
      prefixRun = 0;
      ++i;
      continue;
    }
    emit(prefix);
    if (nextCode < MostCodes) {
      if (nextCode == (1u << codeSize)) ++codeSize;
      FNextCode[entry] = static_cast<std::uint16_t>(nextCode);
      FCodesMade.push_back(entry);
      if (prefixRun > 0 && index == Unchanged) runCodes.push_back(nextCode);
      ++nextCode;
    } else {
      emit(clearCode);
      clearTable();
    }
    prefix = index;
    prefixRun = index == Unchanged ? 1 : 0;
    ++i;
  }
  emit(prefix);
  // A decoder widens its codes after the last one as after any other, before the end code.
  if (nextCode < MostCodes && nextCode == (1u << codeSize)) ++codeSize;
  emit(endCode);
  clearTable();
  if (bitCount > 0) block[blockLength++] = static_cast<std::uint8_t>(bits & 0xFF);
  if (blockLength > 0) {
    FBytes.push_back(static_cast<std::uint8_t>(blockLength));
    FBytes.insert(FBytes.end(), block, block + blockLength);
  }
  FBytes.push_back(0);  // the end of the image's data
}

void TGifAnimation::Finish() {
  if (FFinished) throw std::logic_error("the animation was finished already");
  if (!FHasPending) throw std::logic_error("an animation without frames");
  WritePending(std::max(FFrameDelay, FinalFrameDelay));
  const std::uint8_t trailer = 0x3B;
  Put(std::span<const std::uint8_t>(&trailer, 1));
  FFinished = true;
  FOutput.Commit();
}

}  // namespace Render
