// A row of a table of parameterised cases that names itself, so that its test's name reads
// Suite/Test/Name (stable, and selectable with ctest -R) and a failure names the case instead
// of dumping its bytes. A case type derives from TNamedCase and gives CaseName<T> as the
// instantiation's name generator.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>

namespace NamedCase {

struct TNamedCase {
  /// Letters and digits only, as test names take them.
  const char* Name;
};

// A template, so that it is as good a match as the test library's own printer for the case's
// type; its constraint then makes it the one chosen.
template <class T>
requires std::is_base_of_v<TNamedCase, T>
void PrintTo(const T& c, std::ostream* out) {
  *out << c.Name;
}

template <class T>
std::string CaseName(const testing::TestParamInfo<T>& info) {
  return info.param.Name;
}

}  // namespace NamedCase
