/*
 * Leads from a toolkit control to the Qt widget that shows it, by way of the control's backend
 * peer, and builds click points and consistency checks on that. WidgetOf answers null when there
 * is nothing to find, while the other lookups report through ThrowNoWidget, so their callers get a
 * usable reference or an exception. The checks compare the toolkit's state with the widgets' and
 * return an empty string when they match.
 */
#include "ControlWidgets.h"

#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "QtBackend/QtControlPeer.h"
#include "QtBackend/QtRadioGroupPeer.h"
#include "Toolkit/Forms.h"

namespace WindowTest {

QtBackend::TQtWidgetSet& QtWidgetSet() {
  return dynamic_cast<QtBackend::TQtWidgetSet&>(Toolkit::Application->WidgetSet());
}

QWidget* WidgetOf(const Toolkit::TControl* control) {
  const auto* peer = QtBackend::TQtControlPeer::Of(control);
  return peer != nullptr ? peer->Widget() : nullptr;
}

void ThrowNoWidget(const Toolkit::TControl* control, const char* what) {
  // Accepts a null control, since a failed lookup may have started from one; the message then says
  // "a null control" in place of the name.
  throw std::runtime_error((control != nullptr ? control->Name() : std::string("a null control")) +
                           " " + what);
}

QWidget& ClientWidgetOf(const Toolkit::TForm* form) {
  const auto* peer = QtBackend::TQtControlPeer::Of(form);
  if (peer == nullptr || peer->ClientWidget() == nullptr) ThrowNoWidget(form, "has no client area");
  return *peer->ClientWidget();
}

const std::vector<QRadioButton*>& RadioButtons(const Toolkit::TRadioGroup* group) {
  // The cast turns a missing peer and a peer of another kind alike into null, so the one check
  // below covers both.
  const auto* peer =
      dynamic_cast<const QtBackend::TQtRadioGroupPeer*>(QtBackend::TQtControlPeer::Of(group));
  if (peer == nullptr) ThrowNoWidget(group, "has no option group peer");
  return peer->Buttons();
}

QRadioButton* RadioButton(const Toolkit::TRadioGroup* group, int index) {
  // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it just as
  // for one past the end.
  return RadioButtons(group).at(static_cast<std::size_t>(index));
}

QPoint IndicatorPoint(const QRadioButton& button, double fractionX, double fractionY) {
  QStyleOptionButton option;
  option.initFrom(&button);
  // initFrom copies the widget's general state but not its label, so the text is set separately.
  option.text = button.text();
  const QRect indicator =
      button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
  // Keep a pixel away from the indicator's edge, where a round hit test may say no.
  const QRect inner = indicator.adjusted(1, 1, -1, -1);
  return {inner.left() + static_cast<int>(fractionX * (inner.width() - 1)),
          inner.top() + static_cast<int>(fractionY * (inner.height() - 1))};
}

namespace {

std::string Describe(const Toolkit::TRadioGroup& group) {
  return group.Name() + " (ItemIndex " + std::to_string(group.ItemIndex()) + ")";
}

}  // namespace

std::string GroupDisagreement(const Toolkit::TRadioGroup& group) {
  const std::vector<QRadioButton*>& buttons = RadioButtons(&group);
  const auto count = static_cast<std::int32_t>(group.Items().Count());
  if (group.ItemIndex() < 0 || group.ItemIndex() >= count) {
    return Describe(group) + ": no item of " + std::to_string(count) + " is selected";
  }
  if (static_cast<std::int32_t>(buttons.size()) != count) {
    return Describe(group) + ": " + std::to_string(buttons.size()) + " option buttons for " +
           std::to_string(count) + " items";
  }
  const auto checked = std::count_if(buttons.begin(), buttons.end(),
                                     [](const QRadioButton* b) { return b->isChecked(); });
  if (checked != 1) return Describe(group) + ": " + std::to_string(checked) + " buttons checked";
  // One checked button is not enough: with ItemIndex 2 and only button 1 checked, the count above
  // passes and this line reports the mismatch.
  if (!buttons[static_cast<std::size_t>(group.ItemIndex())]->isChecked()) {
    return Describe(group) + ": another button is checked";
  }
  return {};
}

std::string MemoDisagreement(const Toolkit::TMemo& memo) {
  QStringList lines;
  for (const std::string& line : memo.Lines().Lines()) lines.append(QString::fromStdString(line));
  const QString expected = lines.join(QLatin1Char('\n'));
  // A memo without a plain text edit throws here instead of being reported as a disagreement.
  const QString shown = WidgetAs<QPlainTextEdit>(&memo).toPlainText();
  if (expected == shown) return {};
  return memo.Name() + " holds " + std::to_string(memo.Lines().Count()) + " lines (" +
         std::to_string(expected.size()) + " characters) but its text box shows " +
         std::to_string(shown.size()) + " characters";
}

}  // namespace WindowTest
