// The renderer's command line: which rotation and style to draw and where to write the picture.
// Parsing is pure: it looks at the words it is given and nothing else, and either yields the
// options, asks for the usage text, or says in one line what is wrong with the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Render {

enum class TPictureFormat { Png, Svg };
/// The spiral report: the counts and the seed table as JSON, or the seed table alone as CSV.
enum class TReportFormat { Json, Csv };

/// The most arms --colour-by takes: one for each of the 901 seeds.
inline constexpr std::int32_t MostArms = 901;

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
  /// An Output of "-" is standard output, as for most command-line tools.
  bool ToStandardOutput() const noexcept { return Output == "-"; }
  friend bool operator==(const TRenderOptions&, const TRenderOptions&) = default;
};

enum class TParseOutcome { Render, ShowUsage, UsageError };

/// Options when Outcome is Render; Error (one line, no program name) when it is UsageError.
struct TParseResult {
  TParseOutcome Outcome = TParseOutcome::UsageError;
  TRenderOptions Options;
  std::string Error;
};

/// Reads the arguments after the program name. Each option takes its value as the next word
/// or after '=' (--spirals, --counts and --help take none), may be given once, and --help
/// anywhere before an error asks for the usage. The format follows the output's extension,
/// .png or .svg in any case, or --format png|svg, which must agree with such an extension and
/// is needed for standard output ("-"); the report's follows its extension, .json or .csv.
/// Without --output only the counts or the report are made, so one of the three is needed;
/// --colour-by and --spirals need a picture, and --counts a standard output of its own.
TParseResult ParseArguments(const std::vector<std::string>& arguments);

/// The usage text that --help prints, ending in a newline.
std::string_view UsageText() noexcept;

}  // namespace Render
