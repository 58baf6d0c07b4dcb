// Where a window smaller than its controls scrolls when the keyboard's focus moves onto a
// control outside its visible part, so that nobody types into a control they cannot see. The
// rule is the toolkit's; each backend only moves its scroll bars to the position it gives.
#pragma once

#include "Toolkit/Types.h"

namespace Toolkit {

/// The top left corner that the visible part `visible` of a scrolled client area moves to so
/// that it shows `control` (both in the client area's coordinates, the controls' own): the
/// least scrolling that shows the whole control where it fits, and else its top or left edge.
/// Along an axis on which the visible part already shows all of the control, or as much of it
/// as fits, the visible part stays.
TPoint ScrollInView(const TRect& visible, const TRect& control) noexcept;

}  // namespace Toolkit
