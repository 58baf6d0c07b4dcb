#include "Render/RenderOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <numeric>
#include <optional>
#include <variant>

namespace Render {

namespace {

constexpr std::string_view Usage =
    "Usage: vantrelle-render [--rotation 0|1|2 | --turn DEGREES | --turn-fraction P/Q]\n"
    "                        [--style 0|1] [--seeds N] [--size PIXELS] [--format png|svg]\n"
    "                        --output FILE [--colour-by N] [--spirals]\n"
    "                        [--counts] [--report FILE]\n"
    "                        [--animate FILE.gif [--frame-delay CS]]\n"
    "\n"
    "Draws the sunflower as the program's Draw button does and writes the picture to FILE,\n"
    "as PNG or SVG after the file's extension (.png or .svg) or --format. FILE - is\n"
    "standard output, for which --format is needed.\n"
    "\n"
    "  --rotation N  turn per seed: 0 golden ratio (default), 1 21/34, 2 34/55\n"
    "  --turn D      turn per seed of D degrees, a decimal from 0 to below 360\n"
    "  --turn-fraction P/Q\n"
    "                turn per seed of 360 degrees x P/Q, whole numbers, P below Q\n"
    "  --style N     seeds: 0 fixed size on a square-root spiral (default),\n"
    "                1 increasing size on a linear spiral\n"
    "  --seeds N     number of seeds, 1 to 1000000 (default 901)\n"
    "  --size N      side of the square picture in pixels, 1 to 4096 (default 425)\n"
    "  --format F    png or svg; must agree with FILE's extension if it has one of these\n"
    "  --output FILE the picture file to write, or - for standard output\n"
    "  --colour-by N colour seed i by i mod N (1 to the number of seeds), so that the N\n"
    "                arms of a family of spirals show\n"
    "  --spirals     draw the two families of spirals of the outer seeds as lines\n"
    "  --counts      print the families of spirals, ring by ring, on standard output\n"
    "  --report FILE write the families of spirals and the seed table to FILE as JSON\n"
    "                (.json), or the seed table alone as CSV (.csv)\n"
    "  --animate FILE.gif\n"
    "                write the drawing as it grows to an animated GIF: a frame after every\n"
    "                16th seed, as the window shows it, and the finished picture last\n"
    "  --frame-delay CS\n"
    "                hundredths of a second between frames, 2 to 1000 (default 4)\n"
    "  --help        print this text and exit\n"
    "\n"
    "With --counts, --report or --animate, --output may be left out.\n";

enum class TOptionId {
  Rotation,
  Turn,
  TurnFraction,
  Style,
  Seeds,
  Size,
  Format,
  Output,
  ColourBy,
  Spirals,
  Counts,
  Report,
  Animate,
  FrameDelay,
  Help
};

struct TOptionName {
  std::string_view Name;
  TOptionId Id;
};

constexpr std::array<TOptionName, 15> OptionNames{{{"--rotation", TOptionId::Rotation},
                                                   {"--turn", TOptionId::Turn},
                                                   {"--turn-fraction", TOptionId::TurnFraction},
                                                   {"--style", TOptionId::Style},
                                                   {"--seeds", TOptionId::Seeds},
                                                   {"--size", TOptionId::Size},
                                                   {"--format", TOptionId::Format},
                                                   {"--output", TOptionId::Output},
                                                   {"--colour-by", TOptionId::ColourBy},
                                                   {"--spirals", TOptionId::Spirals},
                                                   {"--counts", TOptionId::Counts},
                                                   {"--report", TOptionId::Report},
                                                   {"--animate", TOptionId::Animate},
                                                   {"--frame-delay", TOptionId::FrameDelay},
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

// The largest whole number --turn-fraction takes, and the most digits after the point of a
// --turn: 360 × 10^15 stays below it, so a turn in degrees is a fraction of such numbers.
constexpr std::uint64_t MostTurnNumber = 999'999'999'999'999'999;
constexpr std::size_t MostTurnDecimals = 15;

bool AllDigits(std::string_view text) noexcept {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> ParseWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (!AllDigits(text)) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value > MostTurnNumber) return std::nullopt;
  return value;
}

TTurnFraction Reduced(std::uint64_t numerator, std::uint64_t denominator) {
  const std::uint64_t common = std::gcd(numerator, denominator);
  return TTurnFraction{numerator / common, denominator / common, {}};
}

// A fraction of a full turn: whole numbers P/Q, Q at least 1 and P below it.
std::variant<TTurnFraction, std::string> ParseTurnFraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::optional<std::uint64_t> numerator =
      slash == std::string_view::npos ? std::nullopt : ParseWhole(text.substr(0, slash));
  const std::optional<std::uint64_t> denominator =
      slash == std::string_view::npos ? std::nullopt : ParseWhole(text.substr(slash + 1));
  if (!numerator || !denominator) {
    return "--turn-fraction must be P/Q, two whole numbers below 10^18, not " + Quoted(text);
  }
  if (*denominator == 0 || *numerator >= *denominator) {
    return "--turn-fraction must be less than a full turn, P below Q, not " + Quoted(text);
  }
  TTurnFraction turn = Reduced(*numerator, *denominator);
  turn.Name = "360° × " + std::to_string(turn.Numerator) + '/' + std::to_string(turn.Denominator);
  return turn;
}

// Degrees as a plain decimal, whole digits and at most MostTurnDecimals after a point, from 0
// up to 360 (not included): exactly the fraction digits / (360 × 10^decimals) of a full turn.
std::variant<TTurnFraction, std::string> ParseDegrees(std::string_view text) {
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(decimals))) {
    return "--turn must be a decimal number of degrees, such as 137.5, not " + Quoted(text);
  }
  if (decimals.size() > MostTurnDecimals) {
    return "--turn takes at most 15 digits after the point, not " + Quoted(text);
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  std::uint64_t scale = 1;
  for (std::size_t i = 0; i < decimals.size(); ++i) scale *= 10;
  const std::optional<std::uint64_t> digits =
      whole.size() <= 3 ? ParseWhole(std::string(whole) + std::string(decimals)) : std::nullopt;
  if (!digits || *digits >= 360 * scale) {
    return "--turn must be at least 0 and below 360 degrees, not " + Quoted(text);
  }
  TTurnFraction turn = Reduced(*digits, 360 * scale);
  turn.Name = whole;
  if (!decimals.empty()) turn.Name += '.' + std::string(decimals);
  turn.Name += "°";
  return turn;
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

bool HasExtension(const std::string& path, std::string_view wanted) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == wanted;
}

constexpr std::size_t IndexOf(TOptionId id) noexcept {
  return static_cast<std::size_t>(std::find_if(OptionNames.begin(), OptionNames.end(),
                                               [id](const TOptionName& o) { return o.Id == id; }) -
                                  OptionNames.begin());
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
  std::optional<std::string_view> colourBy;
  std::vector<std::string_view> turnOptions;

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
        turnOptions.push_back(option->Name);
        break;
      case TOptionId::Turn:
      case TOptionId::TurnFraction: {
        auto turn = option->Id == TOptionId::Turn ? ParseDegrees(value) : ParseTurnFraction(value);
        if (auto* error = std::get_if<std::string>(&turn)) return Failure(std::move(*error));
        result.Options.Turn = std::get<TTurnFraction>(std::move(turn));
        turnOptions.push_back(option->Name);
        break;
      }
      case TOptionId::Seeds:
        if (const auto seeds = ParseChoice(value, MostSeeds, 1)) {
          result.Options.Seeds = *seeds;
        } else {
          return Failure("--seeds must be a whole number from 1 to 1000000, not " + Quoted(value));
        }
        break;
      case TOptionId::Size:
        if (const auto size = ParseChoice(value, MostPixels, 1)) {
          result.Options.Size = *size;
        } else {
          return Failure("--size must be a whole number of pixels from 1 to 4096, not " +
                         Quoted(value));
        }
        break;
      case TOptionId::Animate:
        if (value.empty()) return Failure("--animate needs a file name");
        result.Options.Animation = value;
        break;
      case TOptionId::FrameDelay:
        if (const auto delay = ParseChoice(value, MostFrameDelay, LeastFrameDelay)) {
          result.Options.FrameDelay = *delay;
        } else {
          return Failure(
              "--frame-delay must be a whole number of hundredths of a second from 2 "
              "to 1000, not " +
              Quoted(value));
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
        // Its range is the number of seeds, which may come later.
        colourBy = value;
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
  if (turnOptions.size() > 1) {
    return Failure(std::string(turnOptions[0]) + " and " + std::string(turnOptions[1]) +
                   " cannot be combined: each gives the turn");
  }
  if (colourBy) {
    if (const auto arms = ParseChoice(*colourBy, options.Seeds, 1)) {
      options.ColourBy = *arms;
    } else {
      return Failure("--colour-by must be a whole number from 1 to " +
                     std::to_string(options.Seeds) + ", not " + Quoted(*colourBy));
    }
  }
  if (!options.Animation.empty() && !HasExtension(options.Animation, ".gif")) {
    return Failure("cannot tell the format of " + Quoted(options.Animation) +
                   ": the animation's name must end in .gif");
  }
  if (options.Animation.empty() && seen[IndexOf(TOptionId::FrameDelay)]) {
    return Failure("--frame-delay is the animation's: give --animate");
  }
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
  if (options.Output.empty() && !options.Animation.empty()) {
    if (format) return Failure("--format is the picture's: give --output");
    return result;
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
