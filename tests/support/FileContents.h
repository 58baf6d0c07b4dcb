// The whole of a file as bytes, for tests that compare what was written; "" when it cannot be
// read. Header-only, so that every test program can take it whatever it links.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

inline std::string FileContents(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream contents;
  if (stream) contents << stream.rdbuf();
  return contents.str();
}

}  // namespace TestSupport
