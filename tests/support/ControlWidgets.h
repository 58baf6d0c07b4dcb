// The Qt widgets behind the toolkit's controls, for tests that click and type on them through Qt
// as a person would, and the spots on them where a person's click surely lands.
#pragma once

#include <QRadioButton>
#include <QWidget>
#include <string>
#include <vector>

#include "QtBackend/QtWidgetSet.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Forms.h"

namespace WindowTest {

/// The running application's Qt widget set; throws std::bad_cast under another backend.
QtBackend::TQtWidgetSet& QtWidgetSet();

/// The widget that shows a control (a form's window for a form), or nullptr when it has none.
QWidget* WidgetOf(const Toolkit::TControl* control);
/// The widget that shows the control, of class W; throws std::runtime_error, naming the
/// control, when it has no widget or one of another class.
template <class W>
W& WidgetAs(const Toolkit::TControl* control);

/// The widget that a form's controls are placed on, inside its window's scroll area.
QWidget& ClientWidgetOf(const Toolkit::TForm* form);

/// The option buttons of a group, in item order; throws when the group has no option peer.
const std::vector<QRadioButton*>& RadioButtons(const Toolkit::TRadioGroup* group);
QRadioButton* RadioButton(const Toolkit::TRadioGroup* group, int index);

/// A point inside the round indicator of an option button, where a click surely selects it;
/// each fraction (0 to 1) picks the spot across the indicator.
QPoint IndicatorPoint(const QRadioButton& button, double fractionX, double fractionY);

/// Empty when the group's ItemIndex is in range, exactly one of its option buttons is checked
/// and that button is the one at ItemIndex; otherwise what is wrong.
std::string GroupDisagreement(const Toolkit::TRadioGroup& group);
/// Empty when the memo's Lines are what its text box shows; otherwise what differs.
std::string MemoDisagreement(const Toolkit::TMemo& memo);

// ---- implementation ----

[[noreturn]] void ThrowNoWidget(const Toolkit::TControl* control, const char* what);

template <class W>
W& WidgetAs(const Toolkit::TControl* control) {
  QWidget* widget = WidgetOf(control);
  if (widget == nullptr) ThrowNoWidget(control, "has no Qt widget");
  W* typed = qobject_cast<W*>(widget);
  if (typed == nullptr) ThrowNoWidget(control, "has a widget of another class");
  return *typed;
}

}  // namespace WindowTest
