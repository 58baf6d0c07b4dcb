#include "QtBackend/QtRadioGroupPeer.h"

#include <QKeyEvent>
#include <functional>

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

// Qt's own radio buttons stop at the ends of their group; these hand the arrows to the group,
// which moves round it.
class TOptionButton final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void(int)> OnArrow;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    int step = 0;
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Left:
        step = -1;
        break;
      case Qt::Key_Down:
      case Qt::Key_Right:
        step = 1;
        break;
      default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (OnArrow) OnArrow(step);
  }
};

}  // namespace

using Toolkit::TPeerChange;

TQtRadioGroupPeer::TQtRadioGroupPeer(Toolkit::TRadioGroup& group)
    : TQtPeer(group, new QGroupBox(ParentWidget(group))), FButtonGroup(new QButtonGroup(Widget())) {
  FButtonGroup->setExclusive(true);
  QObject::connect(FButtonGroup, &QButtonGroup::idClicked, Widget(),
                   [this](int id) { ItemClicked(id); });
}

void TQtRadioGroupPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Caption:
      Widget()->setTitle(ToQString(Control().Caption()));
      // The title takes part in the group box's contents rectangle, so the buttons are placed anew
      // after it changes.
      PlaceButtons();
      break;
    case TPeerChange::Items:
      MakeButtons();
      break;
    case TPeerChange::ItemIndex:
      CheckItemIndex();
      break;
    case TPeerChange::Bounds:
    case TPeerChange::Font:
      // The base class goes first, because the placing reads the geometry and font it has just
      // set.
      TQtControlPeer::ApplyChange(what);
      PlaceButtons();
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
}

void TQtRadioGroupPeer::MakeButtons() {
  // New items of a group already shown take the old ones' place in the tab order, which the
  // form's peer set when it showed the window: after the widget before them that takes the
  // focus (Qt orders none after one that takes none, such as the group's frame).
  QWidget* before = FButtons.empty() ? nullptr : FButtons.front()->previousInFocusChain();
  while (before != nullptr && before != FButtons.front() && before->focusPolicy() == Qt::NoFocus) {
    before = before->previousInFocusChain();
  }
  if (!FButtons.empty() && before == FButtons.front()) before = nullptr;
  for (QRadioButton* button : FButtons) delete button;
  FButtons.clear();
  const auto& items = Control().Items();
  for (std::size_t i = 0; i < items.Count(); ++i) {
    auto* button = new TOptionButton(ToQString(items[i]), Widget());
    button->OnArrow = [this, i](int step) { Arrow(static_cast<int>(i), step); };
    FButtonGroup->addButton(button, static_cast<int>(i));
    button->show();
    FButtons.push_back(button);
  }
  for (QRadioButton* button : FButtons) {
    if (before == nullptr) break;
    QWidget::setTabOrder(before, button);
    before = button;
  }
  PlaceButtons();
  CheckItemIndex();
}

void TQtRadioGroupPeer::PlaceButtons() {
  if (FButtons.empty()) return;
  // The group box works out the room below its title from its style and font.
  const QRect contents = Widget()->contentsRect();
  constexpr int inset = 2;
  // The right and bottom edges lie one past the last pixel, unlike QRect::right(): contents at
  // left 1 with width 100 give a room from 3 to 101.
  const Toolkit::TRect room =
      Toolkit::Rect(contents.left() + inset, contents.top(), contents.left() + contents.width(),
                    contents.top() + contents.height());
  const int count = static_cast<int>(FButtons.size());
  for (int i = 0; i < count; ++i) {
    QRadioButton* button = FButtons[static_cast<std::size_t>(i)];
    const Toolkit::TRect item =
        Toolkit::TRadioGroup::ItemBounds(room, i, count, button->sizeHint().height());
    button->setGeometry(item.Left, item.Top, item.Width(), item.Height());
  }
}

void TQtRadioGroupPeer::CheckItemIndex() {
  const int index = Control().ItemIndex();
  FShowingItemIndex = true;
  // An index outside the buttons, such as -1, means that nothing is to be checked.
  if (index >= 0 && index < static_cast<int>(FButtons.size())) {
    FButtons[static_cast<std::size_t>(index)]->setChecked(true);
  } else if (QAbstractButton* checked = FButtonGroup->checkedButton()) {
    // An exclusive group keeps its checked button; letting go of that rule for a moment
    // clears it.
    FButtonGroup->setExclusive(false);
    checked->setChecked(false);
    FButtonGroup->setExclusive(true);
  }
  FShowingItemIndex = false;
  // As on the classic desktop, Tab reaches a group at its checked button (the first one when
  // none is checked) and the arrows move from there.
  for (std::size_t i = 0; i < FButtons.size(); ++i) {
    const bool tabStop = static_cast<int>(i) == Control().TabStopIndex();
    // StrongFocus accepts Tab and clicks, ClickFocus clicks alone, so Tab stops at one button at
    // most.
    FButtons[i]->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void TQtRadioGroupPeer::ItemClicked(int index) {
  if (FShowingItemIndex) return;
  Toolkit::Application->CallHandler([this, index] { Control().SetItemIndex(index); });
}

void TQtRadioGroupPeer::Arrow(int from, int step) {
  // As on the classic desktop, the arrows move the focus and the selection together, and from
  // either end round to the other.
  const int count = static_cast<int>(FButtons.size());
  QRadioButton* next = FButtons[static_cast<std::size_t>((from + step % count + count) % count)];
  next->setFocus(Qt::OtherFocusReason);
  if (!next->isChecked()) next->click();
}

std::vector<QWidget*> TQtRadioGroupPeer::FocusWidgets() const {
  if (Widget() == nullptr) return {};
  // The form chains all buttons in item order, and their focus policies decide where Tab stops.
  return std::vector<QWidget*>(FButtons.begin(), FButtons.end());
}

void TQtRadioGroupPeer::SetFocus() {
  if (Widget() == nullptr || FButtons.empty()) return;
  const int index = Control().TabStopIndex();
  // The index is capped at the last button: with three buttons, 5 becomes 2.
  FButtons[static_cast<std::size_t>(std::min(index, static_cast<int>(FButtons.size()) - 1))]
      ->setFocus(Qt::OtherFocusReason);
}

}  // namespace QtBackend
