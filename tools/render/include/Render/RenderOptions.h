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

struct TRenderOptions {
  std::int32_t Rotation = 0;
  std::int32_t Style = 0;
  std::string Output;
  TPictureFormat Format = TPictureFormat::Png;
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
/// or after '=', may be given once, and --help anywhere before an error asks for the usage.
/// The format follows the output's extension, .png or .svg in any case, or --format png|svg,
/// which must agree with such an extension and is needed for standard output ("-").
TParseResult ParseArguments(const std::vector<std::string>& arguments);

/// The usage text that --help prints, ending in a newline.
std::string_view UsageText() noexcept;

}  // namespace Render
