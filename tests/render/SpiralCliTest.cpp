// The renderer's spiral options run as a user runs them: the counts and the reports with or
// without a picture, which they leave byte for byte as it was; the coloured picture, which is
// the drawing made with the arm colours; the lines in PNG and SVG alike; and a report that
// cannot be written, which leaves its target alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralPainter.h"
#include "Spirals/SpiralReport.h"
#include "Toolkit/ShapeRecorder.h"

namespace {

using RenderTest::ReadFile;
using RenderTest::RunRenderer;
using RenderTest::TRun;
using RenderTest::TScratchDir;

// Each option and its value are separate words, so the result has four elements: 2 and 1 give
// --rotation 2 --style 1. The numbers are not checked here.
std::vector<std::string> PairArguments(std::int32_t rotation, std::int32_t style) {
  return {"--rotation", std::to_string(rotation), "--style", std::to_string(style)};
}

// The first list is taken by value, so the caller's list stays as it was and can be extended again
// for another run.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(SpiralCli, CountsAndReportsNeedNoPicture) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(style));
      // The expected texts are computed in this process by the same library, so the test shows
      // that the program passes on the right rotation, style and centre, not that the counts are
      // true. The point 212, 212 is the middle of a picture with pixels 0 to 424 each way.
      const auto spirals = Spirals::AnalyseDrawing(rotation, style, {212, 212});
      const TScratchDir dir;
      const TRun run = RunRenderer(
          With(PairArguments(rotation, style), {"--counts", "--report", dir / "r.json"}));
      ASSERT_EQ(run.ExitCode, 0) << run.Err;
      EXPECT_EQ(run.Err, "");
      EXPECT_EQ(run.Out, Spirals::CountsTable(spirals));
      EXPECT_EQ(ReadFile(dir / "r.json"), Spirals::JsonReport(spirals));

      // Without --counts nothing may reach standard output, and the extension alone now selects
      // the CSV table.
      const TRun csv =
          RunRenderer(With(PairArguments(rotation, style), {"--report", dir / "r.csv"}));
      ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
      EXPECT_EQ(csv.Out, "");
      EXPECT_EQ(ReadFile(dir / "r.csv"), Spirals::CsvSeedTable(spirals.Seeds));
      // Both runs wrote into this directory, so the check also shows that neither left a picture
      // or a temporary file behind.
      EXPECT_EQ(dir.Entries(), (std::set<std::string>{"r.json", "r.csv"}));
    }
  }
}

TEST(SpiralCli, CountsAndReportsLeaveThePictureByteForByte) {
  for (const char* extension : {".png", ".svg"}) {
    SCOPED_TRACE(extension);
    const TScratchDir dir;
    const std::string plain = dir / (std::string("plain") + extension);
    const std::string reported = dir / (std::string("reported") + extension);
    ASSERT_EQ(RunRenderer({"--rotation", "2", "--output", plain}).ExitCode, 0);
    const TRun run = RunRenderer(
        {"--rotation", "2", "--counts", "--report", dir / "r.csv", "--output", reported});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Shows that the counts really were printed in this run; otherwise equal pictures would say
    // nothing about --counts.
    EXPECT_FALSE(run.Out.empty());
    EXPECT_EQ(ReadFile(reported), ReadFile(plain));
  }
}

TEST(SpiralCli, ColouredPictureIsTheDrawingMadeWithTheArmColours) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    // The pairs are 0/0, 1/1 and 2/0, which cover each rotation and both styles in three runs
    // instead of six.
    const std::int32_t style = rotation == 1 ? 1 : 0;
    const std::int32_t arms = rotation == 2 ? 55 : 34;
    SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(style));
    const TScratchDir dir;
    const TRun run =
        RunRenderer(With(PairArguments(rotation, style),
                         {"--colour-by", std::to_string(arms), "--output", dir / "p.png"}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const RenderTest::TDecodedPng png = RenderTest::ReadPng(dir / "p.png");
    ASSERT_EQ(png.Error, "");

    const auto seeds = SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
    const auto colours = Spirals::ArmColours(seeds, arms);
    // The reference is painted in the order of the seeds, because a later ellipse covers an
    // earlier one where they overlap. The rectangle comes first, before a seed colour is set, so
    // it takes the brush the canvas starts with.
    Toolkit::TBitmap reference(425, 425);
    Toolkit::TCanvas& canvas = reference.Canvas();
    canvas.Rectangle(0, 0, 425, 425);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      canvas.Brush.Color = colours[i];
      canvas.Ellipse(seeds[i].Box);
    }
    // The vectors hold 425 × 425 = 180625 words and their lengths are compared too, so a picture
    // of another size fails. EXPECT_TRUE reports a mismatch without printing pixels.
    EXPECT_TRUE(png.Pixels ==
                std::vector<std::uint32_t>(reference.Pixels(), reference.Pixels() + 425 * 425));
  }
}

// The lines of the outer families, in PNG and SVG: the PNG differs from the coloured picture
// only in pixels of the lines' colours, and the SVG has one line per line the canvas was asked
// for, each from a seed's centre to another's, after the seeds in their colours.
TEST(SpiralCli, SpiralLinesShowInPngAndSvgAlike) {
  const TScratchDir dir;
  // --output stands last so that the file name added by With becomes its value; --spirals
  // therefore has to go in front.
  const std::vector<std::string> options = {"--colour-by", "21", "--output"};
  ASSERT_EQ(RunRenderer(With(options, {dir / "c.png"})).ExitCode, 0);
  for (const char* name : {"s.png", "s.svg"}) {
    const TRun run = RunRenderer(With({"--spirals"}, With(options, {dir / name})));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
  }

  // The runs above name no rotation or style, so the analysis uses the defaults, 0 and 0.
  const auto spirals = Spirals::AnalyseDrawing(0, 0, {212, 212});
  Toolkit::TBitmap scratch(425, 425);
  // The recorder counts the lines as they are drawn on a scratch canvas, which gives a number that
  // does not depend on either file. It is detached afterwards because it is destroyed before the
  // bitmap whose canvas would still point to it.
  Toolkit::TShapeRecorder recorder;
  scratch.Canvas().SetObserver(&recorder);
  Spirals::DrawFamilyLines(scratch.Canvas(), spirals.Seeds, spirals.Rings,
                           Spirals::OuterFamilies(spirals.Rings));
  scratch.Canvas().SetObserver(nullptr);
  const std::size_t lineCount = recorder.Count(Toolkit::TShapeKind::Line);
  // Without this a drawing of no lines at all would satisfy the comparison of counts at the end.
  ASSERT_GT(lineCount, 100u);

  const RenderTest::TDecodedPng coloured = RenderTest::ReadPng(dir / "c.png");
  const RenderTest::TDecodedPng lined = RenderTest::ReadPng(dir / "s.png");
  ASSERT_EQ(lined.Error, "");
  std::set<std::uint32_t> lineColours;
  for (const Toolkit::TColor colour : Spirals::FamilyLineColours) {
    lineColours.insert(Toolkit::ColorToPixel(colour));
  }
  std::size_t changed = 0;
  for (std::size_t i = 0; i < lined.Pixels.size(); ++i) {
    if (lined.Pixels[i] == coloured.Pixels[i]) continue;
    ++changed;
    ASSERT_EQ(lineColours.count(lined.Pixels[i]), 1u) << "pixel " << i;
  }
  // More changed pixels than lines means that the lines are longer than single dots on average.
  EXPECT_GT(changed, lineCount);

  const std::string svg = ReadFile(dir / "s.svg");
  std::set<std::pair<std::int32_t, std::int32_t>> centres;
  for (const auto& seed : spirals.Seeds) centres.emplace(seed.Position.X, seed.Position.Y);
  const std::vector<Toolkit::TColor> colours = Spirals::ArmColours(spirals.Seeds, 21);
  // A TColor keeps red in its lowest byte, while SVG writes red first, so the bytes are printed
  // from the low end: 0x336699 becomes 996633. Six digits and the terminator fit the buffer of 8.
  const auto hexOf = [](Toolkit::TColor colour) {
    const Toolkit::TColor rgb = Toolkit::ColorToRGB(colour);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", rgb & 0xFFu, (rgb >> 8) & 0xFFu,
                  (rgb >> 16) & 0xFFu);
    return std::string(hex);
  };
  // The SVG puts each centre half a unit further on, so the groups capture just the whole part:
  // 212.5 yields 212, which can be looked up in centres. The fifth group, the colour, opens in the
  // first piece and closes in the last.
  const std::regex line(
      R"re(<line x1="(-?\d+)\.5" y1="(-?\d+)\.5" x2="(-?\d+)\.5" y2="(-?\d+)\.5" stroke="#()re" +
      hexOf(Spirals::FamilyLineColours[0]) + "|" + hexOf(Spirals::FamilyLineColours[1]) +
      R"re()" stroke-width="1"/>)re");
  static const std::regex circle(R"re(<circle [^>]* fill="#([0-9a-f]{6})" .*/>)re");
  std::size_t lines = 0;
  std::size_t circles = 0;
  std::istringstream text(svg);
  std::smatch match;
  // This reads one element per text line, so the SVG must keep each circle and line on its own.
  for (std::string entry; std::getline(text, entry);) {
    if (std::regex_match(entry, match, circle)) {
      // SVG paints in document order, so a circle after a line would cover it.
      ASSERT_EQ(lines, 0u) << "a seed after the lines";
      // The number of circles seen so far is the index of the current seed; one circle too many
      // makes at() throw.
      ASSERT_EQ(match[1].str(), hexOf(colours.at(circles))) << "seed " << circles;
      ++circles;
    } else if (entry.starts_with("<line")) {
      // The whole entry must match, so a malformed line fails here instead of going uncounted.
      ASSERT_TRUE(std::regex_match(entry, match, line)) << entry;
      EXPECT_EQ(centres.count({std::stoi(match[1]), std::stoi(match[2])}), 1u) << entry;
      EXPECT_EQ(centres.count({std::stoi(match[3]), std::stoi(match[4])}), 1u) << entry;
      ++lines;
    }
  }
  EXPECT_EQ(circles, 901u);
  EXPECT_EQ(lines, lineCount);
}

TEST(SpiralCli, AReportThatCannotBeWrittenLeavesItsTargetAlone) {
  const TScratchDir dir;
  // A directory already holds this name, so no file can take its place; the second target lies in
  // a directory that does not exist.
  const std::string occupied = dir / "r.json";
  std::filesystem::create_directory(occupied);
  RenderTest::WriteFile(dir / "r.csv", "an older table");
  for (const std::string& target : {occupied, dir / "missing/r.csv"}) {
    SCOPED_TRACE(target);
    const TRun run = RunRenderer({"--counts", "--report", target});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "") << "the counts are printed only once the report is written";
    EXPECT_NE(run.Err.find("cannot write '" + target + "'"), std::string::npos) << run.Err;
    // The first newline is also the last character, so the complaint is exactly one line.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
  }
  // The table of 901 seeds is longer than 1024 bytes, so writing fails partway, after some of it
  // was accepted. The older table must survive that, and no partial file may stay beside it.
  const TRun full =
      RunRenderer({"--report", dir / "r.csv"}, RenderTest::TFileSizeLimit::OneKilobyte);
  EXPECT_EQ(full.ExitCode, 1);
  EXPECT_EQ(ReadFile(dir / "r.csv"), "an older table");
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"r.json", "r.csv"}));
}

}  // namespace
