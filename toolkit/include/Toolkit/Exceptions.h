// The toolkit's exceptions. Every failure the program can meet travels as an Exception with a
// human-readable message; the application's default error report shows that message.
#pragma once

#include <stdexcept>
#include <string>

namespace Toolkit {

/// Base of the toolkit's exceptions; Message() is what the error report shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

/// Raised by a range-checked conversion whose value does not fit its target type.
class ERangeError : public Exception {
 public:
  ERangeError() : Exception("Range check error") {}
};

/// Raised by the layout reader; the message names the line that could not be read, and the
/// detail is what was wrong there.
class ELayoutError : public Exception {
 public:
  ELayoutError(int line, const std::string& detail)
      : Exception("Layout line " + std::to_string(line) + ": " + detail),
        Line(line),
        Detail(detail) {}
  int Line;
  std::string Detail;
};

}  // namespace Toolkit
