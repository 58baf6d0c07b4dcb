// The window of a form. Its Left, Top, Width and Height are the window's outer box, frame and
// title bar included: once the window system tells the frame's size, the client area is sized
// so that the whole window keeps the form's size. The client area scrolls a fixed-size content
// widget that holds the controls at their own positions, so resizing the window moves nothing
// and a window smaller than its controls shows scroll bars; when the focus moves onto a control
// outside the part that shows, the client area scrolls it into view. A close request only asks the
// form to close (for the main form, the application is then marked as ending); the window stays.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QScrollArea>

#include "QtBackend/QtControlPeer.h"
#include "Toolkit/Forms.h"

namespace QtBackend {

class TQtFormWindow;

class TQtFormPeer : public TQtPeer<Toolkit::TForm, TQtFormWindow> {
 public:
  explicit TQtFormPeer(Toolkit::TForm& form);

  QWidget* ClientWidget() const noexcept override { return FContent.data(); }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  void ChildBoundsChanged() override;

 private:
  void ShowWindow(QWidget& window);
  void SetTabOrder();
  /// Sizes the client area so that the outer box has the form's size, whenever the window
  /// system reports a frame other than the one the size was last worked out for.
  void FitFrame(QWidget& window);
  /// Puts the frame at the form's Left and Top and sizes the client area for that frame.
  void PlaceWindow(QWidget& window, const QMargins& frame);
  /// Scrolls the control that holds `focus`, if it is one of this form's, into view.
  void ScrollToFocus(QWidget* focus);

  QPointer<QWidget> FContent;
  QScrollArea* FScrollArea = nullptr;
  QMargins FFittedMargins;
};

}  // namespace QtBackend
