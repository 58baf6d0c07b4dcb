// Prints the places that the main form's layout (or with --explorer the explorer's) gives the
// form and its controls, read by the
// toolkit's own layout reader, for the scripts that click on the real program's window and take
// screenshots of its controls; so no script reads the layout file by a second reader of its own.
// One line per value, "NAME PROPERTY VALUE": Left, Top, Width and Height of the form (its
// window's outer rectangle on the screen) and of every control inside it, however deeply nested
// (inside its parent's client area), as the layout writes them, unscaled; the number of Items
// of each option group; and the form's PixelsPerInch and TextHeight, for which a script
// scales them itself.
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "Explorer/U_Explorer.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Layout.h"

namespace {

void PrintValue(const Toolkit::TComponent& component, const char* property, std::int32_t value) {
  std::printf("%s %s %d\n", component.Name().c_str(), property, static_cast<int>(value));
}

void PrintBounds(const Toolkit::TControl& control) {
  PrintValue(control, "Left", control.Left());
  PrintValue(control, "Top", control.Top());
  PrintValue(control, "Width", control.Width());
  PrintValue(control, "Height", control.Height());
  if (const auto* group = dynamic_cast<const Toolkit::TRadioGroup*>(&control))
    PrintValue(control, "Items", static_cast<std::int32_t>(group->Items().Count()));
  for (std::size_t i = 0; i < control.ControlCount(); ++i) PrintBounds(*control.Controls(i));
}

template <class F>
void PrintForm() {
  const auto form = std::make_unique<F>(nullptr);
  Toolkit::ReadFormLayout(*form, F::ClassInfo());
  PrintBounds(*form);
  PrintValue(*form, "PixelsPerInch", form->PixelsPerInch());
  PrintValue(*form, "TextHeight", form->TextHeight());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1 && std::string_view(argv[1]) == "--explorer") {
      PrintForm<TExplorerForm>();
    } else {
      PrintForm<TForm1>();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "layout-places: %s\n", error.what());
    return 1;
  }
}
