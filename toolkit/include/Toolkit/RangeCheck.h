// The range-checked conversion of a working real to an integer: the one point where a real
// becomes a pixel or a size, and where a value that does not fit raises the toolkit's range
// error, as the program expects of such a conversion.
#pragma once

#include <cstdint>
#include <optional>

#include "Math/RealMath.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

/// Truncates toward zero into a signed 32-bit integer. A value outside that range, or NaN,
/// raises ERangeError ("Range check error").
inline std::int32_t Trunc(Math::Real value) {
  const std::optional<std::int32_t> whole = Math::TruncToInt32(value);
  if (!whole) throw ERangeError();
  return *whole;
}

}  // namespace Toolkit
