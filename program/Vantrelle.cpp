// Start-up: the application object, the one main form from its layout, and the message loop
// until that form is closed; or, with --explore first on the command line, the explorer as the
// program's own form.
#include <string>
#include <vector>

#include "Explorer/ExplorerStart.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Forms.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!arguments.empty() && arguments.front() == Explorer::ExploreOption) {
    return Explorer::RunExplorer({arguments.begin() + 1, arguments.end()});
  }
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  Explorer::AddExploreCommand(*Form1);
  Toolkit::Application->Run();
  return 0;
}
