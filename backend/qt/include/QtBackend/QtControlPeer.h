// The Qt side of one toolkit control: a peer owns the widget that shows the control, keeps it
// in step with the control's properties (bounds in pixels relative to the parent's client
// area, font, colour) and is freed before its parent's peer, taking its widget with it. Each
// control class has its own peer class, derived from TQtPeer, for what only it shows; the
// widget set's table says which (QtWidgetSet.cpp).
#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "Toolkit/Controls.h"

namespace QtBackend {

class TQtControlPeer : public Toolkit::TControlPeer {
 public:
  ~TQtControlPeer() override;
  TQtControlPeer(const TQtControlPeer&) = delete;
  TQtControlPeer& operator=(const TQtControlPeer&) = delete;

  void Changed(Toolkit::TPeerChange what) override;
  void SetFocus() override;

  Toolkit::TControl& Control() const noexcept { return FControl; }
  /// The widget that shows the control (for a form, its window), or nullptr once Qt freed it.
  QWidget* Widget() const noexcept { return FWidget.data(); }
  /// The widget that the control's children are placed on.
  virtual QWidget* ClientWidget() const noexcept { return Widget(); }
  /// The widgets that take the keyboard focus for the control, in their own tab order.
  virtual std::vector<QWidget*> FocusWidgets() const;

  /// The Qt peer of a control, or nullptr when it has none (or one of another backend).
  static TQtControlPeer* Of(const Toolkit::TControl* control) noexcept;
  /// The widget a new child of the control's parent goes on, or nullptr for a window.
  static QWidget* ParentWidget(const Toolkit::TControl& control) noexcept;

 protected:
  /// Takes ownership of the widget, which the caller made as a child of ParentWidget(control)
  /// (or as a window for a control without a parent).
  TQtControlPeer(Toolkit::TControl& control, QWidget* widget);

  /// Puts one changed property of the control on the widget, which still exists; the base
  /// handles bounds, font and colour.
  virtual void ApplyChange(Toolkit::TPeerChange what);
  /// The palette role that the control's colour paints, or NoRole when the colour shows nowhere.
  virtual QPalette::ColorRole BackgroundRole() const noexcept { return QPalette::Window; }
  /// Tells a parent that the bounds of one of its children changed.
  virtual void ChildBoundsChanged() {}

 private:
  /// The font's colour as the text's, made readable on the control's own colour.
  void ApplyTextColor(QWidget& widget) const;

  Toolkit::TControl& FControl;
  QPointer<QWidget> FWidget;
};

/// The base of the peer of control class C shown by a widget of class W: the control and the
/// widget as what they are.
template <class C, class W>
class TQtPeer : public TQtControlPeer {
 public:
  C& Control() const noexcept { return static_cast<C&>(TQtControlPeer::Control()); }
  W* Widget() const noexcept { return static_cast<W*>(TQtControlPeer::Widget()); }

 protected:
  TQtPeer(C& control, W* widget) : TQtControlPeer(control, widget) {}
};

}  // namespace QtBackend
