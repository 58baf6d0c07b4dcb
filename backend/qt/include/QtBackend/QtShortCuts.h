// The shortcut keys of a form's commands on Qt: a key pressed anywhere in the form's window is
// offered to the toolkit (Toolkit::RunShortCut) before the widget with the focus sees it, with
// the control that has the focus, so that the toolkit's rule decides whether a command runs
// (not in the memo, which keeps Ctrl+C and the like for its text). A key the toolkit uses for
// a command goes no further; any other goes on as usual.
#pragma once

#include <QKeyEvent>
#include <QWidget>

#include "Toolkit/Commands.h"
#include "Toolkit/Forms.h"

namespace QtBackend {

/// The toolkit's shortcut for a key press; none for a key that no shortcut is made of.
Toolkit::TShortCut ShortCutOf(const QKeyEvent& event) noexcept;
/// The key sequence that a menu shows for a shortcut.
QKeySequence KeySequenceOf(Toolkit::TShortCut shortCut);

/// Offers the keys pressed in `window`, the form's, to the form's commands for as long as the
/// window lives.
void InstallShortCuts(QWidget& window, const Toolkit::TForm& form);

}  // namespace QtBackend
