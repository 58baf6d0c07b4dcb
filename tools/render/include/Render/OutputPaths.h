// Whether two of a command line's outputs are one file. Names alone cannot tell: a symbolic
// link, a hard link or a `..` gives one file many names, and the output written second would
// replace the first. Files that exist are the same when they have the same device and inode;
// a file still to be made is known by the name it will get, with every link (a dangling one
// too) and `..` resolved, as the output file follows them when it writes.
#pragma once

#include <optional>
#include <string>

#include "Render/RenderOptions.h"

namespace Render {

/// The one line that says which two outputs of the options (the picture, standard output
/// included, the report and the animation) are the same file, or nothing when none are.
std::optional<std::string> SameFileOutputs(const TRenderOptions& options);

}  // namespace Render
