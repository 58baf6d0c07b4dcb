#include "Toolkit/EventLog.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "Toolkit/Graphics.h"

namespace Toolkit {
namespace {

// The log's file, opened at the first event when the environment asks for one; nullptr for
// none, which every later event sees at the cost of one load. In binary mode, so that every
// line ends with a line feed alone on Windows too, as the scripts that read it expect.
std::FILE* LogFile() {
  static std::FILE* const file = [] {
    const char* path = std::getenv("VANTRELLE_EVENT_LOG");
    return path != nullptr && *path != '\0' ? std::fopen(path, "ab") : nullptr;
  }();
  return file;
}

void WriteLine(std::FILE* file, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  // A test reads the log while the program runs, and the program may end at any event after.
  std::fflush(file);
}

class TCrc {
 public:
  void Add(std::uint8_t byte) noexcept {
    FCrc ^= static_cast<std::uint32_t>(byte) << 24;
    for (int bit = 0; bit < 8; ++bit)
      FCrc = (FCrc & 0x80000000u) != 0 ? (FCrc << 1) ^ 0x04C11DB7u : FCrc << 1;
  }
  // cksum ends with the length, least significant byte first and only as many bytes as it has.
  std::uint32_t Finish(std::uint64_t length) noexcept {
    for (; length != 0; length >>= 8) Add(static_cast<std::uint8_t>(length & 0xFF));
    return ~FCrc;
  }

 private:
  std::uint32_t FCrc = 0;
};

}  // namespace

void LogEvent(std::string_view event) {
  if (std::FILE* file = LogFile()) WriteLine(file, event);
}

void LogEvent(std::string_view event, const TBitmap* picture) {
  std::FILE* file = LogFile();
  if (file == nullptr) return;
  std::string line(event);
  if (picture == nullptr) {
    line += " no picture";
  } else {
    const std::span<const std::uint32_t> pixels(
        picture->Pixels(),
        static_cast<std::size_t>(picture->Width()) * static_cast<std::size_t>(picture->Height()));
    TCrc crc;
    for (const std::uint32_t pixel : pixels) {
      crc.Add(static_cast<std::uint8_t>(pixel >> 16));
      crc.Add(static_cast<std::uint8_t>(pixel >> 8));
      crc.Add(static_cast<std::uint8_t>(pixel));
    }
    const std::uint64_t length = std::uint64_t{3} * pixels.size();
    line += " cksum " + std::to_string(crc.Finish(length)) + ' ' + std::to_string(length);
  }
  WriteLine(file, line);
}

std::uint32_t PosixChecksum(std::span<const std::uint8_t> bytes) noexcept {
  TCrc crc;
  for (const std::uint8_t byte : bytes) crc.Add(byte);
  return crc.Finish(bytes.size());
}

}  // namespace Toolkit
