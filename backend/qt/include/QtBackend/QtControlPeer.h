// The Qt side of one toolkit control: a peer owns the widget that shows the control, keeps it
// in step with the control's properties (bounds in pixels relative to the parent's client
// area, font, colour) and is freed before its parent's peer, taking its widget with it. Each
// control class has its own peer class for what only it shows; a control of a class the
// backend does not know gets a plain widget.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "Toolkit/Controls.h"

namespace QtBackend {

class TQtControlPeer : public Toolkit::TControlPeer {
 public:
  /// Takes ownership of the widget, which the caller made as a child of ParentWidget(control)
  /// (or as a window for a control without a parent).
  TQtControlPeer(Toolkit::TControl& control, QWidget* widget);
  ~TQtControlPeer() override;
  TQtControlPeer(const TQtControlPeer&) = delete;
  TQtControlPeer& operator=(const TQtControlPeer&) = delete;

  void Changed(Toolkit::TPeerChange what) override;
  void SetFocus() override;

  Toolkit::TControl& Control() const noexcept { return FControl; }
  /// The widget that shows the control; for a form, its window.
  QWidget* Widget() const noexcept { return FWidget; }
  /// The widget that the control's children are placed on.
  virtual QWidget* ClientWidget() const noexcept { return FWidget; }
  /// The widgets that take the keyboard focus for the control, in their own tab order.
  virtual std::vector<QWidget*> FocusWidgets() const;

  /// Shows every property of the control; the widget set calls it once the peer is made.
  void ShowAll();

  /// The Qt peer of a control, or nullptr when it has none (or one of another backend).
  static TQtControlPeer* Of(const Toolkit::TControl* control) noexcept;
  /// The widget a new child of the control's parent goes on, or nullptr for a window.
  static QWidget* ParentWidget(const Toolkit::TControl& control) noexcept;

 protected:
  /// Shows one changed property; the base handles bounds, font and colour.
  virtual void Show(Toolkit::TPeerChange what);
  /// The palette role that the control's colour paints, or NoRole when the colour shows nowhere.
  virtual QPalette::ColorRole BackgroundRole() const noexcept { return QPalette::Window; }
  /// Tells a parent that the bounds of one of its children changed.
  virtual void ChildBoundsChanged() {}

 private:
  Toolkit::TControl& FControl;
  QPointer<QWidget> FWidget;
};

}  // namespace QtBackend
