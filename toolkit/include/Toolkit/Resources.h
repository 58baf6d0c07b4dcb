// Resources built into the program, looked up by name as the platform does: the layout of each
// form (by its class's resource name, such as "TFORM1") and the application's icon
// ("MAINICON", an XPM image). The program defines FindResource; the toolkit only asks.
#pragma once

#include <string_view>

namespace Toolkit {

/// The bytes of the named resource, or an empty view when the program has none of that name.
std::string_view FindResource(std::string_view name);

}  // namespace Toolkit
