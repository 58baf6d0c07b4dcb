#include "QtBackend/QtMemoPeer.h"

#include <QPlainTextEdit>

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

QString JoinLines(const Toolkit::TStrings& lines) {
  QStringList list;
  for (const std::string& line : lines.Lines()) list.append(ToQString(line));
  return list.join(QLatin1Char('\n'));
}

}  // namespace

TQtMemoPeer::TQtMemoPeer(Toolkit::TMemo& memo)
    : TQtPeer(memo, new QPlainTextEdit(ParentWidget(memo))) {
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
  const QString text = JoinLines(Control().Lines());
  if (Widget()->toPlainText() == text) return;
  FShowingLines = true;
  Widget()->setPlainText(text);
  FShowingLines = false;
}

void TQtMemoPeer::TextEdited() {
  if (FShowingLines) return;
  const QStringList list = Widget()->toPlainText().split(QLatin1Char('\n'));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(list.size()));
  for (const QString& line : list) lines.push_back(FromQString(line));
  Toolkit::TStrings strings;
  strings.Assign(std::move(lines));
  // The memo tells its peer about the new lines, which are the ones shown already.
  Toolkit::Application->CallHandler([this, &strings] { Control().SetLines(strings); });
}

}  // namespace QtBackend
