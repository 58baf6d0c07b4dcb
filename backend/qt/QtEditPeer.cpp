#include "QtBackend/QtEditPeer.h"

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {

TQtEditPeer::TQtEditPeer(Toolkit::TEdit& edit) : TQtPeer(edit, new QLineEdit(ParentWidget(edit))) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  // The user's edits only, not the text the program sets.
  QObject::connect(Widget(), &QLineEdit::textEdited, Widget(), [&edit](const QString& text) {
    std::string line = FromQString(text);
    Toolkit::Application->CallHandler([&edit, line = std::move(line)] { edit.SetText(line); });
  });
}

void TQtEditPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Text:
      if (const QString text = ToQString(Control().Text()); Widget()->text() != text)
        Widget()->setText(text);
      break;
    case Toolkit::TPeerChange::Caption:
      // An edit's caption is not shown; its text is.
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace QtBackend
