// vantrelle-render: builds the program's main form without a window, sets its options, runs the
// very click handler of its Draw button and writes the picture to a PNG or SVG file or to
// standard output. Exit status 0 on success, 2 for a wrong command line, 1 when the drawing or
// the writing fails; every failure is one line on standard error and leaves the target file as
// it was.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Render/PictureWriters.h"
#include "Render/RenderOptions.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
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

int DrawAndWrite(const Render::TRenderOptions& options) {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  Form1->RotateRBox->SetItemIndex(options.Rotation);
  Form1->StyleBox->SetItemIndex(options.Style);

  Toolkit::TShapeRecorder recorder;
  Toolkit::TCanvas& canvas = Form1->Image1->Canvas();
  canvas.SetObserver(&recorder);
  Form1->DrawBtnClick(nullptr);
  canvas.SetObserver(nullptr);

  const Toolkit::TBitmap* picture = Form1->Image1->Picture();
  if (picture == nullptr) return Report("the drawing made no picture", ExitFailure);
  Render::TOutputFile output = options.ToStandardOutput() ? Render::TOutputFile::StandardOutput()
                                                          : Render::TOutputFile(options.Output);
  if (options.Format == Render::TPictureFormat::Png) {
    Render::WritePng(*picture, output);
  } else {
    Render::WriteSvg(recorder.Shapes(), picture->Width(), picture->Height(), output);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Render::TParseResult parsed = Render::ParseArguments(arguments);
  switch (parsed.Outcome) {
    case Render::TParseOutcome::ShowUsage:
      std::fwrite(Render::UsageText().data(), 1, Render::UsageText().size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : ExitFailure;
    case Render::TParseOutcome::UsageError:
      return Report(parsed.Error, ExitUsage);
    case Render::TParseOutcome::Render:
      break;
  }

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
  } catch (const Toolkit::Exception& error) {
    return Report("drawing failed: " + error.Message(), ExitFailure);
  } catch (const Render::EWriteError& error) {
    return Report(error.what(), ExitFailure);
  } catch (const std::exception& error) {
    return Report(error.what(), ExitFailure);
  }
}
