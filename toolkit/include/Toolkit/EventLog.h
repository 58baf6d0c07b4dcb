// A log of what the program did, for tests that drive the real program from outside and must
// decide from its events, not from when a screenshot happened to land. When the environment
// variable VANTRELLE_EVENT_LOG names a file at the first event, each event appends one line to
// it and reaches the file before the call returns; otherwise no file is opened and an event
// costs the test of one flag. The toolkit logs a form's close request ("close received") and
// the presses that never started because the application was ending ("presses dropped N"); the
// program logs what only it knows, such as a drawing's start and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Toolkit {

class TBitmap;

/// Appends `event` as one line, when the log is on.
void LogEvent(std::string_view event);
/// Appends `event`, a blank and the picture's checksum: "cksum CRC LENGTH", as POSIX cksum
/// prints it for the picture's pixels as bytes R, G, B, row after row ("no picture" for none).
void LogEvent(std::string_view event, const TBitmap* picture);

/// POSIX cksum's CRC of `bytes`, their length included.
std::uint32_t PosixChecksum(std::span<const std::uint8_t> bytes) noexcept;

}  // namespace Toolkit
