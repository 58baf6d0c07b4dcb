// Emscripten's C++ library of Debian 12 lacks std::bit_cast, which the compiler itself can
// do; every source of the web build sees this header first.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
