#include "Render/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Render {

namespace {

constexpr std::size_t MaxPaletteSize = 256;

// The picture as libpng takes it: packed rows of palette indices with their palette, or rows of
// 8-bit RGB triples.
struct TPngRows {
  int BitDepth = 8;
  int ColorType = PNG_COLOR_TYPE_RGB;
  std::size_t RowBytes = 0;
  std::vector<std::uint8_t> Bytes;
  std::array<png_color, MaxPaletteSize> Palette{};
  int PaletteSize = 0;
};

// Maps pixels to their palette indices, the colours in order of first appearance. Equal
// pixels come in long runs, so a pixel equal to the one before takes its index without a search.
class TPaletteIndex {
 public:
  /// The pixel's index, adding its colour when it is new; -1 once the palette is full.
  int IndexOf(std::uint32_t pixel) {
    const std::uint32_t rgb = pixel & 0xFFFFFFu;
    if (FCount > 0 && rgb == FLastColor) return FLastIndex;
    int index = 0;
    while (index < FCount && FColors[static_cast<std::size_t>(index)] != rgb) ++index;
    if (index == FCount) {
      if (FCount == static_cast<int>(MaxPaletteSize)) return -1;
      FColors[static_cast<std::size_t>(FCount++)] = rgb;
    }
    FLastColor = rgb;
    FLastIndex = index;
    return index;
  }

  int Count() const noexcept { return FCount; }
  std::uint32_t Color(int index) const noexcept { return FColors[static_cast<std::size_t>(index)]; }

 private:
  std::array<std::uint32_t, MaxPaletteSize> FColors{};
  int FCount = 0;
  std::uint32_t FLastColor = 0;
  int FLastIndex = 0;
};

int BitDepthFor(int colorCount) {
  if (colorCount <= 2) return 1;
  if (colorCount <= 4) return 2;
  if (colorCount <= 16) return 4;
  return 8;
}

// The palette of a picture of at most four colours, as the program's are, compared with each
// pixel without a branch: a slot not in use holds a word that no 24-bit colour equals.
class TFewColours {
 public:
  static constexpr std::size_t Most = 4;

  explicit TFewColours(const TPaletteIndex& palette) noexcept {
    for (int i = 0; i < palette.Count() && i < static_cast<int>(Most); ++i) {
      FColors[static_cast<std::size_t>(i)] = palette.Color(i);
    }
  }

  bool Holds(std::uint32_t pixel) const noexcept {
    const std::uint32_t rgb = pixel & 0xFFFFFFu;
    return (rgb == FColors[0]) | (rgb == FColors[1]) | (rgb == FColors[2]) | (rgb == FColors[3]);
  }

  /// The pixel's palette index; the pixel's colour must be one of the palette's.
  unsigned IndexOf(std::uint32_t pixel) const noexcept {
    const std::uint32_t rgb = pixel & 0xFFFFFFu;
    return static_cast<unsigned>(rgb == FColors[1]) |
           static_cast<unsigned>(rgb == FColors[2]) << 1 |
           static_cast<unsigned>(rgb == FColors[3]) * 3u;
  }

 private:
  std::array<std::uint32_t, Most> FColors{~0u, ~0u, ~0u, ~0u};
};

// Finds the palette of the pixels in order of first appearance; false when they have more
// colours than a palette holds. Pixels are taken in blocks: a block whose pixels are all of the
// colours found so far, as nearly every block is, costs a few comparisons a pixel, without a
// branch; only the others are searched pixel by pixel.
bool FindPalette(const std::uint32_t* pixels, std::size_t count, TPaletteIndex& palette) {
  constexpr std::size_t Block = 256;
  for (std::size_t start = 0; start < count; start += Block) {
    const std::size_t end = std::min(start + Block, count);
    if (palette.Count() <= static_cast<int>(TFewColours::Most)) {
      const TFewColours known(palette);
      bool allKnown = true;
      for (std::size_t i = start; i < end; ++i) allKnown &= known.Holds(pixels[i]);
      if (allKnown) continue;
    }
    for (std::size_t i = start; i < end; ++i) {
      if (palette.IndexOf(pixels[i]) < 0) return false;
    }
  }
  return true;
}

// Packs each row's indices, the leftmost pixel into the highest bits of its byte.
template <int Depth, typename TIndexOf>
void PackRows(const Toolkit::TBitmap& bitmap, TIndexOf indexOf, TPngRows& rows) {
  constexpr int PerByte = 8 / Depth;
  const auto width = static_cast<std::size_t>(bitmap.Width());
  const std::uint32_t* pixel = bitmap.Pixels();
  for (std::size_t y = 0; y < static_cast<std::size_t>(bitmap.Height()); ++y) {
    std::uint8_t* out = rows.Bytes.data() + y * rows.RowBytes;
    std::size_t x = 0;
    // Whole bytes first, each from its own pixels, so that no byte waits for the one before.
    for (; x + PerByte <= width; x += PerByte, pixel += PerByte) {
      unsigned byte = 0;
      for (int k = 0; k < PerByte; ++k) byte = byte << Depth | indexOf(pixel[k]);
      *out++ = static_cast<std::uint8_t>(byte);
    }
    if (x < width) {
      unsigned byte = 0;
      int filled = 0;
      for (; x < width; ++x, ++filled) byte = byte << Depth | indexOf(*pixel++);
      *out = static_cast<std::uint8_t>(byte << (Depth * (PerByte - filled)));
    }
  }
}

template <int Depth>
void PackRows(const Toolkit::TBitmap& bitmap, TPaletteIndex& palette, TPngRows& rows) {
  if (palette.Count() <= static_cast<int>(TFewColours::Most)) {
    const TFewColours few(palette);
    PackRows<Depth>(
        bitmap, [&few](std::uint32_t pixel) { return few.IndexOf(pixel); }, rows);
  } else {
    PackRows<Depth>(
        bitmap,
        [&palette](std::uint32_t pixel) { return static_cast<unsigned>(palette.IndexOf(pixel)); },
        rows);
  }
}

TPngRows RowsOf(const Toolkit::TBitmap& bitmap) {
  const auto width = static_cast<std::size_t>(bitmap.Width());
  const auto height = static_cast<std::size_t>(bitmap.Height());
  TPngRows rows;
  TPaletteIndex palette;
  if (FindPalette(bitmap.Pixels(), width * height, palette)) {
    rows.ColorType = PNG_COLOR_TYPE_PALETTE;
    rows.BitDepth = BitDepthFor(palette.Count());
    rows.PaletteSize = palette.Count();
    for (int i = 0; i < palette.Count(); ++i) {
      const std::uint32_t color = palette.Color(i);
      rows.Palette[static_cast<std::size_t>(i)] =
          png_color{static_cast<png_byte>(color >> 16), static_cast<png_byte>(color >> 8),
                    static_cast<png_byte>(color)};
    }
    rows.RowBytes = (width * static_cast<std::size_t>(rows.BitDepth) + 7) / 8;
    rows.Bytes.resize(rows.RowBytes * height);
    switch (rows.BitDepth) {
      case 1:
        PackRows<1>(bitmap, palette, rows);
        break;
      case 2:
        PackRows<2>(bitmap, palette, rows);
        break;
      case 4:
        PackRows<4>(bitmap, palette, rows);
        break;
      default:
        PackRows<8>(bitmap, palette, rows);
        break;
    }
    return rows;
  }
  rows.RowBytes = width * 3;
  rows.Bytes.reserve(rows.RowBytes * height);
  for (std::size_t i = 0; i < width * height; ++i) {
    const std::uint32_t pixel = bitmap.Pixels()[i];
    rows.Bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rows.Bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rows.Bytes.push_back(static_cast<std::uint8_t>(pixel));
  }
  return rows;
}

// libpng reports an error by calling this, which keeps the message and returns to the
// setjmp in WriteRows.
struct TPngErrors {
  char Message[256] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* const errors = static_cast<TPngErrors*>(png_get_error_ptr(png));
  std::snprintf(errors->Message, sizeof errors->Message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The whole of libpng's work, in a frame that holds nothing with a destructor, since an error
// leaves it by longjmp.
bool WriteRows(png_structp png, png_infop info, std::FILE* stream, png_uint_32 width,
               png_uint_32 height, const TPngRows& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, stream);
  png_set_IHDR(png, info, width, height, rows.BitDepth, rows.ColorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (rows.ColorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, rows.Palette.data(), rows.PaletteSize);
  }
  // Measured on the program's six pictures: unfiltered rows and run-length compression write
  // the fastest, and still give files smaller than cairo's for the same picture.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_write_row(png, rows.Bytes.data() + static_cast<std::size_t>(y) * rows.RowBytes);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string EncodePng(const Toolkit::TBitmap& bitmap, std::FILE* stream) {
  const TPngRows rows = RowsOf(bitmap);
  TPngErrors errors;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  if (png == nullptr) return "cannot start libpng";
  png_infop info = png_create_info_struct(png);
  const bool written =
      info != nullptr && WriteRows(png, info, stream, static_cast<png_uint_32>(bitmap.Width()),
                                   static_cast<png_uint_32>(bitmap.Height()), rows);
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  if (written) return {};
  return errors.Message[0] != '\0' ? errors.Message : "cannot write the PNG";
}

}  // namespace Render
