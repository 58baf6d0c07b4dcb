// The built renderer run as a user runs it: its complaints about bad command lines and unwritable
// targets, which never touch an existing file, and its pictures, read back from the files and
// compared with the seed arithmetic and with the form's own drawing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Program/U_Vantrelle.h"
#include "Render/RenderOptions.h"
#include "RenderTestSupport.h"
#include "Toolkit/Forms.h"

namespace {

using namespace Toolkit;
using RenderTest::TScratchDir;

using RenderTest::RunRenderer;
using RenderTest::TFileSizeLimit;
using RenderTest::TRun;

// Runs the built renderer as a child process and judges it by its exit status, its two output
// streams and the files it leaves in a scratch directory. RunRenderer puts the renderer's command
// before the options and passes it to RunCommand, which returns a TRun; the terminal test forks
// for itself, and the same-file test goes through a shell to set the working directory. Status 2
// means a refused command line, status 1 a failure while carrying one out. The picture tests
// decode the PNG with libpng and the SVG with ParseSvg, then compare both with PlaceSeeds and
// TForm1's bitmap.
enum class TTargetSetup { None, ExistingFile, ExistingDirectory };

TEST(RenderCli, BadInputIsOneLineAndLeavesTheTargetAlone) {
  struct TCase {
    std::vector<std::string> Arguments;  // "@" stands for the target's path
    // Relative to the row's scratch directory. The extension matters, since it can decide the
    // outcome: p.jpg is refused with status 2, while missing/p.svg is accepted and fails with 1
    // because its parent directory is never created.
    std::string Target;
    TTargetSetup Setup;
    int ExitCode;
    // Rows that leave this out run unlimited. With OneKilobyte the write breaks off after 1024
    // bytes, so an intact target shows that a partial picture does not replace the old one.
    TFileSizeLimit Limit = TFileSizeLimit::None;
  };
  const std::vector<TCase> cases = {
      {{"--rotation", "3", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--style", "x", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--rotation", "1x", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--rotation", "", "--output", "@"}, "p.svg", TTargetSetup::ExistingFile, 2},
      {{"--colour", "red", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--output", "@", "--rotation"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--style", "1", "--output", "@", "--style", "1"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--rotation", "1"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--output", "@"}, "p.jpg", TTargetSetup::ExistingFile, 2},
      {{"--output", "@"}, "p.png", TTargetSetup::ExistingDirectory, 1},
      {{"--output", "@"}, "missing/p.svg", TTargetSetup::None, 1},
      {{"--output", "@"}, "p.png", TTargetSetup::ExistingFile, 1, TFileSizeLimit::OneKilobyte},
      {{"--output", "@"}, "p.svg", TTargetSetup::ExistingFile, 1, TFileSizeLimit::OneKilobyte},
      {{"--turn", "360", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--turn-fraction", "1/0", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--turn", "1", "--rotation", "1", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--seeds", "1000001", "--output", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--size", "0", "--output", "@"}, "p.svg", TTargetSetup::ExistingFile, 2},
      {{"--animate", "@"}, "p.png", TTargetSetup::ExistingFile, 2},
      {{"--animate", "@", "--frame-delay", "0"}, "p.gif", TTargetSetup::ExistingFile, 2},
      {{"--animate", "@"}, "p.gif", TTargetSetup::ExistingDirectory, 1},
      {{"--animate", "@"}, "missing/p.gif", TTargetSetup::None, 1},
      {{"--animate", "@"}, "p.gif", TTargetSetup::ExistingFile, 1, TFileSizeLimit::OneKilobyte},
  };
  const std::string previous = "the picture that was here before\n";
  for (const TCase& c : cases) {
    // A new directory for each row keeps one row's files out of the next row's listing.
    TScratchDir dir;
    const std::string target = dir / c.Target;
    if (c.Setup == TTargetSetup::ExistingFile) RenderTest::WriteFile(target, previous);
    if (c.Setup == TTargetSetup::ExistingDirectory) std::filesystem::create_directory(target);
    std::vector<std::string> arguments = c.Arguments;
    // Only a word that is exactly "@" is replaced. The row with just --rotation 1 has none, so the
    // renderer never learns the target's name there.
    for (std::string& word : arguments) word = word == "@" ? target : word;
    // Listed after the setup and before the run, so it holds the target where there is one, and a
    // temporary file left behind shows up as an extra name.
    const std::set<std::string> before = dir.Entries();
    SCOPED_TRACE(testing::PrintToString(arguments));

    const TRun run = RunRenderer(arguments, c.Limit);

    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(run.Err.starts_with("vantrelle-render: ")) << run.Err;
    // The first newline must also be the last character, which allows exactly one line: in
    // "a\nb\n" the first is at index 1 but the last index is 3, so it fails.
    EXPECT_TRUE(run.Err.ends_with('\n') && run.Err.find('\n') == run.Err.size() - 1) << run.Err;
    EXPECT_EQ(dir.Entries(), before);
    if (c.Setup == TTargetSetup::ExistingFile) {
      EXPECT_EQ(RenderTest::ReadFile(target), previous);
    }
    // Entries compares names only, and a file put in the directory's place would have the same
    // name, so the kind is checked too.
    if (c.Setup == TTargetSetup::ExistingDirectory) {
      EXPECT_TRUE(std::filesystem::is_directory(target));
    }
  }
}

TEST(RenderCli, StandardOutputCarriesTheSamePictureAsAFile) {
  // The loop variable is a std::string, not the literal's const char*, so that "p." + format below
  // joins strings.
  for (const std::string format : {"png", "svg"}) {
    SCOPED_TRACE(format);
    const TScratchDir dir;
    const std::string file = dir / ("p." + format);
    ASSERT_EQ(RunRenderer({"--rotation", "2", "--style", "1", "--output", file}).ExitCode, 0);
    const TRun run =
        RunRenderer({"--rotation", "2", "--style", "1", "--output", "-", "--format", format});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    // The comparison is byte for byte, so the output must depend on nothing but the options: a
    // time stamp or the target's name inside the picture would break it.
    EXPECT_EQ(run.Out, RenderTest::ReadFile(file));
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"p." + format});
  }
}

TEST(RenderCli, StandardOutputThatCannotTakeThePictureFails) {
  // Standard output is a file that takes only its first kilobyte, as a full disk would.
  for (const std::string format : {"png", "svg"}) {
    SCOPED_TRACE(format);
    // RunCommand ignores SIGXFSZ in the child, and an ignored signal stays ignored across exec.
    // The write past 1024 bytes therefore fails with EFBIG, "File too large", instead of killing
    // the renderer.
    const TRun run =
        RunRenderer({"--output", "-", "--format", format}, TFileSizeLimit::OneKilobyte);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vantrelle-render: cannot write to standard output: File too large\n");
  }

  // On a full disk every kind of output says so in one line, the usage and the counts as much
  // as the picture.
  const std::vector<std::pair<std::vector<std::string>, std::string>> full = {
      {{"--output", "-", "--format", "png"}, "cannot write to standard output"},
      {{"--help"}, "cannot print the usage"},
      {{"--counts"}, "cannot print the spiral counts"}};
  for (const auto& [arguments, what] : full) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // Standard output is /dev/full here, where every write fails with ENOSPC. Even the short usage
    // text fails, which a one-kilobyte limit might let through.
    const TRun run = RunRenderer(arguments, TFileSizeLimit::FullDevice);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vantrelle-render: " + what + ": No space left on device\n");
  }

  // A PNG is not for a terminal's eyes; the SVG's text may go there.
  int terminal = -1;
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test process.
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  // The terminal side can be opened only after grantpt and unlockpt have both succeeded on the
  // controller.
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  // The parent keeps this side open through both rounds. On Linux, once its last descriptor
  // closes, reads from the controller fail with EIO, and the second round uses the same pair.
  terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  for (const std::string format : {"png", "svg"}) {
    SCOPED_TRACE(format);
    // RunRenderer would catch the output in a file, and this case needs a real terminal as
    // descriptor 1, so the child is started by hand.
    std::vector<std::string> words = RenderTest::RendererCommand();
    for (const char* option : {"--output", "-", "--format"}) words.emplace_back(option);
    words.push_back(format);
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not change between here and
    // execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      // The failure codes 126 and 127 differ from the 0 and 2 expected below, so a child that
      // never became the renderer fails the test. _exit skips the exit handlers and stream buffers
      // copied from the test process.
      if (dup2(terminal, 1) < 0 || dup2(null, 2) < 0) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // The terminal's buffer is drained as the child writes, so a long SVG cannot block it.
    std::string shown;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so each turn of the loop both
    // checks for its end and drains the terminal.
    while (waitpid(child, &status, WNOHANG) == 0) {
      char buffer[4096];
      pollfd ready{controller, POLLIN, 0};
      // Waits at most 10 ms, so a child that prints nothing, as with PNG, neither blocks the loop
      // in read nor makes it spin.
      if (poll(&ready, 1, 10) > 0) {
        const ssize_t got = read(controller, buffer, sizeof buffer);
        if (got > 0) shown.append(buffer, static_cast<std::size_t>(got));
      }
    }
    // WEXITSTATUS has a meaning only for a child that exited by itself, not for one killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (format == "png") {
      EXPECT_EQ(WEXITSTATUS(status), 2);
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
  close(terminal);
  close(controller);
}

// The animation's memory does not grow with its frames: 20,000 seeds on 1024 pixels make 1,250
// pauses whose changed boxes alone come to far more than the 96 MiB the renderer gets here, and
// a machine that runs out of memory gets one line and exit status 1, the target left alone.
TEST(RenderCli, MemoryStaysBoundedAndRunningOutOfItIsSaid) {
  if (!RenderTest::CanLimitMemory()) GTEST_SKIP() << "the address space cannot be limited here";
  // In bytes: 96 << 20 is 100,663,296. RLIMIT_AS counts the whole address space, so the program's
  // code and libraries use part of it as well as the heap.
  constexpr rlim_t Limit = rlim_t{96} << 20;
  {
    const TScratchDir dir;
    const TRun run = RunRenderer({"--seeds", "20000", "--size", "1024", "--animate", dir / "g.gif"},
                                 TFileSizeLimit::None, Limit);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    // The finished animation must be the only entry, so a working file used on the way may not
    // stay behind.
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"g.gif"});
  }
  // A 4096-pixel picture alone takes 64 MiB, and the spirals of a million seeds far more.
  const std::vector<std::pair<std::vector<std::string>, std::string>> tooLarge = {
      {{"--size", "4096", "--output", "@"}, "p.png"},
      {{"--size", "4096", "--animate", "@"}, "p.gif"},
      {{"--seeds", "1000000", "--report", "@"}, "p.json"}};
  for (const auto& [words, name] : tooLarge) {
    const TScratchDir dir;
    const std::string target = dir / name;
    RenderTest::WriteFile(target, "what was here before\n");
    std::vector<std::string> arguments = words;
    for (std::string& word : arguments) word = word == "@" ? target : word;
    SCOPED_TRACE(testing::PrintToString(arguments));
    // 48 MiB is below the 4096 * 4096 * 4 = 67,108,864 bytes of the large picture, so its pixels
    // alone cannot fit.
    const TRun run = RunRenderer(arguments, TFileSizeLimit::None, rlim_t{48} << 20);
    EXPECT_EQ(run.ExitCode, 1);
    // All three kinds of output must give this same message, and printing it has to work while
    // memory is still limited.
    EXPECT_EQ(run.Err,
              "vantrelle-render: not enough memory for this drawing: try fewer seeds or a "
              "smaller picture\n");
    EXPECT_EQ(RenderTest::ReadFile(target), "what was here before\n");
    EXPECT_EQ(dir.Entries(), std::set<std::string>{name});
  }
}

// Two outputs that are one file are refused before anything is written, however the names
// differ: through a symbolic link (to a file that exists or not yet), a hard link or `..`.
TEST(RenderCli, OutputsThatAreOneFileAreRefused) {
  struct TCase {
    // A leading "@" on the second name asks for a hard link; without it the link is symbolic.
    std::vector<std::string> Links;  // pairs: the link's name, the file it leads to ("" for none)
    std::vector<std::string> Arguments;
    std::string Error;
  };
  const std::vector<TCase> cases = {
      {{"rep.json", "out.png"},
       {"--output", "out.png", "--report", "rep.json"},
       "--output 'out.png' and --report 'rep.json' are the same file"},
      {{"rep.json", "sub/../new.png"},
       {"--output", "new.png", "--report", "rep.json"},
       "--output 'new.png' and --report 'rep.json' are the same file"},
      {{"hard.gif", "@out.png"},
       {"--output", "out.png", "--animate", "hard.gif"},
       "--output 'out.png' and --animate 'hard.gif' are the same file"},
      {{},
       {"--output", "r.json", "--format", "png", "--report", "sub/../r.json"},
       "--output 'r.json' and --report 'sub/../r.json' are the same file"},
      {{},
       {"--output", "a.gif", "--format", "png", "--counts", "--animate", "./a.gif"},
       "--output 'a.gif' and --animate './a.gif' are the same file"},
      {{"g.gif", "r.csv"},
       {"--report", "r.csv", "--animate", "g.gif"},
       "--report 'r.csv' and --animate 'g.gif' are the same file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const TScratchDir dir;
    // The system resolves "sub/.." only if sub exists, so it must be made before a link or an
    // argument goes through it.
    std::filesystem::create_directory(dir / "sub");
    RenderTest::WriteFile(dir / "out.png", "before\n");
    // Takes two entries at a time, so the list must have an even length; an empty list makes no
    // links.
    for (std::size_t i = 0; i < c.Links.size(); i += 2) {
      const std::string& to = c.Links[i + 1];
      if (to.starts_with('@')) {
        // A hard link needs an existing file, which is why out.png is written first. For
        // "@out.png", substr(1) leaves "out.png".
        std::filesystem::create_hard_link(dir / to.substr(1), dir / c.Links[i]);
      } else {
        // The text is stored as given and resolved from the link's own directory, so
        // "sub/../new.png" leads to new.png beside the link although no such file exists yet.
        std::filesystem::create_symlink(to, dir / c.Links[i]);
      }
    }
    const std::set<std::string> before = dir.Entries();
    // The names are relative to the scratch directory, as a user in it would type them.
    std::vector<std::string> words = {"sh", "-c", "cd \"$0\" && exec \"$@\"", dir / ""};
    const std::vector<std::string> renderer = RenderTest::RendererCommand();
    words.insert(words.end(), renderer.begin(), renderer.end());
    words.insert(words.end(), c.Arguments.begin(), c.Arguments.end());
    const TRun run = RenderTest::RunCommand(words);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "vantrelle-render: " + c.Error + ": each would replace the other\n");
    EXPECT_TRUE(RenderTest::ReadFile(dir / "out.png") == "before\n");
    // The new.png row is the telling one: the file that its symbolic link names must still not
    // exist.
    EXPECT_EQ(dir.Entries(), before);
  }

  // Standard output sent to the report's file is that file too.
  const TScratchDir dir;
  // The redirection belongs to the exec, so the shell opens r.json after cd and before the
  // renderer starts. The renderer sees only an open descriptor and has to find out for itself that
  // it is the report's file.
  std::vector<std::string> words = {"sh", "-c", "cd \"$0\" && exec \"$@\" > r.json", dir / ""};
  const std::vector<std::string> renderer = RenderTest::RendererCommand();
  words.insert(words.end(), renderer.begin(), renderer.end());
  words.insert(words.end(), {"--output", "-", "--format", "svg", "--report", "r.json"});
  const TRun run = RenderTest::RunCommand(words);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err,
            "vantrelle-render: --output - (standard output) and --report 'r.json' are the same "
            "file: each would replace the other\n");
  // The shell has created the file empty, and it must stay empty: the refusal goes to standard
  // error alone.
  EXPECT_EQ(RenderTest::ReadFile(dir / "r.json"), "");
}

TEST(RenderCli, HelpAndVersionPrintTheirText) {
  const TRun help = RunRenderer({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  // UsageText is called in the test process too, so this checks that the program prints the whole
  // text unchanged; the searches below check what it says.
  EXPECT_EQ(help.Out, Render::UsageText());
  EXPECT_EQ(help.Err, "");
  // The usage gives the limits that the parser holds a turn to.
  EXPECT_NE(help.Out.find("at\n                most 15 digits after the point"), std::string::npos);
  EXPECT_NE(help.Out.find("whole numbers below 10^18"), std::string::npos);
  EXPECT_NE(help.Out.find("--version"), std::string::npos);

  const TRun version = RunRenderer({"--style", "1", "--version"});
  EXPECT_EQ(version.ExitCode, 0);
  // The macro must expand to a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(version.Out, "vantrelle-render " VANTRELLE_PROJECT_VERSION "\n");
  EXPECT_EQ(version.Err, "");
}

// A shape read back from the SVG, as the box of the canvas call that would draw it.
struct TSvgShape {
  TShapeKind Kind;
  // Right and bottom are exclusive for a rectangle: the frame of a 425-pixel picture is 0, 0, 425,
  // 425.
  TRect Box;
  TColor Fill;
  TColor Stroke;
};

struct TSvgPicture {
  std::string Header;  // width, height and view box as written
  std::vector<TSvgShape> Shapes;
  std::vector<std::string> UnreadLines;
};

// Expects "#rrggbb", which the patterns in ParseSvg guarantee. Red goes into the lowest byte, the
// reverse of the written order: "#ffff00" gives 0xff | 0xff << 8 | 0 = 0x00ffff.
TColor ParseColor(const std::string& hex) {
  const auto channel = [&hex](std::size_t at) {
    return static_cast<TColor>(std::stoul(hex.substr(at, 2), nullptr, 16));
  };
  return channel(1) | channel(3) << 8 | channel(5) << 16;
}

// Reads back exactly the shapes the renderer writes, one per line; anything else is kept as
// unread so that a test can insist there is nothing else.
TSvgPicture ParseSvg(const std::string& text) {
  static const std::regex header(
      R"re(<svg [^>]*(width="\d+" height="\d+" viewBox="[^"]*")[^>]*>)re");
  // Coordinates must end in .5, because a stroke one unit wide centred there covers exactly one
  // row or column of pixels. The groups catch only the whole part.
  static const std::regex rect(
      R"re(<rect x="(-?\d+)\.5" y="(-?\d+)\.5" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})" stroke="(#[0-9a-f]{6})" stroke-width="1"/>)re");
  static const std::regex circle(
      R"re(<circle cx="(-?\d+)" cy="(-?\d+)" r="(\d+)" fill="(#[0-9a-f]{6})" stroke="(#[0-9a-f]{6})" stroke-width="1"/>)re");
  TSvgPicture picture;
  std::istringstream lines(text);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    // Reads whatever match holds when it is called, and every regex_match overwrites that, so it
    // may be used only inside the branch whose pattern has just matched.
    const auto number = [&match](std::size_t i) { return std::stoi(match[i].str()); };
    if (std::regex_match(line, match, rect)) {
      const std::int32_t left = number(1);
      const std::int32_t top = number(2);
      // The written width runs between the centres of the outline pixels, one less than the box: x
      // 0.5 and width 424 give left 0 and right 0 + 424 + 1 = 425.
      picture.Shapes.push_back({TShapeKind::Rectangle,
                                {left, top, left + number(3) + 1, top + number(4) + 1},
                                ParseColor(match[5]),
                                ParseColor(match[6])});
    } else if (std::regex_match(line, match, circle)) {
      const std::int32_t r = number(3);
      // The box is the centre plus and minus the radius: cx 212 and r 3 give 209 to 215, with
      // nothing added as there is for a rectangle.
      picture.Shapes.push_back({TShapeKind::Ellipse,
                                {number(1) - r, number(2) - r, number(1) + r, number(2) + r},
                                ParseColor(match[4]),
                                ParseColor(match[5])});
    } else if (std::regex_match(line, match, header)) {
      picture.Header = match[1];
    } else if (line != "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" && line != "</svg>") {
      // A shape written in a slightly different form also lands here, so a change to the SVG's
      // layout fails the test instead of dropping shapes silently.
      picture.UnreadLines.push_back(line);
    }
  }
  return picture;
}

// Replays the shapes in file order on the toolkit's own canvas, so that overlaps come out as in
// the original. The size is fixed at 425, the default picture's.
std::vector<std::uint32_t> Redrawn(const TSvgPicture& picture) {
  TBitmap bitmap(425, 425);
  TCanvas& canvas = bitmap.Canvas();
  for (const TSvgShape& shape : picture.Shapes) {
    // The canvas draws with its current pen and brush, so both are set before each call.
    canvas.Pen.Color = shape.Stroke;
    canvas.Brush.Color = shape.Fill;
    if (shape.Kind == TShapeKind::Rectangle) {
      canvas.Rectangle(shape.Box);
    } else {
      canvas.Ellipse(shape.Box);
    }
  }
  // Copies the 425 * 425 = 180,625 words out, since the bitmap is destroyed on return.
  return {bitmap.Pixels(), bitmap.Pixels() + 425 * 425};
}

TEST(RenderCli, PngAndSvgAreTheFormsPictureForEveryOption) {
  TForm1* form = nullptr;
  Application->CreateForm(form);
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE("rotation " + std::to_string(rotation) + ", style " + std::to_string(style));
      TScratchDir dir;
      for (const char* name : {"p.png", "p.svg"}) {
        const TRun run = RunRenderer({"--rotation", std::to_string(rotation), "--style",
                                      std::to_string(style), "--output", dir / name});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
      }
      EXPECT_EQ(dir.Entries(), (std::set<std::string>{"p.png", "p.svg"}));

      const RenderTest::TDecodedPng png = RenderTest::ReadPng(dir / "p.png");
      ASSERT_EQ(png.Error, "");
      ASSERT_EQ(png.Width, 425);
      ASSERT_EQ(png.Height, 425);

      const TSvgPicture svg = ParseSvg(RenderTest::ReadFile(dir / "p.svg"));
      EXPECT_EQ(svg.Header, "width=\"425\" height=\"425\" viewBox=\"0 0 425 425\"");
      EXPECT_EQ(svg.UnreadLines, std::vector<std::string>{});
      // One frame and 901 seeds.
      ASSERT_EQ(svg.Shapes.size(), 902u);
      // The frame has to come first: it is filled with white and would cover any seed drawn before
      // it.
      const TSvgShape& frame = svg.Shapes.front();
      EXPECT_EQ(frame.Kind, TShapeKind::Rectangle);
      EXPECT_EQ(frame.Box, Rect(0, 0, 425, 425));
      EXPECT_EQ(frame.Fill, clWhite);
      EXPECT_EQ(frame.Stroke, clBlack);
      // The centre is 425 / 2 rounded down, the middle pixel of 0 to 424.
      const auto seeds = SeedGeometry::PlaceSeeds(rotation, style, {212, 212});
      ASSERT_EQ(seeds.size(), 901u);
      for (std::size_t i = 0; i < seeds.size(); ++i) {
        const TSvgShape& shape = svg.Shapes[i + 1];
        ASSERT_EQ(shape.Kind, TShapeKind::Ellipse) << "seed " << i;
        ASSERT_EQ(shape.Box, seeds[i].Box) << "seed " << i;
        ASSERT_EQ(shape.Fill, clYellow) << "seed " << i;
        ASSERT_EQ(shape.Stroke, clBlack) << "seed " << i;
      }

      // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing the pixel
      // vectors.
      EXPECT_TRUE(Redrawn(svg) == png.Pixels) << "the SVG redrawn differs from the PNG";
      // One form serves all six combinations, so both selections are set anew before the click
      // that draws with them.
      form->RotateRBox->SetItemIndex(rotation);
      form->StyleBox->SetItemIndex(style);
      form->DrawBtnClick(nullptr);
      const TBitmap& drawn = *form->Image1->Picture();
      EXPECT_TRUE(std::vector<std::uint32_t>(drawn.Pixels(), drawn.Pixels() + 425 * 425) ==
                  png.Pixels)
          << "the PNG differs from the form's own drawing";
    }
  }
  delete form;
}

TEST(RenderCli, DefaultPictureHasItsFrameSeedsAndWhiteGround) {
  const TScratchDir dir;
  ASSERT_EQ(RunRenderer({"--output", dir / "p.png"}).ExitCode, 0);
  const RenderTest::TDecodedPng png = RenderTest::ReadPng(dir / "p.png");
  ASSERT_EQ(png.Error, "");
  ASSERT_EQ(png.Width, 425);
  ASSERT_EQ(png.Height, 425);
  // These are the 0xFFRRGGBB words that ReadPng builds, not TColor values, so yellow is 0xFFFFFF00
  // here.
  constexpr std::uint32_t black = 0xFF000000;
  constexpr std::uint32_t white = 0xFFFFFFFF;
  constexpr std::uint32_t yellow = 0xFFFFFF00;
  // The picture is square, so one index walks all four edges; 424 is the last row and column.
  for (std::int32_t i = 0; i < 425; ++i) {
    ASSERT_EQ(png.Pixel(i, 0), black) << i;
    ASSERT_EQ(png.Pixel(i, 424), black) << i;
    ASSERT_EQ(png.Pixel(0, i), black) << i;
    ASSERT_EQ(png.Pixel(424, i), black) << i;
  }
  // The first seed lies on the centre; the corner just inside the frame is far from any seed.
  EXPECT_TRUE(png.Pixel(212, 212) == black || png.Pixel(212, 212) == yellow);
  EXPECT_EQ(png.Pixel(1, 1), white);
}

}  // namespace
