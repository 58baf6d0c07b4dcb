// Where the renderer's bytes go: the toolkit's output file (Toolkit/OutputFile.h), which replaces
// a file only by a complete new one, or standard output. The window saves its picture through
// the same one.
#pragma once

#include "Toolkit/OutputFile.h"

namespace Render {

using Toolkit::EWriteError;
using Toolkit::SystemReason;
using Toolkit::TOutputFile;

}  // namespace Render
