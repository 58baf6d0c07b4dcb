/*
 * Encodes a bitmap with the toolkit and writes the bytes to a stream; the returned string is empty
 * on success, else gives the reason.
 */
#include "Render/PngEncoder.h"

#include <exception>
#include <vector>

#include "Toolkit/PngEncoder.h"

namespace Render {

std::string EncodePng(const Toolkit::TBitmap& bitmap, std::FILE* stream) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = Toolkit::EncodePng(bitmap);
  } catch (const std::exception& error) {
    return error.what();
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
    return "cannot write the PNG";
  }
  return {};
}

}  // namespace Render
