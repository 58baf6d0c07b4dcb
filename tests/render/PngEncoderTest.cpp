// The PNG encoder against libpng's own reader: every picture must read back pixel for pixel,
// as a palette PNG of the least bit depth that holds its colours, or as 8-bit RGB when it has
// more colours than a palette holds. Odd widths leave part of each row's last byte unused.
// And the encoder's bytes against libpng's writer with the settings the renderer's files were
// first written with, so that a picture's file stays the same from one version to the next.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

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
#include "Toolkit/PngEncoder.h"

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

// The file that libpng writes for the same header, palette and packed rows as `png`'s, with no
// filter and run-length compression; empty when libpng fails.
std::vector<std::uint8_t> LibpngRewrite(const std::vector<std::uint8_t>& png) {
  struct TSource {
    const std::vector<std::uint8_t>* Bytes;
    std::size_t Offset;
  } source{&png, 0};
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop readInfo = png_create_info_struct(reader);
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop writeInfo = png_create_info_struct(writer);
  std::vector<std::uint8_t> out;
  std::vector<std::vector<png_byte>> rows;
  if (setjmp(png_jmpbuf(reader)) != 0 || setjmp(png_jmpbuf(writer)) != 0) {
    out.clear();
  } else {
    png_set_read_fn(reader, &source, [](png_structp p, png_bytep data, png_size_t size) {
      auto* from = static_cast<TSource*>(png_get_io_ptr(p));
      std::copy_n(from->Bytes->data() + from->Offset, size, data);
      from->Offset += size;
    });
    png_read_info(reader, readInfo);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int type = 0;
    png_get_IHDR(reader, readInfo, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    rows.assign(height, std::vector<png_byte>(png_get_rowbytes(reader, readInfo)));
    for (auto& row : rows) png_read_row(reader, row.data(), nullptr);

    png_set_write_fn(
        writer, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
          auto* to = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
          to->insert(to->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(writer, writeInfo, width, height, depth, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_colorp palette = nullptr;
    int colours = 0;
    if (type == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(reader, readInfo, &palette, &colours) != 0) {
      png_set_PLTE(writer, writeInfo, palette, colours);
    }
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(writer, Z_RLE);
    png_write_info(writer, writeInfo);
    for (auto& row : rows) png_write_row(writer, row.data());
    png_write_end(writer, writeInfo);
  }
  png_destroy_read_struct(&reader, &readInfo, nullptr);
  png_destroy_write_struct(&writer, &writeInfo);
  return out;
}

TEST(PngEncoder, WritesTheBytesLibpngWritesWithTheSameSettings) {
  // Small pictures, whose compression window libpng narrows, up to ones of several IDAT chunks.
  struct TCase {
    std::int32_t Width;
    std::int32_t Height;
    std::uint32_t Colors;
  };
  const TCase cases[] = {{1, 1, 1},     {9, 3, 2},     {7, 5, 3},       {40, 40, 3},
                         {120, 60, 4},  {17, 9, 16},   {64, 8, 256},    {65, 9, 257},
                         {128, 128, 3}, {425, 425, 3}, {300, 300, 5000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                 std::to_string(c.Colors) + " colours");
    TBitmap bitmap(c.Width, c.Height);
    Paint(bitmap, c.Colors);
    const std::vector<std::uint8_t> ours = Toolkit::EncodePng(bitmap);
    const std::vector<std::uint8_t> theirs = LibpngRewrite(ours);
    ASSERT_FALSE(theirs.empty());
    EXPECT_TRUE(ours == theirs) << ours.size() << " bytes against libpng's " << theirs.size();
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
