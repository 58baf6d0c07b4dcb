#include "QtBackend/QtMemoPeer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

// Qt's plain text breaks its lines with a line feed alone.
constexpr std::string_view LineBreak = "\n";

// A menu is a window of its own and would take the desktop's font; the memo's menu is part of
// the form and speaks in the form's font, as the memo does.
class TMemoEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    // As the edit's own handler does: the menu goes once it is closed.
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    menu->popup(event->globalPos());
  }
};

}  // namespace

TQtMemoPeer::TQtMemoPeer(Toolkit::TMemo& memo) : TQtPeer(memo, new TMemoEdit(ParentWidget(memo))) {
  QPlainTextEdit* edit = Widget();
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setTabChangesFocus(true);
  // A thin margin leaves the text the room the layout meant it to have.
  edit->document()->setDocumentMargin(3);
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { TextEdited(); });
}

void TQtMemoPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what != Toolkit::TPeerChange::Lines) {
    TQtControlPeer::ApplyChange(what);
    return;
  }
  const QString text = ToQString(Toolkit::JoinLines(Control().Lines(), LineBreak));
  if (Widget()->toPlainText() == text) return;
  FShowingLines = true;
  Widget()->setPlainText(text);
  FShowingLines = false;
}

void TQtMemoPeer::TextEdited() {
  if (FShowingLines) return;
  Toolkit::TStrings strings = Toolkit::SplitLines(FromQString(Widget()->toPlainText()), LineBreak);
  // The memo tells its peer about the new lines, which are the ones shown already.
  Toolkit::Application->CallHandler(
      [this, strings = std::move(strings)] { Control().SetLines(strings); });
}

}  // namespace QtBackend
