#include "QtBackend/QtShortCuts.h"

#include <QApplication>
#include <QKeySequence>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

namespace {

// The control of `form` whose widget holds the focus widget, the innermost one; nullptr for
// none.
const Toolkit::TControl* FocusedControl(const Toolkit::TControl& parent, const QWidget* focus) {
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    const Toolkit::TControl* child = parent.Controls(i);
    const TQtControlPeer* peer = TQtControlPeer::Of(child);
    const QWidget* widget = peer != nullptr ? peer->Widget() : nullptr;
    if (widget != nullptr && (widget == focus || widget->isAncestorOf(focus))) {
      const Toolkit::TControl* inner = FocusedControl(*child, focus);
      return inner != nullptr ? inner : child;
    }
  }
  return nullptr;
}

// Sees every key press of the application, before its widget does, and takes those of its
// window that run one of the form's commands.
class TShortCutFilter : public QObject {
 public:
  TShortCutFilter(QWidget& window, const Toolkit::TForm& form)
      : QObject(&window), FWindow(window), FForm(form) {
    qApp->installEventFilter(this);
  }
  ~TShortCutFilter() override { qApp->removeEventFilter(this); }
  TShortCutFilter(const TShortCutFilter&) = delete;
  TShortCutFilter& operator=(const TShortCutFilter&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // A key that goes to a menu or a dialog above the window is theirs.
    if (static_cast<QWidget*>(watched)->window() != &FWindow) return false;
    const Toolkit::TShortCut key = ShortCutOf(*static_cast<QKeyEvent*>(event));
    if (!key) return false;
    return Toolkit::RunShortCut(FForm, FocusedControl(FForm, QApplication::focusWidget()), key);
  }

 private:
  QWidget& FWindow;
  const Toolkit::TForm& FForm;
};

}  // namespace

Toolkit::TShortCut ShortCutOf(const QKeyEvent& event) noexcept {
  const int key = event.key();
  const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if ((!letter && !digit) || (modifiers & Qt::MetaModifier) != 0) return {};
  Toolkit::TShortCutModifiers held = 0;
  const auto hold = [&held](Toolkit::TShortCutModifier modifier) {
    held |= static_cast<Toolkit::TShortCutModifiers>(modifier);
  };
  if (modifiers & Qt::ControlModifier) hold(Toolkit::TShortCutModifier::Ctrl);
  if (modifiers & Qt::ShiftModifier) hold(Toolkit::TShortCutModifier::Shift);
  if (modifiers & Qt::AltModifier) hold(Toolkit::TShortCutModifier::Alt);
  return Toolkit::TShortCut{held, static_cast<char>(key)};
}

QKeySequence KeySequenceOf(Toolkit::TShortCut shortCut) {
  return QKeySequence(QString::fromStdString(shortCut.Text()), QKeySequence::PortableText);
}

void InstallShortCuts(QWidget& window, const Toolkit::TForm& form) {
  new TShortCutFilter(window, form);
}

}  // namespace QtBackend
