#include "QtBackend/QtFormPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "QtBackend/QtConvert.h"

namespace QtBackend {

using Toolkit::TPeerChange;

// The top-level window: it hands close requests and frame changes to its peer.
class TQtFormWindow : public QWidget {
 public:
  std::function<void()> OnCloseRequest;
  std::function<void()> OnFrameMayHaveChanged;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (OnCloseRequest) OnCloseRequest();
  }

  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        // The frame's size is known only once the window manager has put a frame round the
        // window, which it tells with one of these.
        if (OnFrameMayHaveChanged) OnFrameMayHaveChanged();
        break;
      default:
        break;
    }
    return handled;
  }
};

TQtFormPeer::TQtFormPeer(Toolkit::TForm& form) : TQtFormPeer(form, new TQtFormWindow) {}

TQtFormPeer::TQtFormPeer(Toolkit::TForm& form, TQtFormWindow* window)
    : TQtControlPeer(form, window),
      FForm(form),
      FWindow(window),
      FScrollArea(new QScrollArea),
      FContent(new QWidget) {
  window->setWindowIcon(QApplication::windowIcon());
  window->OnCloseRequest = [this] { Toolkit::Application->CallHandler([this] { FForm.Close(); }); };
  window->OnFrameMayHaveChanged = [this] { FitFrame(); };

  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FScrollArea);
  FScrollArea->setFrameShape(QFrame::NoFrame);
  FScrollArea->setFocusPolicy(Qt::NoFocus);
  FScrollArea->setWidgetResizable(false);
  FScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FScrollArea->setBackgroundRole(QPalette::Window);
  FScrollArea->viewport()->setBackgroundRole(QPalette::Window);
  FScrollArea->viewport()->setAutoFillBackground(true);
  QWidget* content = FContent.data();
  content->setBackgroundRole(QPalette::Window);
  content->setAutoFillBackground(true);
  content->resize(0, 0);
  FScrollArea->setWidget(content);
}

void TQtFormPeer::Show(TPeerChange what) {
  QWidget& window = *FWindow;
  switch (what) {
    case TPeerChange::Bounds:
      PlaceWindow(window.windowHandle() != nullptr ? window.windowHandle()->frameMargins()
                                                   : QMargins());
      break;
    case TPeerChange::Caption:
      window.setWindowTitle(ToQString(FForm.Caption()));
      break;
    case TPeerChange::Visible:
      ShowWindow();
      break;
    default:
      TQtControlPeer::Show(what);
      break;
  }
}

void TQtFormPeer::ShowWindow() {
  QWidget& window = *FWindow;
  if (window.isVisible()) return;
  SetTabOrder();
  switch (Toolkit::Application->WidgetSet().StartupShowState()) {
    case Toolkit::TWidgetSet::TShowState::Maximized:
      window.showMaximized();
      break;
    case Toolkit::TWidgetSet::TShowState::MinimizedNoActivate:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();
      break;
    case Toolkit::TWidgetSet::TShowState::Normal:
      window.show();
      break;
  }
  FitFrame();
}

void TQtFormPeer::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const Toolkit::TControl* control : FForm.TabOrderList()) {
    const TQtControlPeer* peer = Of(control);
    if (peer == nullptr) continue;
    for (QWidget* widget : peer->FocusWidgets()) {
      if (previous != nullptr) QWidget::setTabOrder(previous, widget);
      previous = widget;
    }
  }
}

void TQtFormPeer::FitFrame() {
  QWidget& window = *FWindow;
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  if (handle->frameMargins() != FFittedMargins) PlaceWindow(handle->frameMargins());
}

void TQtFormPeer::PlaceWindow(const QMargins& frame) {
  QWidget& window = *FWindow;
  window.resize(std::max(FForm.Width() - frame.left() - frame.right(), 0),
                std::max(FForm.Height() - frame.top() - frame.bottom(), 0));
  // A window's position is that of its frame's top left corner.
  window.move(FForm.Left(), FForm.Top());
  FFittedMargins = frame;
}

void TQtFormPeer::ChildBoundsChanged() {
  int right = 0;
  int bottom = 0;
  for (std::size_t i = 0; i < FForm.ControlCount(); ++i) {
    const Toolkit::TControl& child = *FForm.Controls(i);
    right = std::max(right, child.Left() + child.Width());
    bottom = std::max(bottom, child.Top() + child.Height());
  }
  if (QWidget* content = FContent.data()) content->setFixedSize(right, bottom);
}

}  // namespace QtBackend
