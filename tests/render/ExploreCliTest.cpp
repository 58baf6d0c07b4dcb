// The renderer's options for exploring, run as a user runs them: fractions that are the window's
// turns give the window's very files, a turn of one's own with more seeds on another size
// gives its picture, counts and report, and the animation ends with the picture itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GifTestSupport.h"
#include "Render/Growth.h"
#include "RenderTestSupport.h"
#include "Spirals/SpiralReport.h"
#include "Spirals/Turn.h"
#include "Toolkit/Graphics.h"

namespace {

using RenderTest::ReadFile;
using RenderTest::RunRenderer;
using RenderTest::TRun;
using RenderTest::TScratchDir;

// Every file and the counts that one command line gives, by name ("counts" for the printed
// table).
std::map<std::string, std::string> Everything(std::vector<std::string> arguments) {
  // Six entries come back: p.png, p.svg, counts, r.json, r.csv and a.gif. The names are the same
  // for every command line, which lets the caller match two results entry by entry.
  const TScratchDir dir;
  std::map<std::string, std::string> files;
  // Both passes ask for the counts and the JSON report, and the second overwrites the first, so
  // the map keeps those of the SVG run.
  for (const char* picture : {"p.png", "p.svg"}) {
    std::vector<std::string> words = arguments;
    words.insert(words.end(), {"--output", dir / picture, "--counts", "--report", dir / "r.json"});
    const TRun run = RunRenderer(words);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so can't
    // stand in a function that returns a map.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    files[picture] = ReadFile(dir / picture);
    files["counts"] = run.Out;
    files["r.json"] = ReadFile(dir / "r.json");
  }
  std::vector<std::string> words = arguments;
  words.insert(words.end(), {"--report", dir / "r.csv", "--animate", dir / "a.gif"});
  EXPECT_EQ(RunRenderer(words).ExitCode, 0);
  files["r.csv"] = ReadFile(dir / "r.csv");
  files["a.gif"] = ReadFile(dir / "a.gif");
  return files;
}

TEST(ExploreCli, TheWindowsTurnsAsFractionsGiveTheWindowsFiles) {
  struct TCase {
    std::vector<std::string> Own;
    std::vector<std::string> Window;
  };
  // 42/68 is 21/34 with both parts doubled, so it must give the files of rotation 1, just as the
  // reduced fraction does. The last case spells out 901 seeds and size 425 and must match a run
  // with no options.
  const std::vector<TCase> cases = {
      {{"--turn-fraction", "21/34"}, {"--rotation", "1"}},
      {{"--turn-fraction", "34/55", "--style", "1"}, {"--rotation", "2", "--style", "1"}},
      {{"--turn-fraction", "42/68", "--style", "1"}, {"--rotation", "1", "--style", "1"}},
      {{"--seeds", "901", "--size", "425"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Own));
    const auto own = Everything(c.Own);
    const auto window = Everything(c.Window);
    for (const auto& [name, contents] : window) {
      // Two empty files would compare equal and prove nothing, so each must hold something first.
      EXPECT_FALSE(contents.empty()) << name;
      // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its binary
      // contents.
      EXPECT_TRUE(own.at(name) == contents) << name << " differs";
    }
  }
}

TEST(ExploreCli, AnOwnTurnDrawsCountsAndReportsItsSeeds) {
  const TScratchDir dir;
  const TRun run =
      RunRenderer({"--turn", "137.30", "--seeds", "5000", "--size", "301", "--style", "1",
                   "--output", dir / "p.png", "--counts", "--report", dir / "r.json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // 137.30 degrees of 360 is 1373/3600, already in lowest terms, and the expected name drops the
  // trailing zero. The centre of a picture 301 pixels wide is pixel 150, with 150 pixels on either
  // side.
  const Spirals::TTurn turn = Spirals::FractionTurn(1373, 3600, "137.3°");
  const Spirals::TDrawingSpirals spirals = Spirals::AnalyseDrawing(turn, 1, {150, 150}, 5000);
  EXPECT_EQ(run.Out, Spirals::CountsTable(spirals));
  // The table above comes from the same library as the expectation, so a change of wording there
  // would pass unnoticed; the heading is therefore also written out here.
  EXPECT_TRUE(run.Out.starts_with(
      "Spiral families of turn 137.3°, style 1 (increasing size), 5000 seeds, by ring of seeds:\n"))
      << run.Out;
  const std::string report = ReadFile(dir / "r.json");
  EXPECT_EQ(report, Spirals::JsonReport(spirals));
  // Written out for the same reason. Seeds count from 0, so the last of 5000 has index 4999.
  for (const char* member : {"\"version\": 2,", "\"rotation\": null,",
                             "\"turn-fraction\": {\"numerator\": 1373, \"denominator\": 3600},",
                             "\"centre\": {\"x\": 150, \"y\": 150}", "{\"index\": 4999, "}) {
    EXPECT_NE(report.find(member), std::string::npos) << member;
  }

  Toolkit::TBitmap bitmap(301, 301);
  Render::DrawGrowth(bitmap, {turn.Theta, 1, 5000});
  const RenderTest::TDecodedPng png = RenderTest::ReadPng(dir / "p.png");
  ASSERT_EQ(png.Error, "");
  ASSERT_EQ(png.Width, 301);
  ASSERT_EQ(png.Height, 301);
  EXPECT_TRUE(png.Pixels ==
              std::vector<std::uint32_t>(bitmap.Pixels(), bitmap.Pixels() + 301 * 301));
}

// The last frame is the PNG pixel for pixel, with or without the spirals shown; the frames
// come after every 16th seed where it changed something, and the PNG is the same whether or not
// it is animated.
TEST(ExploreCli, TheAnimationEndsWithThePicture) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::size_t Frames;
    std::int32_t Delay;
  };
  const std::vector<TCase> cases = {
      // 57 pauses, each after seeds that show, and the last four seeds.
      {{}, 58, 4},
      // Of 125 pauses, the last 72 find only seeds outside the 200 pixels; the
      // spirals' lines make the last frame.
      {{"--turn", "137.5", "--seeds", "2000", "--size", "200", "--colour-by", "21", "--spirals",
        "--frame-delay", "9"},
       54,
       9},
      // 6,029 of the 6,251 pauses of 100,000 seeds on 425 pixels show nothing new.
      {{"--seeds", "100000"}, 222, 4},
      // The one seed, at the first pause, is the finished picture.
      {{"--seeds", "1", "--style", "1", "--frame-delay=300"}, 1, 300},
      // Seed 16 is the last one, drawn before the second pause.
      {{"--turn-fraction", "1/7", "--seeds", "17", "--size", "64"}, 2, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const TScratchDir dir;
    std::vector<std::string> both = c.Arguments;
    both.insert(both.end(), {"--animate", dir / "a.gif", "--output", dir / "a.png"});
    const TRun run = RunRenderer(both);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    std::vector<std::string> alone = c.Arguments;
    alone.insert(alone.end(), {"--animate", dir / "b.gif"});
    ASSERT_EQ(RunRenderer(alone).ExitCode, 0);
    EXPECT_TRUE(ReadFile(dir / "a.gif") == ReadFile(dir / "b.gif"));
    std::vector<std::string> still = c.Arguments;
    still.erase(std::remove(still.begin(), still.end(), "--frame-delay=300"), still.end());
    if (const auto at = std::find(still.begin(), still.end(), "--frame-delay"); at != still.end()) {
      still.erase(at, at + 2);
    }
    still.insert(still.end(), {"--output", dir / "b.png"});
    ASSERT_EQ(RunRenderer(still).ExitCode, 0);
    EXPECT_TRUE(ReadFile(dir / "a.png") == ReadFile(dir / "b.png"));

    const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
    ASSERT_EQ(gif.Error, "");
    const RenderTest::TDecodedPng png = RenderTest::ReadPng(dir / "a.png");
    ASSERT_EQ(png.Error, "");
    EXPECT_EQ(gif.Width, png.Width);
    EXPECT_EQ(gif.Height, png.Height);
    EXPECT_TRUE(gif.LoopsForever);
    ASSERT_EQ(gif.Frames.size(), c.Frames);
    EXPECT_TRUE(gif.Pictures.back() == png.Pixels) << "the last frame is not the PNG";
    if (c.Frames > 1) {
      EXPECT_EQ(gif.Frames.front().Delay, c.Delay);
    }
    EXPECT_EQ(gif.Frames.back().Delay, std::max(c.Delay, 200));
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"a.gif", "a.png", "b.gif", "b.png"}));
  }
}

}  // namespace
