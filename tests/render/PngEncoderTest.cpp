// The PNG encoder against libpng's own reader: every picture must read back pixel for pixel,
// as a palette PNG of the least bit depth that holds its colours, or as 8-bit RGB when it has
// more colours than a palette holds. Odd widths leave part of each row's last byte unused.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Render/PngEncoder.h"
#include "RenderTestSupport.h"
#include "Toolkit/Graphics.h"

namespace {

using RenderTest::TScratchDir;
using Toolkit::TBitmap;

// Bit depth and colour type as the file's header states them.
struct THeader {
  int BitDepth = 0;
  int ColorType = -1;
};

THeader HeaderOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  // Signature (8), IHDR's length and type (8), width and height (8), then depth and type.
  if (bytes.size() < 26) return {};
  return THeader{bytes[24], bytes[25]};
}

// Paints `colors` distinct colours, every one of them present, in runs of a pixel or two.
void Paint(TBitmap& bitmap, std::uint32_t colors) {
  const std::int32_t width = bitmap.Width();
  const std::int32_t height = bitmap.Height();
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const auto n = static_cast<std::uint32_t>(y * width + x);
      const std::uint32_t color = (n * 7 + static_cast<std::uint32_t>(y)) % colors;
      bitmap.Pixels()[n] = 0xFF000000u | (color * 0x9E3779u & 0xFFFFFFu);
    }
  }
}

// Paints the bitmap white but for `colors` - 1 other colours, each on one pixel far into the
// picture, the last one on its very last pixel.
void PaintLate(TBitmap& bitmap, std::uint32_t colors) {
  const auto count =
      static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
  std::fill_n(bitmap.Pixels(), count, 0xFFFFFFFFu);
  for (std::uint32_t k = 0; k + 1 < colors; ++k) {
    bitmap.Pixels()[count - 1 - k * 613] = 0xFF000000u | ((k * 0x9E3779u & 0xFFFFFFu) ^ 0x100u);
  }
}

TEST(PngEncoder, PicturesReadBackPixelForPixelAtTheLeastBitDepth) {
  enum class TPainting { Runs, Late };
  struct TCase {
    std::int32_t Width;
    std::int32_t Height;
    std::uint32_t Colors;
    int BitDepth;
    int ColorType;
    TPainting Painting = TPainting::Runs;
  };
  constexpr int Palette = 3;
  constexpr int Rgb = 2;
  const TCase cases[] = {
      {1, 1, 1, 1, Palette},
      {9, 3, 2, 1, Palette},
      {7, 5, 3, 2, Palette},
      {425, 425, 3, 2, Palette},
      {5, 4, 4, 2, Palette},
      {3, 7, 5, 4, Palette},
      {17, 9, 16, 4, Palette},
      {13, 11, 17, 8, Palette},
      {64, 8, 256, 8, Palette},
      {65, 9, 257, 8, Rgb},
      {300, 300, 5000, 8, Rgb},
      // Colours that first show up far into a large picture must all be kept.
      {425, 425, 2, 1, Palette, TPainting::Late},
      {425, 425, 4, 2, Palette, TPainting::Late},
      {425, 425, 5, 4, Palette, TPainting::Late},
      {425, 425, 256, 8, Palette, TPainting::Late},
      {425, 425, 257, 8, Rgb, TPainting::Late},
  };
  TScratchDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                 std::to_string(c.Colors) + " colours");
    TBitmap bitmap(c.Width, c.Height);
    if (c.Painting == TPainting::Runs) {
      Paint(bitmap, c.Colors);
    } else {
      PaintLate(bitmap, c.Colors);
    }
    const std::string path = dir / "p.png";
    std::FILE* const stream = std::fopen(path.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(Render::EncodePng(bitmap, stream), "");
    ASSERT_EQ(std::fclose(stream), 0);

    const THeader header = HeaderOf(path);
    EXPECT_EQ(header.BitDepth, c.BitDepth);
    EXPECT_EQ(header.ColorType, c.ColorType);
    const RenderTest::TDecodedPng png = RenderTest::ReadPng(path);
    ASSERT_EQ(png.Error, "");
    EXPECT_EQ(png.Width, c.Width);
    EXPECT_EQ(png.Height, c.Height);
    EXPECT_TRUE(png.Pixels ==
                std::vector<std::uint32_t>(bitmap.Pixels(), bitmap.Pixels() + c.Width * c.Height));
  }
}

TEST(PngEncoder, AFailedWriteIsReported) {
  TBitmap bitmap(50, 50);
  Paint(bitmap, 3);
  std::FILE* const stream = std::fopen("/dev/full", "wb");
  ASSERT_NE(stream, nullptr);
  // Unbuffered, so the write fails inside the encoder rather than at the close.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  EXPECT_NE(Render::EncodePng(bitmap, stream), "");
  std::fclose(stream);
}

}  // namespace
