// The toolkit's fonts as Qt fonts. A TFont's Height is in pixels (negative: the characters
// without the space above them, Qt's pixel size; positive: the whole cell). A face the machine
// lacks is replaced by a stand-in chosen so that the layout's texts fit the room the layout
// gives them; the line height is measured the way the layout's TextHeight counts it.
#pragma once

#include <QFont>
#include <cstdint>

#include "Toolkit/Controls.h"

namespace QtBackend {

/// The Qt font that shows text in the given toolkit font, stand-in face included.
QFont ToQFont(const Toolkit::TFont& font);

/// The height of a line of text in the font: its ascent and its descent, each rounded up to
/// whole pixels.
std::int32_t LineHeight(const Toolkit::TFont& font);

}  // namespace QtBackend
