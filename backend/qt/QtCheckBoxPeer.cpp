/*
 * Ties a toolkit check box to a QCheckBox both ways: a click goes to the control through the
 * application's CallHandler, and ApplyChange shows the control's caption and state in the widget.
 */
#include "QtBackend/QtCheckBoxPeer.h"

#include "QtBackend/QtConvert.h"
#include "Toolkit/Forms.h"

namespace QtBackend {

TQtCheckBoxPeer::TQtCheckBoxPeer(Toolkit::TCheckBox& box)
    : TQtPeer(box, new QCheckBox(ParentWidget(box))) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  Widget()->setAutoFillBackground(true);
  // Only the user's clicks come this way; the program's own changes do not.
  QObject::connect(Widget(), &QCheckBox::clicked, Widget(), [&box](bool checked) {
    // Qt has toggled the box before it emits clicked, so checked is already the new state.
    Toolkit::Application->CallHandler([&box, checked] { box.SetChecked(checked); });
  });
}

void TQtCheckBoxPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Caption:
      Widget()->setText(ToQString(Control().Caption()));
      break;
    case Toolkit::TPeerChange::Checked:
      // setChecked emits toggled but never clicked, so this cannot loop back into SetChecked.
      Widget()->setChecked(Control().Checked());
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace QtBackend
