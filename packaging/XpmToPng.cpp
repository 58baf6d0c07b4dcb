// Turns the program's XPM icon into the PNG that desktop icon themes want, at build time, so the
// installed icon is always the one built into the program. It reads the XPM subset that icon
// uses: one or more characters per pixel, colours as #RRGGBB, #RGB or None (transparent). Any
// other input stops it with a message naming the line; the output appears only when complete.
//
// Usage: vantrelle-xpm-to-png INPUT.xpm OUTPUT.png
#include <png.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A quoted string and the source line it stands on, counted from 1, so that ParseXpm can still
// name the line when it finds a fault long after the scan.
struct XpmString {
  std::string Text;
  int Line;
};

// The field order is the order of the braced values in ParseColor. Alpha is 0 for None and 255 for
// every other colour.
struct Rgba {
  std::uint8_t Red, Green, Blue, Alpha;
};

// The line goes into the text itself, so main needs no special case: it catches this like any
// other exception and puts the input path in front.
class XpmError : public std::runtime_error {
 public:
  XpmError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// The strings of the C array in file order; comments are skipped, escapes are not needed by
// any XPM colour or pixel and are refused.
std::vector<XpmString> ReadStrings(const std::string& source) {
  std::vector<XpmString> strings;
  int line = 1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      std::size_t end = source.find("*/", i + 2);
      if (end == std::string::npos) throw XpmError(line, "unterminated comment");
      // The scan jumps over the comment, so its newlines are counted here or later messages would
      // name too small a line.
      for (std::size_t j = i; j < end; ++j) line += source[j] == '\n' ? 1 : 0;
      i = end + 1;
    } else if (c == '"') {
      // Whichever of quote, backslash or newline comes first decides, and only a quote is
      // accepted. A string therefore never spans lines, and the line count needs no change here.
      std::size_t end = source.find_first_of("\"\\\n", i + 1);
      if (end == std::string::npos || source[end] != '"') {
        throw XpmError(line, "unterminated string or escape in string");
      }
      strings.push_back({source.substr(i + 1, end - i - 1), line});
      i = end;
    }
  }
  return strings;
}

int HexDigit(char c, int line) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw XpmError(line, std::string("'") + c + "' is not a hexadecimal digit");
}

// The caller must make sure that both digits exist; ParseColor checks the length first. "1f" gives
// 1 * 16 + 15 = 31.
std::uint8_t HexByte(const std::string& text, std::size_t at, int line) {
  return static_cast<std::uint8_t>(HexDigit(text[at], line) * 16 + HexDigit(text[at + 1], line));
}

Rgba ParseColor(const std::string& value, int line) {
  std::string lower;
  for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "none") return {0, 0, 0, 0};
  if (value.size() == 7 && value[0] == '#') {
    return {HexByte(value, 1, line), HexByte(value, 3, line), HexByte(value, 5, line), 255};
  }
  if (value.size() == 4 && value[0] == '#') {
    auto nibble = [&](std::size_t at) {
      // Multiplying by 17 repeats the digit, as the short form means: 8 becomes 136, which is
      // 0x88, and f becomes 255.
      return static_cast<std::uint8_t>(HexDigit(value[at], line) * 17);
    };
    return {nibble(1), nibble(2), nibble(3), 255};
  }
  throw XpmError(line, "colour '" + value + "' is not #RRGGBB, #RGB or None");
}

// Pixels run row by row from the top, left to right, Width * Height of them without padding, which
// is the layout WritePng hands on.
struct Image {
  unsigned Width = 0, Height = 0;
  std::vector<Rgba> Pixels;
};

Image ParseXpm(const std::string& source) {
  std::vector<XpmString> strings = ReadStrings(source);
  if (strings.empty()) throw XpmError(1, "no XPM strings");
  std::istringstream values(strings[0].Text);
  long width = 0, height = 0, colorCount = 0, charsPerPixel = 0;
  // Signs are checked while the numbers are still signed; after the casts below a negative one
  // would pass for a huge count.
  if (!(values >> width >> height >> colorCount >> charsPerPixel) || width <= 0 || height <= 0 ||
      colorCount <= 0 || charsPerPixel <= 0 || width > 4096 || height > 4096) {
    throw XpmError(strings[0].Line, "want 'width height colours chars-per-pixel'");
  }
  auto cpp = static_cast<std::size_t>(charsPerPixel);
  auto colors = static_cast<std::size_t>(colorCount);
  auto rows = static_cast<std::size_t>(height);
  // The exact count keeps every index below in range. A header of "16 16 3 1" needs 1 + 3 + 16 =
  // 20 strings.
  if (strings.size() != 1 + colors + rows) {
    throw XpmError(strings.back().Line, "want " + std::to_string(1 + colors + rows) +
                                            " strings, found " + std::to_string(strings.size()));
  }

  std::map<std::string, Rgba> palette;
  for (std::size_t i = 1; i <= colors; ++i) {
    const XpmString& entry = strings[i];
    if (entry.Text.size() <= cpp) throw XpmError(entry.Line, "colour entry without a colour");
    // The pixel's characters are cut off by position, not by blanks, because a space may itself be
    // one of them.
    std::istringstream words(entry.Text.substr(cpp));
    std::string key, value;
    // Only the colour-display key 'c' matters; the others (m, g, s) describe other displays.
    while (words >> key && key != "c") words >> value;
    if (key != "c" || !(words >> value)) throw XpmError(entry.Line, "no 'c' colour");
    // When two entries share the same characters, the later colour wins.
    palette[entry.Text.substr(0, cpp)] = ParseColor(value, entry.Line);
  }

  Image image;
  image.Width = static_cast<unsigned>(width);
  image.Height = static_cast<unsigned>(height);
  for (std::size_t row = 0; row < rows; ++row) {
    const XpmString& pixels = strings[1 + colors + row];
    // With the length exact, the steps of cpp below always cut whole keys: 16 pixels of 2
    // characters need 32.
    if (pixels.Text.size() != image.Width * cpp) {
      throw XpmError(pixels.Line, "row has " + std::to_string(pixels.Text.size()) +
                                      " characters, want " + std::to_string(image.Width * cpp));
    }
    for (std::size_t at = 0; at < pixels.Text.size(); at += cpp) {
      auto found = palette.find(pixels.Text.substr(at, cpp));
      if (found == palette.end()) {
        throw XpmError(pixels.Line, "pixel '" + pixels.Text.substr(at, cpp) + "' has no colour");
      }
      image.Pixels.push_back(found->second);
    }
  }
  return image;
}

// Writes under a temporary name beside the target and renames at the end, so a failed write leaves
// no half-made icon under the real name. Either failure removes the temporary file and throws.
void WritePng(const Image& image, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  for (const Rgba& pixel : image.Pixels) {
    bytes.insert(bytes.end(), {pixel.Red, pixel.Green, pixel.Blue, pixel.Alpha});
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.Width;
  png.height = image.Height;
  png.format = PNG_FORMAT_RGBA;
  std::string partial = path + ".partial";
  // The zero after the path asks for no conversion to 8 bits, the one after the data for rows
  // packed without gaps; RGBA needs no colour map, hence the null.
  if (png_image_write_to_file(&png, partial.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
    std::remove(partial.c_str());
    throw std::runtime_error("cannot write '" + path + "': " + png.message);
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    throw std::runtime_error("cannot write '" + path + "'");
  }
}

}  // namespace

// Returns 2 for wrong usage, 1 when reading, parsing or writing fails, and 0 once the PNG is in
// place, so a build step can stop on failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT.xpm OUTPUT.png\n", argv[0]);
    return 2;
  }
  std::string input = argv[1];
  try {
    std::ifstream file(input, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read");
    std::ostringstream source;
    // An empty file leaves the text empty, which ParseXpm then reports as having no strings.
    source << file.rdbuf();
    WritePng(ParseXpm(source.str()), argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", input.c_str(), error.what());
    return 1;
  }
  return 0;
}
