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

#include "Render/GifAnimation.h"
#include "Render/Growth.h"
#include "Render/OutputPaths.h"
#include "Render/PictureWriters.h"
#include "Render/RenderOptions.h"
#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralPainter.h"
#include "Spirals/SpiralReport.h"
#include "Spirals/Turn.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/ShapeRecorder.h"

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

// The turn the options give: a rotation choice, or a turn of the user's own, which is a choice
// when its θ is one.
Spirals::TTurn TurnOf(const Render::TRenderOptions& options) {
  return options.Turn ? Spirals::FractionTurn(options.Turn->Numerator, options.Turn->Denominator,
                                              options.Turn->Name)
                      : Spirals::RotationTurn(options.Rotation);
}

// Keeps, for the animation, the box of every call drawn since its last frame, a pixel wider each
// way than the shape can paint and clipped to the picture, and passes each call on.
class TTouchedAreas : public Toolkit::TCanvasObserver {
 public:
  TTouchedAreas(const Toolkit::TBitmap& picture, Toolkit::TCanvasObserver* next)
      : FWidth(picture.Width()), FHeight(picture.Height()), FNext(next) {}
  void ShapeDrawn(const Toolkit::TShapeCall& call) override {
    const Toolkit::TRect& box = call.Box;
    const Toolkit::TRect touched{std::max(std::min(box.Left, box.Right) - 1, 0),
                                 std::max(std::min(box.Top, box.Bottom) - 1, 0),
                                 std::min(std::max(box.Left, box.Right) + 2, FWidth),
                                 std::min(std::max(box.Top, box.Bottom) + 2, FHeight)};
    if (!touched.IsEmpty()) FBoxes.push_back(touched);
    if (FNext != nullptr) FNext->ShapeDrawn(call);
  }
  std::span<const Toolkit::TRect> Boxes() const noexcept { return FBoxes; }
  void Clear() noexcept { FBoxes.clear(); }

 private:
  std::int32_t FWidth;
  std::int32_t FHeight;
  Toolkit::TCanvasObserver* FNext;
  std::vector<Toolkit::TRect> FBoxes;
};

// Colours the seeds and draws the outer families' lines on the finished drawing, as the options
// ask, and gives back the drawing's calls as they then stand.
std::vector<Toolkit::TShapeCall> ShowSpirals(Toolkit::TCanvas& canvas,
                                             const Toolkit::TShapeRecorder& drawing,
                                             const Spirals::TDrawingSpirals& spirals,
                                             std::span<const Toolkit::TColor> seedColours,
                                             const Render::TRenderOptions& options) {
  std::vector<Toolkit::TShapeCall> shapes = drawing.Shapes();
  if (options.ColourBy != 0) Spirals::ColourSeeds(canvas, shapes, spirals.Seeds, seedColours);
  if (options.Spirals) {
    Toolkit::TShapeRecorder lines;
    canvas.SetObserver(&lines);
    Spirals::DrawFamilyLines(canvas, spirals.Seeds, spirals.Rings,
                             Spirals::OuterFamilies(spirals.Rings));
    canvas.SetObserver(nullptr);
    shapes.insert(shapes.end(), lines.Shapes().begin(), lines.Shapes().end());
  }
  return shapes;
}

// Draws the picture as the draw command does, shows the spirals on it, and writes it and the
// animation of its growth, as the options ask.
void DrawPicture(const Render::TRenderOptions& options, const Spirals::TTurn& turn,
                 const std::optional<Spirals::TDrawingSpirals>& spirals) {
  Toolkit::TBitmap picture(options.Size, options.Size);
  Toolkit::TCanvas& canvas = picture.Canvas();
  const std::vector<Toolkit::TColor> seedColours =
      options.ColourBy != 0 ? Spirals::ArmColours(spirals->Seeds, options.ColourBy)
                            : std::vector<Toolkit::TColor>{};
  // The animation's frames go to its file as they come.
  std::optional<Render::TGifAnimation> animation;
  if (!options.Animation.empty()) {
    animation.emplace(options.Animation, options.Size, options.Size, options.FrameDelay);
  }

  // The calls are recorded only where they are needed: for the SVG, and to colour the seeds.
  const bool record = (!options.Output.empty() && options.Format == Render::TPictureFormat::Svg) ||
                      options.ColourBy != 0;
  Toolkit::TShapeRecorder recorder;
  TTouchedAreas touched(picture, record ? &recorder : nullptr);
  if (animation) {
    canvas.SetObserver(&touched);
  } else if (record) {
    canvas.SetObserver(&recorder);
  }
  // The animation's frames show the seeds in their colours as they grow; the finished picture
  // is the same either way.
  const std::span<const Toolkit::TColor> growthColours =
      animation ? std::span<const Toolkit::TColor>(seedColours)
                : std::span<const Toolkit::TColor>();
  const auto pause = [&] {
    if (!animation) return;
    animation->AddFrame(picture, touched.Boxes());
    touched.Clear();
  };
  // The seeds that the analysis placed are the very ones the drawing would place.
  if (spirals) {
    Render::DrawGrowth(picture, spirals->Seeds, growthColours, pause);
  } else {
    Render::DrawGrowth(picture, Render::TGrowth{turn.Theta, options.Style, options.Seeds},
                       growthColours, pause);
  }
  canvas.SetObserver(nullptr);

  const bool showSpirals = options.ColourBy != 0 || options.Spirals;
  const std::vector<Toolkit::TShapeCall> shapes =
      showSpirals ? ShowSpirals(canvas, recorder, *spirals, seedColours, options)
                  : recorder.Shapes();
  if (!options.Output.empty()) {
    Render::TOutputFile output = options.ToStandardOutput() ? Render::TOutputFile::StandardOutput()
                                                            : Render::TOutputFile(options.Output);
    if (options.Format == Render::TPictureFormat::Png) {
      Render::WritePng(picture, output);
    } else {
      Render::WriteSvg(shapes, picture.Width(), picture.Height(), output);
    }
  }
  if (animation) {
    animation->AddFrame(picture);
    animation->Finish();
  }
}

int DrawAndWrite(const Render::TRenderOptions& options) {
  const Spirals::TTurn turn = TurnOf(options);
  // The seeds as the draw command places them, about the centre it takes from the picture.
  std::optional<Spirals::TDrawingSpirals> spirals;
  if (options.ColourBy != 0 || options.Spirals || options.PrintCounts || !options.Report.empty()) {
    spirals = Spirals::AnalyseDrawing(
        turn, options.Style, Toolkit::TPoint{options.Size / 2, options.Size / 2}, options.Seeds);
  }

  if (!options.Output.empty() || !options.Animation.empty()) DrawPicture(options, turn, spirals);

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
