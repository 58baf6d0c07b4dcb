// The PNG encoder as the browser build has it, without zlib: its zlib streams of stored blocks
// read back by libpng pixel for pixel, in the same format as the compressed files, and its
// checksums against zlib's own.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StoredDeflate.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/PngEncoder.h"

namespace {

using Toolkit::TBitmap;

// Checks the encoder from both ends: generated bitmaps go through EncodePng and come back through
// ReadPng for comparison, and raw bytes go straight to the StoredDeflate functions, whose results
// are held against zlib. A TRead with an empty Error is a complete picture; after a failure Pixels
// stays empty, so Error must be looked at first.
struct TRead {
  std::string Error;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint32_t> Pixels;
};

TRead ReadPng(const std::vector<std::uint8_t>& bytes) {
  TRead read;
  png_image image;
  // libpng's simplified read needs a cleared structure with the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    read.Error = image.message;
    return read;
  }
  read.Width = image.width;
  read.Height = image.height;
  // The format is set after the header is read, because that call fills in the file's own. Asking
  // for RGB makes libpng expand palette entries to three bytes a pixel, whatever the bit depth.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(std::size_t{image.width} * image.height * 3);
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    read.Error = image.message;
    return read;
  }
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    read.Pixels.push_back(0xFF000000u | std::uint32_t{rgb[i]} << 16 |
                          std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return read;
}

TEST(StoredPng, ReadsBackPixelForPixelInTheCompressedFilesFormat) {
  struct TCase {
    std::int32_t Width;
    std::int32_t Height;
    std::uint32_t Colors;
    int BitDepth;
    int ColorType;
  };
  // Up to 256 colours the file has a palette (type 3), above that plain RGB (type 2). In the 601 x
  // 600 case a row takes 151 bytes at 2 bits a pixel plus a filter byte, so 600 rows make 91200
  // bytes.
  const TCase cases[] = {
      {1, 1, 1, 1, 3},
      {7, 5, 3, 2, 3},
      // More than one stored block (65535 bytes) of rows, and a row across two blocks.
      {601, 600, 4, 2, 3},
      {13, 11, 17, 8, 3},
      {300, 300, 5000, 8, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                 std::to_string(c.Colors) + " colours");
    TBitmap bitmap(c.Width, c.Height);
    for (std::int32_t i = 0; i < c.Width * c.Height; ++i) {
      const auto n = static_cast<std::uint32_t>(i);
      // The remainder is taken before the multiplication, so there are at most Colors values. The
      // multiplier is odd, so different remainders stay different in the low 24 bits, even when
      // the product wraps.
      bitmap.Pixels()[i] = 0xFF000000u | ((n * 7 + n / 13) % c.Colors * 0x9E3779u & 0xFFFFFFu);
    }
    const std::vector<std::uint8_t> png = Toolkit::EncodePng(bitmap);
    // The signature, chunk length, chunk type, width and height fill bytes 0 to 23, which puts the
    // bit depth at 24 and the colour type at 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], c.BitDepth);
    EXPECT_EQ(png[25], c.ColorType);
    const TRead read = ReadPng(png);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Width, static_cast<std::uint32_t>(c.Width));
    EXPECT_EQ(read.Height, static_cast<std::uint32_t>(c.Height));
    EXPECT_TRUE(read.Pixels ==
                std::vector<std::uint32_t>(bitmap.Pixels(), bitmap.Pixels() + c.Width * c.Height));
  }
}

TEST(StoredPng, StreamAndChecksumsAreZlibs) {
  // Long enough for the Adler sums to be reduced several times, and for three stored blocks.
  std::vector<std::uint8_t> data(150000);
  // The bytes run from 255 down to 5 and repeat every 251, which does not divide 65535, so stored
  // blocks start at different points of the pattern.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(255 - i % 251);
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{5553}, data.size()}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> part(data.begin(),
                                         data.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(Toolkit::StoredDeflate::Crc32(part.data(), size),
              crc32(crc32(0L, Z_NULL, 0), part.data(), static_cast<uInt>(size)));
    EXPECT_EQ(Toolkit::StoredDeflate::Adler32(part.data(), size),
              adler32(adler32(0L, Z_NULL, 0), part.data(), static_cast<uInt>(size)));
    const std::vector<std::uint8_t> stream = Toolkit::StoredDeflate::ZlibStream(part);
    // The spare byte lets a stream that unpacks to one byte too many show up as a difference, and
    // keeps the buffer from being empty at size 0.
    std::vector<std::uint8_t> back(size + 1);
    uLongf backSize = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &backSize, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    back.resize(backSize);
    EXPECT_EQ(back, part);
  }
}

}  // namespace
