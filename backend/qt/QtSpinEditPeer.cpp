#include "QtBackend/QtSpinEditPeer.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

// A QSpinBox whose steps and typed text follow the number edit's rules.
class TNumberBox final : public QSpinBox {
 public:
  TNumberBox(Toolkit::TSpinEdit& edit, QWidget* parent) : QSpinBox(parent), FEdit(edit) {}

  void stepBy(int steps) override {
    Toolkit::TSpinEdit& edit = FEdit;
    std::string typed = FromQString(text());
    // A step goes from what the box shows, as the platform's own would: a typed number is
    // committed first, then stepped from, worked out when the handler runs.
    Toolkit::Application->CallHandler([&edit, typed = std::move(typed), steps] {
      edit.CommitText(typed);
      edit.SetValue(edit.StepValue(steps));
    });
    selectAll();
  }

  // Puts the value's own text back where the user typed another while the value stayed.
  void ShowText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
  }

 protected:
  // Enter and the focus leaving commit the text as typed, before the box would interpret it in
  // its own way.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Commit();
    QSpinBox::keyPressEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Commit();
    QSpinBox::focusOutEvent(event);
  }
  // Any text may be typed; what is no number is shown as the value again when it is committed.
  QValidator::State validate(QString& text, int& /*position*/) const override {
    return FEdit.ValueFromText(FromQString(text)) ? QValidator::Acceptable
                                                  : QValidator::Intermediate;
  }
  int valueFromText(const QString& text) const override {
    return FEdit.ValueFromText(FromQString(text)).value_or(FEdit.Value());
  }
  QString textFromValue(int value) const override { return QString::number(value); }
  // The box may always step: at an end, the rule holds the value there.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  void Commit() {
    Toolkit::TSpinEdit& edit = FEdit;
    std::string typed = FromQString(text());
    Toolkit::Application->CallHandler(
        [&edit, typed = std::move(typed)] { edit.CommitText(typed); });
  }

  Toolkit::TSpinEdit& FEdit;
};

}  // namespace

TQtSpinEditPeer::TQtSpinEditPeer(Toolkit::TSpinEdit& edit)
    : TQtPeer(edit, new TNumberBox(edit, ParentWidget(edit))) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  Widget()->setKeyboardTracking(false);
  Widget()->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void TQtSpinEditPeer::ShowValue() {
  Toolkit::TSpinEdit& edit = Control();
  const QSignalBlocker quiet(Widget());
  Widget()->setValue(edit.Value());
  static_cast<TNumberBox*>(Widget())->ShowText(ToQString(edit.ValueText()));
}

void TQtSpinEditPeer::ApplyChange(Toolkit::TPeerChange what) {
  Toolkit::TSpinEdit& edit = Control();
  switch (what) {
    case Toolkit::TPeerChange::Range: {
      const QSignalBlocker quiet(Widget());
      Widget()->setRange(edit.MinValue(), edit.MaxValue());
      Widget()->setSingleStep(edit.Increment());
      ShowValue();
      break;
    }
    case Toolkit::TPeerChange::Position:
      ShowValue();
      break;
    case Toolkit::TPeerChange::Caption:
      // A number edit shows its value, not a caption.
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace QtBackend
