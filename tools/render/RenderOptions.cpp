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
    "Usage: vantrelle-render [--rotation 0|1|2] [--style 0|1] [--format png|svg]\n"
    "                        --output FILE [--colour-by N] [--spirals]\n"
    "                        [--counts] [--report FILE]\n"
    "\n"
    "Draws the sunflower as the program's Draw button does and writes the picture to FILE,\n"
    "as PNG or SVG after the file's extension (.png or .svg) or --format. FILE - is\n"
    "standard output, for which --format is needed.\n"
    "\n"
    "  --rotation N  turn per seed: 0 golden ratio (default), 1 21/34, 2 34/55\n"
    "  --style N     seeds: 0 fixed size on a square-root spiral (default),\n"
    "                1 increasing size on a linear spiral\n"
    "  --format F    png or svg; must agree with FILE's extension if it has one of these\n"
    "  --output FILE the picture file to write, or - for standard output\n"
    "  --colour-by N colour seed i by i mod N (1 to 901), so that the N arms of a\n"
    "                family of spirals show\n"
    "  --spirals     draw the two families of spirals of the outer seeds as lines\n"
    "  --counts      print the families of spirals, ring by ring, on standard output\n"
    "  --report FILE write the families of spirals and the seed table to FILE as JSON\n"
    "                (.json), or the seed table alone as CSV (.csv)\n"
    "  --help        print this text and exit\n"
    "\n"
    "With --counts or --report, --output may be left out.\n";

enum class TOptionId { Rotation, Style, Format, Output, ColourBy, Spirals, Counts, Report, Help };

struct TOptionName {
  std::string_view Name;
  TOptionId Id;
};

constexpr std::array<TOptionName, 9> OptionNames{{{"--rotation", TOptionId::Rotation},
                                                  {"--style", TOptionId::Style},
                                                  {"--format", TOptionId::Format},
                                                  {"--output", TOptionId::Output},
                                                  {"--colour-by", TOptionId::ColourBy},
                                                  {"--spirals", TOptionId::Spirals},
                                                  {"--counts", TOptionId::Counts},
                                                  {"--report", TOptionId::Report},
                                                  {"--help", TOptionId::Help}}};

// The options that stand alone, without a value.
bool IsFlag(TOptionId id) noexcept {
  return id == TOptionId::Spirals || id == TOptionId::Counts || id == TOptionId::Help;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The whole word must be a decimal number from `first` to `last`; anything else is refused.
std::optional<std::int32_t> ParseChoice(std::string_view text, std::int32_t last,
                                        std::int32_t first = 0) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < first || value > last) {
    return std::nullopt;
  }
  return value;
}

std::optional<TPictureFormat> FormatNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "png") return TPictureFormat::Png;
  if (name == "svg") return TPictureFormat::Svg;
  return std::nullopt;
}

std::optional<TPictureFormat> FormatFor(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return std::nullopt;
  return FormatNamed(extension.substr(1));
}

std::optional<TReportFormat> ReportFormatFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".json") return TReportFormat::Json;
  if (extension == ".csv") return TReportFormat::Csv;
  return std::nullopt;
}

TParseResult Failure(std::string message) {
  return TParseResult{TParseOutcome::UsageError, {}, std::move(message)};
}

}  // namespace

TParseResult ParseArguments(const std::vector<std::string>& arguments) {
  TParseResult result{TParseOutcome::Render, {}, {}};
  std::array<bool, OptionNames.size()> seen{};
  std::optional<TPictureFormat> format;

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

    if (IsFlag(option->Id)) {
      if (equals != std::string_view::npos) return Failure(std::string(name) + " takes no value");
      if (option->Id == TOptionId::Spirals) result.Options.Spirals = true;
      if (option->Id == TOptionId::Counts) result.Options.PrintCounts = true;
      continue;
    }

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
      case TOptionId::Format:
        // Only the lower-case names: the word names a format, not a file.
        format = value == "png" || value == "svg" ? FormatNamed(std::string(value)) : std::nullopt;
        if (!format) return Failure("--format must be png or svg, not " + Quoted(value));
        break;
      case TOptionId::Output:
        if (value.empty()) return Failure("--output needs a file name");
        result.Options.Output = value;
        break;
      case TOptionId::ColourBy:
        if (const auto arms = ParseChoice(value, MostArms, 1)) {
          result.Options.ColourBy = *arms;
        } else {
          return Failure("--colour-by must be a whole number from 1 to 901, not " + Quoted(value));
        }
        break;
      case TOptionId::Report:
        if (value.empty()) return Failure("--report needs a file name");
        result.Options.Report = value;
        break;
      case TOptionId::Spirals:
      case TOptionId::Counts:
      case TOptionId::Help:
        break;
    }
  }

  TRenderOptions& options = result.Options;
  if (!options.Report.empty()) {
    if (const auto reportFormat = ReportFormatFor(options.Report)) {
      options.ReportFormat = *reportFormat;
    } else {
      return Failure("cannot tell the format of " + Quoted(options.Report) +
                     ": the report's name must end in .json or .csv");
    }
  }
  if (options.PrintCounts && options.ToStandardOutput()) {
    return Failure("--counts and --output - would both write to standard output");
  }
  if (options.Output.empty() && (options.PrintCounts || !options.Report.empty())) {
    if (options.ColourBy != 0) return Failure("--colour-by colours the picture: give --output");
    if (options.Spirals) return Failure("--spirals draws on the picture: give --output");
    if (format) return Failure("--format is the picture's: give --output");
    return result;
  }

  const std::string& output = result.Options.Output;
  if (output.empty()) return Failure("no --output FILE given");
  if (result.Options.ToStandardOutput()) {
    if (!format)
      return Failure("--output - writes to standard output and needs --format png or svg");
    result.Options.Format = *format;
    return result;
  }
  const auto named = FormatFor(output);
  if (named && format && *named != *format) {
    return Failure("--format " + std::string(*format == TPictureFormat::Png ? "png" : "svg") +
                   " does not match the name " + Quoted(output));
  }
  if (!named && !format) {
    return Failure("cannot tell the format of " + Quoted(output) +
                   ": the name must end in .png or .svg, or --format must say it");
  }
  result.Options.Format = named ? *named : *format;
  return result;
}

std::string_view UsageText() noexcept {
  return Usage;
}

}  // namespace Render
