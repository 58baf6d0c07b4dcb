#include "QtBackend/QtButtonPeer.h"

#include <QKeyEvent>
#include <QPushButton>

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

// Qt's push buttons answer Enter only in dialogs; a focused button of a form answers it too.
class TPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

}  // namespace

TQtButtonPeer::TQtButtonPeer(Toolkit::TButton& button)
    : TQtPeer(button, new TPushButton(ParentWidget(button))) {
  // As on the classic desktop, the button that has the focus looks like the default button,
  // so a person sees what Enter will press; outside a dialog that is all this does.
  Widget()->setAutoDefault(true);
  QObject::connect(Widget(), &QPushButton::clicked, Widget(), [&button] {
    Toolkit::Application->CallHandler([&button] { button.Click(); }, Toolkit::THandlerKind::Press);
  });
}

void TQtButtonPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Caption) {
    Widget()->setText(ToQString(Control().Caption()));
  } else {
    TQtControlPeer::ApplyChange(what);
  }
}

}  // namespace QtBackend
