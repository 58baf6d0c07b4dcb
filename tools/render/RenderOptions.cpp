/*
 * Turns the command line into one checked set of options, or into a single line saying why it is
 * refused, and supplies the usage and version texts. Each word is looked up in a table of options,
 * and the Apply function listed there checks the value on its own and stores it in a shared
 * TParseState. What depends on several options waits for CheckTogether, which runs only after the
 * last word, so the order of the options does not matter to it. The first failure ends the
 * reading, and bad input comes back as a result, not as an exception. TurnOf afterwards makes the
 * turn to draw with from the accepted options.
 */
#include "Render/RenderOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <numeric>
#include <optional>
#include <variant>

#include "Program/SeedGeometry.h"

namespace Render {

namespace {

#ifndef VANTRELLE_VERSION
#error "the build gives the version"
#endif
// The literals are joined by the compiler, so VANTRELLE_VERSION has to be defined as a quoted
// string.
constexpr std::string_view Version = "vantrelle-render " VANTRELLE_VERSION "\n";

// Put together at run time because the names of the three turns come from SeedGeometry. The limits
// and defaults are typed into the text by hand, so a change to one of them has to be repeated
// here.
std::string MakeUsage() {
  const auto turn = [](std::size_t rotation) {
    return std::string(SeedGeometry::TurnNames[rotation]);
  };
  return "Usage: vantrelle-render [--rotation 0|1|2 | --turn DEGREES | --turn-fraction P/Q]\n"
         "                        [--style 0|1] [--seeds N] [--size PIXELS] [--format png|svg]\n"
         "                        --output FILE [--colour-by N] [--spirals]\n"
         "                        [--counts] [--report FILE]\n"
         "                        [--animate FILE.gif [--frame-delay CS]]\n"
         "       vantrelle-render --help | --version\n"
         "\n"
         "Draws the sunflower as the program's Draw button does and writes the picture to FILE,\n"
         "as PNG or SVG after the file's extension (.png or .svg) or --format. FILE - is\n"
         "standard output, for which --format is needed.\n"
         "\n"
         "  --rotation N  turn per seed: 0 " +
         turn(0) + " (default), 1 " + turn(1) +
         ",\n"
         "                2 " +
         turn(2) +
         "\n"
         "  --turn D      turn per seed of D degrees, a decimal from 0 to below 360 with at\n"
         "                most 15 digits after the point\n"
         "  --turn-fraction P/Q\n"
         "                turn per seed of 360 degrees x P/Q, whole numbers below 10^18,\n"
         "                P below Q\n"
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
         "                16th seed that changed the picture, as the window shows it, and the\n"
         "                finished picture last\n"
         "  --frame-delay CS\n"
         "                hundredths of a second between frames, 2 to 1000 (default 4)\n"
         "  --help        print this text and exit\n"
         "  --version     print the version and exit\n"
         "\n"
         "With --counts, --report or --animate, --output may be left out; --colour-by and\n"
         "--spirals need a picture or an animation.\n";
}

// Adds the quotes only and escapes nothing; control characters in the text are dealt with when
// Report in RenderMain.cpp prints the message.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// The whole word must be a decimal number from `first` to `last`; anything else is refused.
std::optional<std::int32_t> ParseChoice(std::string_view text, std::int32_t last,
                                        std::int32_t first = 0) {
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. It stops at the
  // first character that does not fit, so "5x" is caught by stop != end, and a number too big for
  // 32 bits is caught by the error code.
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

// An empty text counts as not all digits, which is how a missing part, as in "1/" or "137.", gets
// refused by the callers.
bool AllDigits(std::string_view text) noexcept {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads an unsigned whole number up to MostTurnNumber. The digit test refuses signs and blanks
// beforehand, and a number too long for 64 bits comes back as an error from from_chars, not as a
// wrapped value.
std::optional<std::uint64_t> ParseWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (!AllDigits(text)) return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value > MostTurnNumber) return std::nullopt;
  return value;
}

// Brings the fraction to lowest terms and leaves the name empty for the caller to fill. The
// denominator must not be 0: with 0/0 the common divisor would be 0 as well and the division
// undefined. A zero turn such as 0/360 becomes 0/1.
Spirals::TOwnTurn Reduced(std::uint64_t numerator, std::uint64_t denominator) {
  const std::uint64_t common = std::gcd(numerator, denominator);
  return Spirals::TOwnTurn{numerator / common, denominator / common, {}};
}

// A fraction of a full turn: whole numbers P/Q, Q at least 1 and P below it.
std::variant<Spirals::TOwnTurn, std::string> ParseTurnFraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::optional<std::uint64_t> numerator =
      slash == std::string_view::npos ? std::nullopt : ParseWhole(text.substr(0, slash));
  // The test for npos matters here: npos + 1 wraps round to 0, so without it a text with no slash
  // would be read whole as the denominator too. A second slash, as in "1/2/3", leaves "2/3" for
  // this part, which is not all digits.
  const std::optional<std::uint64_t> denominator =
      slash == std::string_view::npos ? std::nullopt : ParseWhole(text.substr(slash + 1));
  if (!numerator || !denominator) {
    return "--turn-fraction must be P/Q, two whole numbers below 10^18, not " + Quoted(text);
  }
  // Checked before the comparison below, which any P would fail against a Q of 0 with a less
  // helpful message, and before Reduced divides.
  if (*denominator == 0) return "--turn-fraction's Q cannot be 0, as in " + Quoted(text);
  if (*numerator >= *denominator) {
    return "--turn-fraction must be less than a full turn, P below Q, not " + Quoted(text);
  }
  Spirals::TOwnTurn turn = Reduced(*numerator, *denominator);
  // The name shows the reduced fraction, so 2/4 is named "360° × 1/2".
  turn.Name = "360° × " + std::to_string(turn.Numerator) + '/' + std::to_string(turn.Denominator);
  return turn;
}

// Degrees as a plain decimal, whole digits and at most MostTurnDecimals after a point, from 0
// up to 360 (not included): exactly the fraction digits / (360 × 10^decimals) of a full turn.
std::variant<Spirals::TOwnTurn, std::string> ParseDegrees(std::string_view text) {
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // The minus sign is taken off first so that "-5" is told about the range, while "-x" is still
  // told that it is no number. "-0" is refused as well.
  const bool negative = whole.starts_with('-');
  if (negative) whole.remove_prefix(1);
  // Digits are needed on both sides of a point: ".5" and "137." are both refused.
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(decimals))) {
    return "--turn must be a decimal number of degrees, such as 137.5, not " + Quoted(text);
  }
  if (negative) return "--turn must be at least 0 and below 360 degrees, not " + Quoted(text);
  // Counted before trailing zeros are dropped, so a sixteenth digit is refused even when it is 0.
  if (decimals.size() > MostTurnDecimals) {
    return "--turn takes at most 15 digits after the point, not " + Quoted(text);
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  // Ten to the number of decimals left, at most 10^15, so 360 * scale stays far inside 64 bits.
  std::uint64_t scale = 1;
  for (std::size_t i = 0; i < decimals.size(); ++i) scale *= 10;
  // With leading zeros gone, more than three whole digits means at least 1000 degrees, so such a
  // number is not read at all. The rest have at most 3 + 15 = 18 digits, which ParseWhole can
  // hold.
  const std::optional<std::uint64_t> digits =
      whole.size() <= 3 ? ParseWhole(std::string(whole) + std::string(decimals)) : std::nullopt;
  // Compares whole numbers, so no rounding can let 360 through: 359.9 gives 3599 against 3600 and
  // passes, 360 gives 360 against 360 and is refused.
  if (!digits || *digits >= 360 * scale) {
    return "--turn must be at least 0 and below 360 degrees, not " + Quoted(text);
  }
  // For 137.5 the digits are 1375 and the scale is 10, so the fraction is 1375/3600, reduced by 25
  // to 55/144.
  Spirals::TOwnTurn turn = Reduced(*digits, 360 * scale);
  // Named from the trimmed digits, so "0137.50" and "137.5" both become "137.5°".
  turn.Name = whole;
  if (!decimals.empty()) turn.Name += '.' + std::string(decimals);
  turn.Name += "°";
  return turn;
}

std::optional<TPictureFormat> FormatNamed(std::string name) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold in a name outside ASCII.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "png") return TPictureFormat::Png;
  if (name == "svg") return TPictureFormat::Svg;
  return std::nullopt;
}

// The format a file name asks for, in either case of letters: "flower.PNG" is a PNG. A name that
// is only ".png" counts as having no extension, and "flower." leaves an empty word after the dot;
// both give nothing, so --format has to decide.
std::optional<TPictureFormat> FormatFor(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return std::nullopt;
  return FormatNamed(extension.substr(1));
}

// The path's extension is put in lower case before comparing, so `wanted` must be lower case
// itself and include the dot.
bool HasExtension(const std::string& path, std::string_view wanted) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == wanted;
}

std::optional<TReportFormat> ReportFormatFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".json") return TReportFormat::Json;
  if (extension == ".csv") return TReportFormat::Csv;
  return std::nullopt;
}

// The options in the result are the default ones, so nothing read before the failure reaches the
// caller.
TParseResult Failure(std::string message) {
  return TParseResult{TParseOutcome::UsageError, {}, std::move(message)};
}

// What the words read so far say: the options, and what can be checked only once all are read.
struct TParseState {
  TRenderOptions Options;
  // Kept apart from Options.Format so that CheckTogether can tell whether --format was given at
  // all.
  std::optional<TPictureFormat> Format;
  // A view into the caller's arguments, which outlive the parse; kept as text so that a refusal
  // can quote it.
  std::optional<std::string_view>
      ColourBy;  // its range is the number of seeds, which may come later
  // The names of the options that set the turn, in the order given. An option cannot be given
  // twice, so two entries are two different options.
  std::vector<std::string_view> TurnOptions;
  // Needed because a delay equal to the default could not be told from one never given.
  bool FrameDelayGiven = false;
};

// Takes one option's value into the state; the one line of what is wrong with it, or nothing.
using TApply = std::optional<std::string> (*)(std::string_view value, TParseState& state);

std::optional<std::string> ApplyRotation(std::string_view value, TParseState& state) {
  const auto rotation = ParseChoice(value, 2);
  if (!rotation) return "--rotation must be 0, 1 or 2, not " + Quoted(value);
  state.Options.Rotation = *rotation;
  state.TurnOptions.push_back("--rotation");
  return std::nullopt;
}

// Sets only Options.Turn and leaves Rotation alone; TurnOf prefers Turn when it is set.
std::optional<std::string> ApplyTurn(std::string_view value, TParseState& state) {
  auto turn = ParseDegrees(value);
  if (auto* error = std::get_if<std::string>(&turn)) return std::move(*error);
  state.Options.Turn = std::get<Spirals::TOwnTurn>(std::move(turn));
  state.TurnOptions.push_back("--turn");
  return std::nullopt;
}

std::optional<std::string> ApplyTurnFraction(std::string_view value, TParseState& state) {
  auto turn = ParseTurnFraction(value);
  if (auto* error = std::get_if<std::string>(&turn)) return std::move(*error);
  state.Options.Turn = std::get<Spirals::TOwnTurn>(std::move(turn));
  state.TurnOptions.push_back("--turn-fraction");
  return std::nullopt;
}

std::optional<std::string> ApplyStyle(std::string_view value, TParseState& state) {
  const auto style = ParseChoice(value, 1);
  if (!style) return "--style must be 0 or 1, not " + Quoted(value);
  state.Options.Style = *style;
  return std::nullopt;
}

std::optional<std::string> ApplySeeds(std::string_view value, TParseState& state) {
  // The limit comes from the constant but the message spells it out, so the two have to be changed
  // together; the size and frame delay below work the same way.
  const auto seeds = ParseChoice(value, MostSeeds, 1);
  if (!seeds) return "--seeds must be a whole number from 1 to 1000000, not " + Quoted(value);
  state.Options.Seeds = *seeds;
  return std::nullopt;
}

std::optional<std::string> ApplySize(std::string_view value, TParseState& state) {
  const auto size = ParseChoice(value, MostPixels, 1);
  if (!size) {
    return "--size must be a whole number of pixels from 1 to 4096, not " + Quoted(value);
  }
  state.Options.Size = *size;
  return std::nullopt;
}

std::optional<std::string> ApplyFormat(std::string_view value, TParseState& state) {
  // Only the lower-case names: the word names a format, not a file.
  state.Format = value == "png" || value == "svg" ? FormatNamed(std::string(value)) : std::nullopt;
  if (!state.Format) return "--format must be png or svg, not " + Quoted(value);
  return std::nullopt;
}

std::optional<std::string> ApplyOutput(std::string_view value, TParseState& state) {
  // "--output=" arrives here as an empty value. An empty Output means "not given" in the later
  // checks, so it must not be stored; --report and --animate refuse it for the same reason.
  if (value.empty()) return "--output needs a file name";
  state.Options.Output = value;
  return std::nullopt;
}

// Accepts any text, even an empty one; CheckTogether reads the number once the seeds are known.
std::optional<std::string> ApplyColourBy(std::string_view value, TParseState& state) {
  state.ColourBy = value;
  return std::nullopt;
}

std::optional<std::string> ApplySpirals(std::string_view, TParseState& state) {
  state.Options.Spirals = true;
  return std::nullopt;
}

std::optional<std::string> ApplyCounts(std::string_view, TParseState& state) {
  state.Options.PrintCounts = true;
  return std::nullopt;
}

std::optional<std::string> ApplyReport(std::string_view value, TParseState& state) {
  if (value.empty()) return "--report needs a file name";
  state.Options.Report = value;
  return std::nullopt;
}

std::optional<std::string> ApplyAnimate(std::string_view value, TParseState& state) {
  if (value.empty()) return "--animate needs a file name";
  state.Options.Animation = value;
  return std::nullopt;
}

std::optional<std::string> ApplyFrameDelay(std::string_view value, TParseState& state) {
  const auto delay = ParseChoice(value, MostFrameDelay, LeastFrameDelay);
  if (!delay) {
    return "--frame-delay must be a whole number of hundredths of a second from 2 to 1000, not " +
           Quoted(value);
  }
  state.Options.FrameDelay = *delay;
  state.FrameDelayGiven = true;
  return std::nullopt;
}

// An option: its name, whether it takes a value, and what it does: Apply takes its value in, or
// for --help and --version Outcome ends the reading.
struct TOption {
  std::string_view Name;
  bool TakesValue;
  // Null for the options whose Outcome ends the reading, so ParseArguments must look at Outcome
  // before it calls this.
  TApply Apply;
  TParseOutcome Outcome = TParseOutcome::Render;
};

// The size must equal the number of rows. A larger one would compile and leave entries with an
// empty name and a null Apply, which an empty argument on the command line would match.
constexpr std::array<TOption, 16> OptionNames{{
    {"--rotation", true, ApplyRotation},
    {"--turn", true, ApplyTurn},
    {"--turn-fraction", true, ApplyTurnFraction},
    {"--style", true, ApplyStyle},
    {"--seeds", true, ApplySeeds},
    {"--size", true, ApplySize},
    {"--format", true, ApplyFormat},
    {"--output", true, ApplyOutput},
    {"--colour-by", true, ApplyColourBy},
    {"--spirals", false, ApplySpirals},
    {"--counts", false, ApplyCounts},
    {"--report", true, ApplyReport},
    {"--animate", true, ApplyAnimate},
    {"--frame-delay", true, ApplyFrameDelay},
    {"--help", false, nullptr, TParseOutcome::ShowUsage},
    {"--version", false, nullptr, TParseOutcome::ShowVersion},
}};

// The checks that need every option: the combinations, the ranges that depend on other
// options, and the formats of the files.
std::optional<std::string> CheckTogether(TParseState& state) {
  TRenderOptions& options = state.Options;
  // The first two names are enough for the message, even if all three turn options were given.
  if (state.TurnOptions.size() > 1) {
    return std::string(state.TurnOptions[0]) + " and " + std::string(state.TurnOptions[1]) +
           " cannot be combined: each gives the turn";
  }
  if (state.ColourBy) {
    // With --seeds 100, a --colour-by of 34 passes and 101 is refused, wherever --seeds stood. As
    // 0 is refused too, a ColourBy of 0 can stand for "not asked for".
    const auto arms = ParseChoice(*state.ColourBy, options.Seeds, 1);
    if (!arms) {
      return "--colour-by must be a whole number from 1 to " + std::to_string(options.Seeds) +
             ", not " + Quoted(*state.ColourBy);
    }
    options.ColourBy = *arms;
  }
  if (!options.Animation.empty() && !HasExtension(options.Animation, ".gif")) {
    return "cannot tell the format of " + Quoted(options.Animation) +
           ": the animation's name must end in .gif";
  }
  if (options.Animation.empty() && state.FrameDelayGiven) {
    return "--frame-delay is the animation's: give --animate";
  }
  if (!options.Report.empty()) {
    const auto reportFormat = ReportFormatFor(options.Report);
    if (!reportFormat) {
      return "cannot tell the format of " + Quoted(options.Report) +
             ": the report's name must end in .json or .csv";
    }
    options.ReportFormat = *reportFormat;
  }
  if (options.PrintCounts && options.ToStandardOutput()) {
    return "--counts and --output - would both write to standard output";
  }
  // An animation without a picture file may still be coloured and show spirals, so only --format
  // has nothing to apply to.
  if (options.Output.empty() && !options.Animation.empty()) {
    if (state.Format) return "--format is the picture's: give --output";
    return std::nullopt;
  }
  // Only counts or a report are wanted, so nothing will be drawn, and options that change the
  // picture are refused instead of being silently ignored.
  if (options.Output.empty() && (options.PrintCounts || !options.Report.empty())) {
    if (options.ColourBy != 0) return "--colour-by colours the picture: give --output or --animate";
    if (options.Spirals) return "--spirals draws on the picture: give --output or --animate";
    if (state.Format) return "--format is the picture's: give --output";
    return std::nullopt;
  }
  if (options.Output.empty()) return "no --output FILE given";
  if (options.ToStandardOutput()) {
    if (!state.Format) return "--output - writes to standard output and needs --format png or svg";
    options.Format = *state.Format;
    return std::nullopt;
  }
  const auto named = FormatFor(options.Output);
  // The name and --format may both be given if they agree; only a contradiction is refused.
  if (named && state.Format && *named != *state.Format) {
    return "--format " + std::string(*state.Format == TPictureFormat::Png ? "png" : "svg") +
           " does not match the name " + Quoted(options.Output);
  }
  // An unknown extension is no obstacle when --format is given: "flower.dat" with --format png is
  // accepted.
  if (!named && !state.Format) {
    return "cannot tell the format of " + Quoted(options.Output) +
           ": the name must end in .png or .svg, or --format must say it";
  }
  // At least one of the two is set by now, and if both are, they are equal.
  options.Format = named ? *named : *state.Format;
  return std::nullopt;
}

}  // namespace

TParseResult ParseArguments(const std::vector<std::string>& arguments) {
  TParseState state;
  // One flag for each row of OptionNames, at the same index.
  std::array<bool, OptionNames.size()> seen{};
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view word = arguments[index];
    // Only the first equals sign separates, so "--output=a=b.png" names the file "a=b.png".
    // Without one, npos makes the whole word the name.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const auto option = std::find_if(OptionNames.begin(), OptionNames.end(),
                                     [name](const TOption& o) { return o.Name == name; });
    if (option == OptionNames.end()) {
      return Failure(word.starts_with('-') ? "unknown option " + Quoted(word)
                                           : "unexpected argument " + Quoted(word));
    }
    if (!option->TakesValue && equals != std::string_view::npos) {
      return Failure(std::string(name) + " takes no value");
    }
    // Returns at once, without reading later words or checking combinations: "--help --bogus"
    // shows the usage, while "--bogus --help" is refused at its first word.
    if (option->Outcome != TParseOutcome::Render) return TParseResult{option->Outcome, {}, {}};

    bool& given = seen[static_cast<std::size_t>(option - OptionNames.begin())];
    if (given) return Failure(std::string(name) + " given more than once");
    given = true;

    std::string_view value;
    if (!option->TakesValue) {
      // A flag: nothing to read.
    } else if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (index + 1 < arguments.size()) {
      // The next word is taken as the value whatever it looks like, which lets "--output -" and
      // "--turn -5" reach their own checks. It also means that "--output --counts" names a file
      // "--counts". The increment keeps the loop from reading the word again as an option.
      value = arguments[++index];
    } else {
      return Failure(std::string(name) + " needs a value");
    }
    if (auto error = option->Apply(value, state)) return Failure(std::move(*error));
  }
  if (auto error = CheckTogether(state)) return Failure(std::move(*error));
  return TParseResult{TParseOutcome::Render, std::move(state.Options), {}};
}

// The user's own turn comes first; without one, the rotation decides, at its default if it was not
// given either.
Spirals::TTurn TurnOf(const TRenderOptions& options) {
  return options.Turn ? Spirals::FractionTurn(options.Turn->Numerator, options.Turn->Denominator,
                                              options.Turn->Name)
                      : Spirals::RotationTurn(options.Rotation);
}

std::string_view UsageText() {
  // Built on the first call and kept until the program ends, so the returned view stays valid.
  static const std::string usage = MakeUsage();
  return usage;
}

std::string_view VersionText() noexcept {
  return Version;
}

}  // namespace Render
