#include "QtBackend/QtLabelPeer.h"

#include "QtBackend/QtConvert.h"

namespace QtBackend {

TQtLabelPeer::TQtLabelPeer(Toolkit::TLabel& label)
    : TQtPeer(label, new QLabel(ParentWidget(label))) {
  QLabel* shown = Widget();
  // The caption is the text itself: no markup, and an ampersand is an ampersand.
  shown->setTextFormat(Qt::PlainText);
  shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A caption longer than the label's width goes on in the next line, as the system's static
  // text and the page's span break theirs.
  shown->setWordWrap(true);
  shown->setFocusPolicy(Qt::NoFocus);
  // The label's own colour shows, as the toolkit's controls show theirs.
  shown->setAutoFillBackground(true);
}

void TQtLabelPeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Caption) {
    Widget()->setText(ToQString(Control().Caption()));
  } else {
    TQtControlPeer::ApplyChange(what);
  }
}

}  // namespace QtBackend
