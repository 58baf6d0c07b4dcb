// Emscripten's C++ library of Debian 12 (libc++ 13) lacks std::to_chars for a double, which the
// renderer's SVG and the spirals' report write their numbers with: the shortest text that reads
// back as the same double, fixed or with an exponent, whichever is shorter (fixed on a tie), as
// the standard asks. Every source of the web build sees this header first.
#pragma once

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) noexcept {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    // The fewest significant digits that read back as the value, correctly rounded.
    char scientific[40];
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
      if (std::strtod(scientific, nullptr) == value) break;
    }
    const char* at = scientific;
    const bool negative = *at == '-';
    if (negative) ++at;
    std::string significant;
    for (; *at != 'e'; ++at) {
      if (*at != '.') significant += *at;
    }
    const int exponent = std::atoi(at + 1);
    const int count = static_cast<int>(significant.size());
    std::string withExponent = significant.substr(0, 1);
    if (count > 1) withExponent += "." + significant.substr(1);
    char power[8];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    withExponent += power;
    std::string fixed;
    if (exponent >= count - 1) {
      // A whole number is written with all its digits, exact, as printf's %f writes it.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else if (exponent >= 0) {
      const auto point = static_cast<std::size_t>(exponent + 1);
      fixed = significant.substr(0, point) + "." + significant.substr(point);
    } else {
      fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    }
    text = (negative ? "-" : "") + (withExponent.size() < fixed.size() ? withExponent : fixed);
  }
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}
}  // namespace std
#endif
