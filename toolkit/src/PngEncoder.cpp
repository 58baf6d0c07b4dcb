#include "Toolkit/PngEncoder.h"

#if VANTRELLE_PNG_STORED
#include "StoredDeflate.h"
#else
#include <zlib.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Toolkit {

namespace {

constexpr std::size_t MaxPaletteSize = 256;
constexpr std::uint8_t ColorTypeRgb = 2;
constexpr std::uint8_t ColorTypePalette = 3;

struct TRgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

// The picture as a PNG holds it: packed rows of palette indices with their palette, or rows of
// 8-bit RGB triples.
struct TPngRows {
  int BitDepth = 8;
  std::uint8_t ColorType = ColorTypeRgb;
  std::size_t RowBytes = 0;
  std::vector<std::uint8_t> Bytes;
  std::array<TRgb, MaxPaletteSize> Palette{};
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
    return (static_cast<unsigned>(rgb == FColors[0]) | static_cast<unsigned>(rgb == FColors[1]) |
            static_cast<unsigned>(rgb == FColors[2]) | static_cast<unsigned>(rgb == FColors[3])) !=
           0;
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
void PackRows(const TBitmap& bitmap, TIndexOf indexOf, TPngRows& rows) {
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
void PackRows(const TBitmap& bitmap, TPaletteIndex& palette, TPngRows& rows) {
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

TPngRows RowsOf(const TBitmap& bitmap) {
  const auto width = static_cast<std::size_t>(bitmap.Width());
  const auto height = static_cast<std::size_t>(bitmap.Height());
  TPngRows rows;
  TPaletteIndex palette;
  if (FindPalette(bitmap.Pixels(), width * height, palette)) {
    rows.ColorType = ColorTypePalette;
    rows.BitDepth = BitDepthFor(palette.Count());
    rows.PaletteSize = palette.Count();
    for (int i = 0; i < palette.Count(); ++i) {
      const std::uint32_t color = palette.Color(i);
      rows.Palette[static_cast<std::size_t>(i)] =
          TRgb{static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
               static_cast<std::uint8_t>(color)};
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

// The chunks' parts, shared by both deflates; only the checksum's code differs (ChunkCrc).
constexpr std::size_t IdatChunkSize = 8192;

std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t size);

void AppendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
                 std::size_t size) {
  AppendUint32(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  AppendUint32(out, ChunkCrc(out.data() + start, size + 4));
}

#if !VANTRELLE_PNG_STORED
// The file's parts are written as libpng 1.6 writes them with the settings this encoder was
// first built on (no filter, run-length compression, zlib's default level, no chunk but the
// ones a picture needs), so that the bytes stay the ones earlier versions wrote.
constexpr int CompressionLevel = Z_DEFAULT_COMPRESSION;
constexpr int MemoryLevel = 8;
constexpr std::size_t SmallImage = 16384;

std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

// The smallest window that holds a small image, as libpng asks of zlib for one.
int WindowBitsFor(std::size_t imageSize) {
  int windowBits = 15;
  if (imageSize <= SmallImage) {
    unsigned halfWindow = 1u << (windowBits - 1);
    while (imageSize + 262 <= halfWindow) {
      halfWindow >>= 1;
      --windowBits;
    }
  }
  return windowBits;
}

// The stream's first two bytes claim the smallest window that covers a small image, which may be
// smaller than the one it was compressed with (the data never reaches back farther).
void NarrowWindowClaim(std::uint8_t* header, std::size_t imageSize) {
  if (imageSize > SmallImage) return;
  unsigned cmf = header[0];
  if ((cmf & 0x0Fu) != 8 || (cmf & 0xF0u) > 0x70u) return;
  unsigned info = cmf >> 4;
  unsigned halfWindow = 1u << (info + 7);
  if (imageSize > halfWindow) return;
  do {
    halfWindow >>= 1;
    --info;
  } while (info > 0 && imageSize <= halfWindow);
  cmf = (cmf & 0x0Fu) | (info << 4);
  header[0] = static_cast<std::uint8_t>(cmf);
  unsigned flags = header[1] & 0xE0u;
  flags += 0x1Fu - ((cmf << 8) + flags) % 0x1Fu;
  header[1] = static_cast<std::uint8_t>(flags);
}

// Compresses the rows, each after its filter byte, into IDAT chunks of the size libpng writes.
bool AppendImageData(std::vector<std::uint8_t>& out, const TPngRows& rows, std::size_t height) {
  const std::size_t imageSize = (rows.RowBytes + 1) * height;
  z_stream stream{};
  if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, WindowBitsFor(imageSize), MemoryLevel,
                   Z_RLE) != Z_OK) {
    return false;
  }
  std::vector<std::uint8_t> row(rows.RowBytes + 1, 0);  // filter type 0, none
  std::array<std::uint8_t, IdatChunkSize> buffer{};
  bool first = true;
  const auto emit = [&](std::size_t size) {
    if (first && size >= 2) NarrowWindowClaim(buffer.data(), imageSize);
    first = false;
    if (size > 0) AppendChunk(out, "IDAT", buffer.data(), size);
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
  };
  stream.next_out = buffer.data();
  stream.avail_out = static_cast<uInt>(buffer.size());
  bool ok = true;
  for (std::size_t y = 0; y <= height && ok; ++y) {
    const bool last = y == height;
    if (!last) {
      std::copy_n(rows.Bytes.data() + y * rows.RowBytes, rows.RowBytes, row.begin() + 1);
      stream.next_in = row.data();
      stream.avail_in = static_cast<uInt>(row.size());
    }
    for (;;) {
      const int result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      if (stream.avail_out == 0) emit(buffer.size());
      if (result == Z_STREAM_END) {
        emit(buffer.size() - stream.avail_out);
        break;
      }
      if (result != Z_OK && result != Z_BUF_ERROR) {
        ok = false;
        break;
      }
      if (!last && stream.avail_in == 0) break;
    }
  }
  deflateEnd(&stream);
  return ok;
}

#else

std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t size) {
  return StoredDeflate::Crc32(bytes, size);
}

// Without zlib the rows, each after its filter byte, are kept in a zlib stream of stored
// blocks: the same pixels in a larger file, which every PNG reader takes.
bool AppendImageData(std::vector<std::uint8_t>& out, const TPngRows& rows, std::size_t height) {
  std::vector<std::uint8_t> filtered;
  filtered.reserve((rows.RowBytes + 1) * height);
  for (std::size_t y = 0; y < height; ++y) {
    filtered.push_back(0);  // filter type 0, none
    const std::uint8_t* row = rows.Bytes.data() + y * rows.RowBytes;
    filtered.insert(filtered.end(), row, row + rows.RowBytes);
  }
  const std::vector<std::uint8_t> stream = StoredDeflate::ZlibStream(filtered);
  for (std::size_t at = 0; at < stream.size(); at += IdatChunkSize)
    AppendChunk(out, "IDAT", stream.data() + at, std::min(IdatChunkSize, stream.size() - at));
  return true;
}

#endif

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& bitmap) {
  const TPngRows rows = RowsOf(bitmap);
  const auto width = static_cast<std::uint32_t>(bitmap.Width());
  const auto height = static_cast<std::uint32_t>(bitmap.Height());
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  AppendUint32(header, width);
  AppendUint32(header, height);
  header.insert(header.end(), {static_cast<std::uint8_t>(rows.BitDepth), rows.ColorType, 0, 0, 0});
  AppendChunk(out, "IHDR", header.data(), header.size());
  if (rows.ColorType == ColorTypePalette) {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < rows.PaletteSize; ++i) {
      const TRgb& colour = rows.Palette[static_cast<std::size_t>(i)];
      palette.insert(palette.end(), {colour.Red, colour.Green, colour.Blue});
    }
    AppendChunk(out, "PLTE", palette.data(), palette.size());
  }
  if (!AppendImageData(out, rows, height)) throw std::runtime_error("cannot compress the PNG");
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace Toolkit
