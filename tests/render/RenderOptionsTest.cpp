// The renderer's command line: what each good one asks for, and the one-line complaint about
// each bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Render/RenderOptions.h"
#include "RenderChecks.h"

namespace {

using Render::ParseArguments;
using Render::TParseOutcome;
using Render::TPictureFormat;
using Render::TRenderOptions;

using TArguments = std::vector<std::string>;

// Calls ParseArguments directly on tables of command lines, without starting the renderer or
// touching a file. Good lines go through ExpectOptions, which compares the whole TRenderOptions,
// so options that were not given are checked at their defaults too. Bad lines go through
// RefusalOf, which also insists on a single line and returns the message to be searched.
TEST(RenderOptions, GoodCommandLinesGiveTheirOptions) {
  struct TCase {
    TArguments Arguments;
    // Filled by position: rotation, style, output name, format, as in {2, 1, "dir/x.svg", Svg}.
    // The name is expected just as typed, so "p/q.PNG" keeps its capitals although it selects Png.
    TRenderOptions Expected;
  };
  const std::vector<TCase> cases = {
      {{"--output", "a.png"}, {0, 0, "a.png", TPictureFormat::Png}},
      {{"--rotation", "2", "--style", "1", "--output", "dir/x.svg"},
       {2, 1, "dir/x.svg", TPictureFormat::Svg}},
      {{"--output=p/q.PNG", "--rotation=1"}, {1, 0, "p/q.PNG", TPictureFormat::Png}},
      {{"--style", "1", "--output", "Sun.Svg", "--rotation", "0"},
       {0, 1, "Sun.Svg", TPictureFormat::Svg}},
      // A file name may begin with a dash; it is the value of --output all the same.
      {{"--output", "-x.png"}, {0, 0, "-x.png", TPictureFormat::Png}},
      // A lone dash is standard output, whose format only --format can give.
      {{"--output", "-", "--format", "svg"}, {0, 0, "-", TPictureFormat::Svg}},
      {{"--format=png", "--style=1", "--output=-"}, {0, 1, "-", TPictureFormat::Png}},
      // --format may agree with the extension, or name the format of a file without one.
      {{"--output", "a.SVG", "--format", "svg"}, {0, 0, "a.SVG", TPictureFormat::Svg}},
      {{"--output", "picture", "--format", "png"}, {0, 0, "picture", TPictureFormat::Png}},
      {{"--output", "a.jpg", "--format", "svg"}, {0, 0, "a.jpg", TPictureFormat::Svg}},
  };
  for (const TCase& c : cases) RenderTest::ExpectOptions(c.Arguments, c.Expected);
}

// Arguments are taken from left to right and the first of these two options settles the outcome:
// --bogus after --help goes unreported, and --version before --help wins.
TEST(RenderOptions, HelpAndVersionAskForTheirTextWhereverTheyStand) {
  const std::vector<std::pair<TArguments, TParseOutcome>> cases = {
      {{"--help"}, TParseOutcome::ShowUsage},
      {{"--rotation", "1", "--help", "--bogus"}, TParseOutcome::ShowUsage},
      {{"--version"}, TParseOutcome::ShowVersion},
      {{"--output", "a.png", "--version", "--help"}, TParseOutcome::ShowVersion},
      {{"--version=1"}, TParseOutcome::UsageError},
  };
  // Compares only the outcome and calls the parser itself, since ExpectOptions accepts no outcome
  // but Render.
  for (const auto& [arguments, outcome] : cases) {
    EXPECT_EQ(ParseArguments(arguments).Outcome, outcome) << testing::PrintToString(arguments);
  }
}

TEST(RenderOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
  struct TCase {
    TArguments Arguments;
    // Any part of the message will do, so several rows give just the quoted value, such as "not
    // '1x'".
    std::string Fragment;
  };
  // Some values guard against lenient number parsing: 4294967296 is 2^32 and would wrap to the
  // valid rotation 0 in 32 bits, and " 1" has a leading space that functions such as std::stoi
  // skip. An empty value must be refused too, not read as 0.
  const std::vector<TCase> cases = {
      {{"--output", "a.png", "--rotation", "3"}, "--rotation must be 0, 1 or 2, not '3'"},
      {{"--output", "a.png", "--rotation", "-1"}, "not '-1'"},
      {{"--output", "a.png", "--rotation", "1x"}, "not '1x'"},
      {{"--output", "a.png", "--rotation", ""}, "not ''"},
      {{"--output", "a.png", "--rotation= 1"}, "not ' 1'"},
      {{"--output", "a.png", "--rotation", "4294967296"}, "not '4294967296'"},
      {{"--output", "a.png", "--style", "x"}, "--style must be 0 or 1, not 'x'"},
      {{"--output", "a.png", "--style", "2"}, "--style must be 0 or 1, not '2'"},
      {{"--output", "a.png", "--bogus"}, "unknown option '--bogus'"},
      {{"-r", "1", "--output", "a.png"}, "unknown option '-r'"},
      {{"--output", "a.png", "extra"}, "unexpected argument 'extra'"},
      {{"--output", "a.png", "--rotation"}, "--rotation needs a value"},
      {{"--output"}, "--output needs a value"},
      {{"--output", ""}, "--output needs a file name"},
      {{"--style", "1", "--style", "1", "--output", "a.png"}, "--style given more than once"},
      {{"--output", "a.png", "--output=b.png"}, "--output given more than once"},
      {{"--rotation", "1"}, "no --output FILE given"},
      {{}, "no --output FILE given"},
      {{"--output", "a.jpg"}, "'a.jpg': the name must end in .png or .svg"},
      {{"--output", "png"}, "must end in .png or .svg"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--output", "-"}, "--output - writes to standard output and needs --format png or svg"},
      {{"--output", "-", "--format", "jpg"}, "--format must be png or svg, not 'jpg'"},
      {{"--output", "-", "--format", "PNG"}, "--format must be png or svg, not 'PNG'"},
      {{"--output", "a.png", "--format", "svg"}, "--format svg does not match the name 'a.png'"},
      {{"--format", "png", "--format", "png", "--output", "-"}, "--format given more than once"},
      // An error before --help is still an error.
      {{"--rotation", "9", "--help"}, "not '9'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    // Returns an empty string when the line is not refused. No fragment is empty, so the search
    // then fails as well, and the trace above names the row for both failures.
    const std::string error = RenderTest::RefusalOf(c.Arguments);
    EXPECT_NE(error.find(c.Fragment), std::string::npos) << error;
  }
}

}  // namespace
