#include "QtBackend/QtAccessible.h"

#include <QAccessibleWidget>
#include <QVariant>

#include "QtBackend/QtConvert.h"

namespace QtBackend {

namespace {

// The widget properties that hold what Qt's own accessible interface of a plain widget lacks.
constexpr const char* RoleProperty = "vantrelleAccessibleRole";
constexpr const char* BusyProperty = "vantrelleAccessibleBusy";

// A plain widget in the role it was given, busy while its property says so.
class TRoleWidget : public QAccessibleWidget {
 public:
  TRoleWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.busy = widget()->property(BusyProperty).toBool();
    return state;
  }
};

QAccessibleInterface* RoleWidgetFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(RoleProperty);
  if (!role.isValid()) return nullptr;
  return new TRoleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
  // Qt asks its factories in the order they were installed, and only for an object it has no
  // interface for yet, so one factory for every such widget is installed once.
  static const bool installed = [] {
    QAccessible::installFactory(RoleWidgetFactory);
    return true;
  }();
  static_cast<void>(installed);
  widget.setProperty(RoleProperty, static_cast<int>(role));
}

void ApplyAccessibleTexts(QWidget& widget, const Toolkit::TControl& control) {
  // Qt tells assistive technology of a changed name or description by itself.
  if (!control.AccessibleName().empty())
    widget.setAccessibleName(ToQString(control.AccessibleName()));
  if (widget.accessibleDescription() != ToQString(control.AccessibleDescription())) {
    widget.setAccessibleDescription(ToQString(control.AccessibleDescription()));
  }
  if (widget.property(BusyProperty).toBool() != control.Busy()) {
    widget.setProperty(BusyProperty, control.Busy());
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace QtBackend
