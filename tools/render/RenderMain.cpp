// vantrelle-render: draws the sunflower as the program's Draw button does (Growth.h), for the
// window's choices or any turn, number of seeds and picture size, and writes the picture to a
// PNG or SVG file or to standard output, and its growth to an animated GIF. On request it shows
// the drawing's spirals on the picture, prints their counts and writes them with the seed table
// to a report file. Exit status 0 on success, 2 for a wrong
// command line, 1 when the drawing or the writing fails; every failure is one line on standard
// error and leaves the target file as it was.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Render/OutputPaths.h"
#include "Render/PictureWriters.h"
#include "Render/Pictures.h"
#include "Render/RenderOptions.h"
#include "Spirals/SpiralReport.h"
#include "Spirals/Turn.h"
#include "Toolkit/Exceptions.h"

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The message may carry a file name or an argument as the user typed it; control characters
// in it are escaped so that the report stays on one line.
int Report(const std::string& message, int exitCode) {
  std::string line = "vantrelle-render: ";
  for (const char c : message) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      line += escaped;
    } else {
      line += c;
    }
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  return exitCode;
}

int DrawAndWrite(const Render::TRenderOptions& options) {
  const Spirals::TTurn turn = Render::TurnOf(options);
  // The seeds as the draw command places them, about the centre it takes from the picture.
  std::optional<Spirals::TDrawingSpirals> spirals;
  if (options.ColourBy != 0 || options.Spirals || options.PrintCounts || !options.Report.empty()) {
    spirals = Spirals::AnalyseDrawing(
        turn, options.Style, Toolkit::TPoint{options.Size / 2, options.Size / 2}, options.Seeds);
  }

  if (!options.Output.empty() || !options.Animation.empty()) {
    Render::DrawPicture(options, turn, spirals ? &*spirals : nullptr);
  }

  if (!options.Report.empty()) {
    Render::WriteText(options.ReportFormat == Render::TReportFormat::Json
                          ? Spirals::JsonReport(*spirals)
                          : Spirals::CsvSeedTable(spirals->Seeds),
                      options.Report);
  }
  if (options.PrintCounts) {
    const std::string table = Spirals::CountsTable(*spirals);
    errno = 0;
    if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() ||
        std::fflush(stdout) != 0) {
      return Report("cannot print the spiral counts: " + Render::SystemReason(), ExitFailure);
    }
  }
  return 0;
}

constexpr const char* OutOfMemory =
    "not enough memory for this drawing: try fewer seeds or a smaller picture";

int Run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Render::TParseResult parsed = Render::ParseArguments(arguments);
  switch (parsed.Outcome) {
    case Render::TParseOutcome::ShowUsage:
    case Render::TParseOutcome::ShowVersion: {
      const bool usage = parsed.Outcome == Render::TParseOutcome::ShowUsage;
      const std::string_view text = usage ? Render::UsageText() : Render::VersionText();
      errno = 0;
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
          std::fflush(stdout) != 0) {
        return Report(
            std::string(usage ? "cannot print the usage: " : "cannot print the version: ") +
                Render::SystemReason(),
            ExitFailure);
      }
      return 0;
    }
    case Render::TParseOutcome::UsageError:
      return Report(parsed.Error, ExitUsage);
    case Render::TParseOutcome::Render:
      break;
  }

  if (const auto same = Render::SameFileOutputs(parsed.Options)) return Report(*same, ExitUsage);

  // A PNG's bytes would only garble the terminal, as compressors and downloaders know.
  if (parsed.Options.ToStandardOutput() && parsed.Options.Format == Render::TPictureFormat::Png &&
      isatty(STDOUT_FILENO) == 1) {
    return Report(
        "will not write a PNG picture to a terminal; send standard output to a file "
        "or a pipe",
        ExitUsage);
  }
  try {
    return DrawAndWrite(parsed.Options);
  } catch (const std::bad_alloc&) {
    return Report(OutOfMemory, ExitFailure);
  } catch (const Toolkit::Exception& error) {
    return Report("drawing failed: " + error.Message(), ExitFailure);
  } catch (const std::exception& error) {
    // A write error, or anything else that stopped the drawing or the writing.
    return Report(error.what(), ExitFailure);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // However far the program got: reading the command line needs memory too.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Report(OutOfMemory, ExitFailure);
  }
}
