/*
 * Ties one toolkit control to one Qt widget: a notice names only which property changed, and the
 * new value is then read from the control and written to the widget. Derived peers override
 * ApplyChange and pass on the changes they do not handle themselves. Peers find one another
 * through the toolkit's parent links, which also give a new widget its Qt parent.
 */
#include "QtBackend/QtControlPeer.h"

#include "QtBackend/QtAccessible.h"
#include "QtBackend/QtConvert.h"
#include "QtBackend/QtFonts.h"

namespace QtBackend {

using Toolkit::TPeerChange;

TQtControlPeer::TQtControlPeer(Toolkit::TControl& control, QWidget* widget)
    : FControl(control), FWidget(widget) {
  // The toolkit has no hidden controls: a child shows whenever its window does.
  if (widget->parentWidget() != nullptr) widget->show();
}

TQtControlPeer::~TQtControlPeer() {
  // The pointer is null when Qt has already destroyed the widget with its parent, and the delete
  // then does nothing.
  delete FWidget.data();
}

void TQtControlPeer::Changed(TPeerChange what) {
  if (FWidget) ApplyChange(what);
}

void TQtControlPeer::ApplyChange(TPeerChange what) {
  QWidget* widget = FWidget.data();
  if (widget == nullptr) return;
  switch (what) {
    case TPeerChange::Bounds:
      widget->setGeometry(FControl.Left(), FControl.Top(), FControl.Width(), FControl.Height());
      // The form's peer sizes its scrolled content by its children, so the parent hears of each
      // new geometry.
      if (TQtControlPeer* parent = Of(FControl.Parent())) parent->ChildBoundsChanged();
      break;
    case TPeerChange::Font:
      widget->setFont(ToQFont(FControl.Font()));
      ApplyTextColor(*widget);
      break;
    case TPeerChange::Color:
      if (const QPalette::ColorRole role = BackgroundRole(); role != QPalette::NoRole) {
        QPalette palette = widget->palette();
        palette.setColor(role, ToQColor(FControl.Color()));
        widget->setPalette(palette);
        // Whether the text reads depends on what it is drawn on.
        ApplyTextColor(*widget);
      }
      break;
    case TPeerChange::Accessibility:
      ApplyAccessibleTexts(*widget, FControl);
      break;
    default:
      break;
  }
}

void TQtControlPeer::ApplyTextColor(QWidget& widget) const {
  const QColor textColor = ToQColor(FControl.TextColor());
  QPalette palette = widget.palette();
  // Different widgets draw their text with different roles, so all three get the same colour.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, textColor);
  }
  widget.setPalette(palette);
}

void TQtControlPeer::SetFocus() {
  const auto widgets = FocusWidgets();
  if (!widgets.empty() && widgets.front() != nullptr)
    widgets.front()->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> TQtControlPeer::FocusWidgets() const {
  QWidget* widget = FWidget.data();
  if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus) return {widget};
  return {};
}

TQtControlPeer* TQtControlPeer::Of(const Toolkit::TControl* control) noexcept {
  // Null comes back for no control, for no peer and for a peer of another kind.
  return control != nullptr ? dynamic_cast<TQtControlPeer*>(control->Peer()) : nullptr;
}

QWidget* TQtControlPeer::ParentWidget(const Toolkit::TControl& control) noexcept {
  const TQtControlPeer* parent = Of(control.Parent());
  // Without a parent peer the new widget becomes a top-level window, which the constructor leaves
  // hidden.
  return parent != nullptr ? parent->ClientWidget() : nullptr;
}

}  // namespace QtBackend
