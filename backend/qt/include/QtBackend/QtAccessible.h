// What assistive technology (through AT-SPI on Linux) learns of a control's widget beyond what Qt
// tells by itself: the role a plain widget stands for (a window, a picture), the name and
// description the control carries, and whether it is busy. A peer gives its widget a role once,
// right after making it; the accessible texts and the busy state follow the control's
// Accessibility change, each change of busy state announced as such.
#pragma once

#include <QAccessible>
#include <QWidget>

#include "Toolkit/Controls.h"

namespace QtBackend {

/// Makes assistive technology see `widget` in the given role (Qt's own for its widget classes
/// otherwise); to be called before anything asks for the widget's accessible interface.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

/// Puts the control's accessible name (when it has one), description and busy state on the
/// widget, telling assistive technology of a changed busy state.
void ApplyAccessibleTexts(QWidget& widget, const Toolkit::TControl& control);

}  // namespace QtBackend
