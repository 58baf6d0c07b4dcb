#include "Render/RenderOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

namespace Render {

namespace {

constexpr std::string_view Usage =
    "Usage: vantrelle-render [--rotation 0|1|2] [--style 0|1] --output FILE\n"
    "\n"
    "Draws the sunflower as the program's Draw button does and writes the picture to FILE,\n"
    "as PNG or SVG after the file's extension (.png or .svg).\n"
    "\n"
    "  --rotation N  turn per seed: 0 golden ratio (default), 1 21/34, 2 34/55\n"
    "  --style N     seeds: 0 fixed size on a square-root spiral (default),\n"
    "                1 increasing size on a linear spiral\n"
    "  --output FILE the picture file to write\n"
    "  --help        print this text and exit\n";

enum class TOptionId { Rotation, Style, Output, Help };

struct TOptionName {
  std::string_view Name;
  TOptionId Id;
};

constexpr std::array<TOptionName, 4> OptionNames{{{"--rotation", TOptionId::Rotation},
                                                  {"--style", TOptionId::Style},
                                                  {"--output", TOptionId::Output},
                                                  {"--help", TOptionId::Help}}};

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The whole word must be a decimal number from 0 to `last`; anything else is refused.
std::optional<std::int32_t> ParseChoice(std::string_view text, std::int32_t last) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < 0 || value > last) {
    return std::nullopt;
  }
  return value;
}

std::optional<TPictureFormat> FormatFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return TPictureFormat::Png;
  if (extension == ".svg") return TPictureFormat::Svg;
  return std::nullopt;
}

TParseResult Failure(std::string message) {
  return TParseResult{TParseOutcome::UsageError, {}, std::move(message)};
}

}  // namespace

TParseResult ParseArguments(const std::vector<std::string>& arguments) {
  TParseResult result{TParseOutcome::Render, {}, {}};
  std::array<bool, OptionNames.size()> seen{};

  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view word = arguments[index];
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const auto option = std::find_if(OptionNames.begin(), OptionNames.end(),
                                     [name](const TOptionName& o) { return o.Name == name; });
    if (option == OptionNames.end()) {
      return Failure(word.starts_with('-') ? "unknown option " + Quoted(word)
                                           : "unexpected argument " + Quoted(word));
    }
    if (option->Id == TOptionId::Help) {
      if (equals != std::string_view::npos) return Failure("--help takes no value");
      result.Outcome = TParseOutcome::ShowUsage;
      return result;
    }

    bool& given = seen[static_cast<std::size_t>(option - OptionNames.begin())];
    if (given) return Failure(std::string(name) + " given more than once");
    given = true;

    std::string_view value;
    if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (index + 1 < arguments.size()) {
      value = arguments[++index];
    } else {
      return Failure(std::string(name) + " needs a value");
    }

    switch (option->Id) {
      case TOptionId::Rotation:
        if (const auto rotation = ParseChoice(value, 2)) {
          result.Options.Rotation = *rotation;
        } else {
          return Failure("--rotation must be 0, 1 or 2, not " + Quoted(value));
        }
        break;
      case TOptionId::Style:
        if (const auto style = ParseChoice(value, 1)) {
          result.Options.Style = *style;
        } else {
          return Failure("--style must be 0 or 1, not " + Quoted(value));
        }
        break;
      case TOptionId::Output:
        if (value.empty()) return Failure("--output needs a file name");
        result.Options.Output = value;
        break;
      case TOptionId::Help:
        break;
    }
  }

  if (result.Options.Output.empty()) return Failure("no --output FILE given");
  if (const auto format = FormatFor(result.Options.Output)) {
    result.Options.Format = *format;
  } else {
    return Failure("cannot tell the format of " + Quoted(result.Options.Output) +
                   ": the name must end in .png or .svg");
  }
  return result;
}

std::string_view UsageText() noexcept {
  return Usage;
}

}  // namespace Render
