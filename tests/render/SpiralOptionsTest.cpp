// The renderer's spiral options: what each asks for, that the picture may be left out for the
// counts and the report but not for what draws on it, and the complaint about each bad use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Render/RenderOptions.h"
#include "RenderChecks.h"

namespace {

using Render::TRenderOptions;
using Render::TReportFormat;

// Runs tables of command lines through the RenderTest helpers. One table pairs each argument list
// with the options value it must give, the other with the exact text of its refusal. Expected
// values start from the default options with the output name filled in, so a case sets just the
// fields its arguments change.
TRenderOptions Options(std::string output) {
  TRenderOptions options;
  options.Output = std::move(output);
  return options;
}

TEST(SpiralOptions, GoodCommandLinesGiveTheirOptions) {
  struct TCase {
    std::vector<std::string> Arguments;
    TRenderOptions Expected;
  };
  TRenderOptions coloured = Options("a.png");
  coloured.ColourBy = 34;
  // The matching arguments mix "--name value" with "--name=value" and put --output last, so
  // neither the spelling nor the order may matter. The capital ending of r.CSV must still select
  // Csv, while the name is kept as typed.
  TRenderOptions everything = Options("a.svg");
  everything.Format = Render::TPictureFormat::Svg;
  everything.Rotation = 1;
  everything.ColourBy = 901;
  everything.Spirals = true;
  everything.PrintCounts = true;
  everything.Report = "r.CSV";
  everything.ReportFormat = TReportFormat::Csv;
  TRenderOptions countsOnly = Options("");
  countsOnly.PrintCounts = true;
  countsOnly.Style = 1;
  // ReportFormat stays at its default, so a name ending in .json has to lead to that same default.
  TRenderOptions reportOnly = Options("");
  reportOnly.Report = "dir/r.json";
  TRenderOptions lines = Options("a.png");
  lines.Spirals = true;
  lines.ColourBy = 1;
  const std::vector<TCase> cases = {
      {{"--output", "a.png", "--colour-by", "34"}, coloured},
      {{"--counts", "--rotation=1", "--spirals", "--report", "r.CSV", "--colour-by=901", "--output",
        "a.svg"},
       everything},
      {{"--style", "1", "--counts"}, countsOnly},
      {{"--report=dir/r.json"}, reportOnly},
      {{"--colour-by", "1", "--spirals", "--output", "a.png"}, lines},
  };
  for (const TCase& c : cases) RenderTest::ExpectOptions(c.Arguments, c.Expected);
}

TEST(SpiralOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Error;
  };
  // 0 and 902 lie just outside the range. An empty value, as in "--counts=", still counts as a
  // value. With --spirals alone the missing output is reported first; adding --report removes that
  // complaint and brings out the one about drawing. The "-" case gives --format because that name
  // has no ending to tell the format from.
  const std::vector<TCase> cases = {
      {{"--output", "a.png", "--colour-by", "0"},
       "--colour-by must be a whole number from 1 to 901, not '0'"},
      {{"--output", "a.png", "--colour-by", "902"},
       "--colour-by must be a whole number from 1 to 901, not '902'"},
      {{"--output", "a.png", "--colour-by=3.5"},
       "--colour-by must be a whole number from 1 to 901, not '3.5'"},
      {{"--output", "a.png", "--colour-by"}, "--colour-by needs a value"},
      {{"--output", "a.png", "--spirals=yes"}, "--spirals takes no value"},
      {{"--counts=", "--output", "a.png"}, "--counts takes no value"},
      {{"--counts", "--counts"}, "--counts given more than once"},
      {{"--colour-by", "5", "--counts"},
       "--colour-by colours the picture: give --output or --animate"},
      {{"--spirals", "--report", "r.json"},
       "--spirals draws on the picture: give --output or --animate"},
      {{"--spirals"}, "no --output FILE given"},
      {{"--report", "r.txt"},
       "cannot tell the format of 'r.txt': the report's name must end in .json or .csv"},
      {{"--report", "", "--output", "a.png"}, "--report needs a file name"},
      {{"--report", "r.json", "--output", "a.gif"},
       "cannot tell the format of 'a.gif': the name must end in .png or .svg, or --format must "
       "say it"},
      {{"--counts", "--format", "svg", "--output", "-"},
       "--counts and --output - would both write to standard output"},
      {{"--counts", "--format", "png"}, "--format is the picture's: give --output"},
  };
  for (const TCase& c : cases) {
    // The error texts alone do not identify a case, so the trace adds its arguments to a failure.
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    EXPECT_EQ(RenderTest::RefusalOf(c.Arguments), c.Error);
  }
}

}  // namespace
