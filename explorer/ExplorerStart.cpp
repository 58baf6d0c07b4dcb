/*
 * Opens the explorer's window, either from a command on another form's picture or as the program's
 * own main window. Both ways hand options and notes to Explore on the one ExplorerForm, which
 * OpenExplorer creates only if there is none yet. RunExplorer reads the arguments before it starts
 * the application, returning 2 if they are refused and 0 once the message loop ends.
 */
#include "Explorer/ExplorerStart.h"

#include <algorithm>
#include <variant>

#include "Explorer/ExplorerModel.h"
#include "Explorer/U_Explorer.h"
#include "Toolkit/Forms.h"
#include "Toolkit/WidgetSet.h"

namespace Explorer {

void AddExploreCommand(TForm1& form) {
  form.Image1->AddCommand(
      Toolkit::TCommand{"Explore\u2026", {}, Toolkit::TCommandService::SecondWindow, {}, [&form] {
                          // Runs when the command is chosen, so it takes the form's settings of
                          // that moment; the form must outlive the command.
                          Render::TRenderOptions options = DefaultOptions();
                          options.Rotation = std::max(form.RotateRBox->ItemIndex(), 0);
                          options.Style = std::max(form.StyleBox->ItemIndex(), 0);
                          OpenExplorer(options);
                        }});
}

void OpenExplorer(const Render::TRenderOptions& options, const std::vector<std::string>& notes) {
  if (ExplorerForm == nullptr) Toolkit::Application->CreateForm(ExplorerForm);
  ExplorerForm->Show();
  ExplorerForm->Explore(options, notes);
}

int RunExplorer(const std::vector<std::string>& arguments) {
  const auto parsed = ParseExploreArguments(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    // Standard error and, where the program has no terminal to show that (Windows), a box.
    Toolkit::ShowUsageError(Toolkit::Application->Title(),
                            "Vantrelle: " + *error + "\n" + std::string(ExploreUsage()));
    return 2;
  }
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(ExplorerForm);
  TQueryReading start{std::get<Render::TRenderOptions>(parsed), {}};
  // A query replaces the arguments' options as a whole; the two are not merged.
  if (const std::optional<std::string> query = Toolkit::Application->WidgetSet().StartQuery()) {
    start = ReadQuery(*query);
  }
  // The first picture is drawn before the window shows, so that the window opens on it.
  ExplorerForm->Explore(start.Options, start.Notes);
  Toolkit::Application->Run();
  return 0;
}

}  // namespace Explorer
