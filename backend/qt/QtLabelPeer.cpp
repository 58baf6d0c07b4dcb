#include "QtBackend/QtLabelPeer.h"

#include "QtBackend/QtConvert.h"

namespace QtBackend {

TQtLabelPeer::TQtLabelPeer(Toolkit::TLabel& label)
    : TQtPeer(label, new QLabel(ParentWidget(label))) {
  QLabel* shown = Widget();
  // The caption is the text itself: no markup, and an ampersand is an ampersand.
  shown->setTextFormat(Qt::PlainText);
  shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
