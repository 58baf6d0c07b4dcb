// The program's built-in resources: the main form's layout and the application icon.
#include "Toolkit/Resources.h"

#include "MAINICON_xpm.h"
#include "U_Vantrelle_dfm.h"

std::string_view Toolkit::FindResource(std::string_view name) {
  if (name == "TFORM1") return U_Vantrelle_dfm;
  if (name == "MAINICON") return MAINICON_xpm;
  return {};
}
