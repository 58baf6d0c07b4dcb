// The renderer's command line: which turn, style and number of seeds to draw on how large a
// picture, and where to write the picture, the spirals' counts and report and the animation.
// Parsing is pure: it looks at the words it is given and nothing else, and either yields the
// options, asks for the usage text, or says in one line what is wrong with the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Spirals/Turn.h"

namespace Render {

enum class TPictureFormat { Png, Svg };
/// The spiral report: the counts and the seed table as JSON, or the seed table alone as CSV.
enum class TReportFormat { Json, Csv };

/// The window's drawing: its number of seeds and the side of its square picture in pixels.
inline constexpr std::int32_t WindowSeeds = 901;
inline constexpr std::int32_t WindowPictureSize = 425;
/// The most seeds --seeds takes. Every seed's arithmetic stays far inside its ranges there:
/// the largest distance, 227,272 pixels for increasing seeds, and the largest disc, of radius
/// 10,000, keep every coordinate of a picture of up to MostPixels well inside 32 bits.
inline constexpr std::int32_t MostSeeds = 1'000'000;
/// The largest side of the picture --size takes: 4096 × 4096 pixels take 64 MiB.
inline constexpr std::int32_t MostPixels = 4096;
/// The animation's delay between frames, in hundredths of a second, by default and at most.
/// Browsers show a delay below two hundredths as a tenth of a second, so two is the least.
inline constexpr std::int32_t DefaultFrameDelay = 4;
inline constexpr std::int32_t LeastFrameDelay = 2;
inline constexpr std::int32_t MostFrameDelay = 1000;

struct TRenderOptions {
  std::int32_t Rotation = 0;
  std::int32_t Style = 0;
  std::string Output;  // empty: no picture, only the counts or the report
  TPictureFormat Format = TPictureFormat::Png;
  std::int32_t ColourBy = 0;  // seed i coloured by i mod ColourBy; 0 keeps the program's colours
  bool Spirals = false;       // the outer ring's two families drawn as lines
  bool PrintCounts = false;   // the spiral counts printed on standard output
  std::string Report = {};    // empty: no report file
  TReportFormat ReportFormat = TReportFormat::Json;
  // --turn or --turn-fraction, in place of Rotation: Numerator / Denominator of a full turn, in
  // lowest terms, and its name for the counts and reports (137.3 degrees is 1373/3600).
  std::optional<Spirals::TOwnTurn> Turn = {};
  std::int32_t Seeds = WindowSeeds;
  std::int32_t Size = WindowPictureSize;
  std::string Animation = {};  // empty: no animated GIF of the growth
  std::int32_t FrameDelay = DefaultFrameDelay;
  /// An Output of "-" is standard output, as for most command-line tools.
  bool ToStandardOutput() const noexcept { return Output == "-"; }
  friend bool operator==(const TRenderOptions&, const TRenderOptions&) = default;
};

/// The turn the options give: the rotation choice, or the turn of one's own, which is a choice
/// when its θ is one (Spirals::FractionTurn).
Spirals::TTurn TurnOf(const TRenderOptions& options);

enum class TParseOutcome { Render, ShowUsage, ShowVersion, UsageError };

/// Options when Outcome is Render; Error (one line, no program name) when it is UsageError.
struct TParseResult {
  TParseOutcome Outcome = TParseOutcome::UsageError;
  TRenderOptions Options;
  std::string Error;
};

/// Reads the arguments after the program name. Each option takes its value as the next word
/// or after '=' (--spirals, --counts, --help and --version take none), may be given once, and
/// --help anywhere before an error asks for the usage, --version for the version. The format
/// follows the output's extension, .png or .svg in any case, or --format png|svg, which must agree
/// with such an extension and is needed for standard output ("-"); the report's follows its
/// extension, .json or .csv, and the animation's must be .gif. Without --output only the counts,
/// the report or the animation are made, so one of the four is needed; --colour-by and --spirals
/// need a picture or an animation, --counts a standard output of its own, and --frame-delay an
/// animation. --rotation, --turn and --turn-fraction exclude each other; --colour-by takes at most
/// as many arms as there are seeds.
/// --turn is a decimal of degrees, at least 0 and below 360, with at most 15 digits after the
/// point; --turn-fraction P/Q whole numbers below 10^18, P below Q.
TParseResult ParseArguments(const std::vector<std::string>& arguments);

/// The usage text that --help prints, ending in a newline.
std::string_view UsageText();
/// The program's name and version that --version prints, ending in a newline.
std::string_view VersionText() noexcept;

}  // namespace Render
