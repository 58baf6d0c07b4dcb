// How the program opens the explorer: from the main window's picture menu ("Explore…", with the
// main window's turn and style), and as a program of its own, `Vantrelle --explore`, with the
// renderer's options on its command line or, on the page, the state in the page's address.
#pragma once

#include <string>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Render/RenderOptions.h"

namespace Explorer {

/// The option that starts the explorer in place of the main window, as the first argument.
inline constexpr std::string_view ExploreOption = "--explore";

/// Adds "Explore…" at the end of the main form's picture menu, offered where the platform shows
/// a second window (the page links its explorer instead).
void AddExploreCommand(TForm1& form);

/// Makes the explorer form the first time, shows it and draws the options in it, with the
/// notes in the form.
void OpenExplorer(const Render::TRenderOptions& options,
                  const std::vector<std::string>& notes = {});

/// Runs the explorer as the program's main form for the arguments after --explore, or, on the
/// page, for the address's query; the program's exit status: 0, or 2 after the usage error on
/// standard error for arguments it cannot take.
int RunExplorer(const std::vector<std::string>& arguments);

}  // namespace Explorer
