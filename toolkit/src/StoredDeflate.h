// A zlib stream (RFC 1950) of deflate's stored blocks (RFC 1951), and the CRC-32 that PNG's
// chunks end with: what the PNG encoder needs where zlib is not at hand, as in the browser
// build. Nothing is compressed; the stream is the data with five bytes for every 65535.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Toolkit::StoredDeflate {

/// The CRC-32 of ISO 3309, as zlib's crc32() and PNG compute it.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) noexcept {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

/// The Adler-32 checksum that ends a zlib stream.
inline std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) noexcept {
  constexpr std::uint32_t Base = 65521;
  // 5552 bytes is the most that can be summed before the sums must be reduced.
  constexpr std::size_t Run = 5552;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  while (size > 0) {
    const std::size_t n = std::min(size, Run);
    for (std::size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= Base;
    b %= Base;
    data += n;
    size -= n;
  }
  return b << 16 | a;
}

/// The data in a zlib stream of stored blocks, with a 32 KiB window claimed.
inline std::vector<std::uint8_t> ZlibStream(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t MostInBlock = 65535;
  std::vector<std::uint8_t> out{0x78, 0x01};
  out.reserve(data.size() + data.size() / MostInBlock * 5 + 11);
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(MostInBlock, data.size() - at);
    const bool last = at + n == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00: stored
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(~n));
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < data.size());
  const std::uint32_t adler = Adler32(data.data(), data.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

}  // namespace Toolkit::StoredDeflate
