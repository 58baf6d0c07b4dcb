#include "QtBackend/QtFormPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "QtBackend/QtAccessible.h"
#include "QtBackend/QtConvert.h"
#include "QtBackend/QtFonts.h"
#include "QtBackend/QtShortCuts.h"
#include "QtBackend/QtStyle.h"
#include "Toolkit/ScrollInView.h"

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

TQtFormPeer::TQtFormPeer(Toolkit::TForm& form) : TQtPeer(form, new TQtFormWindow) {
  // The controls, made after the form, grow with the form's line of text, and their parts in
  // the style with them.
  if (TQtStyle* style = TQtStyle::Current())
    style->SetScale(LineHeight(form.Font()), form.TextHeight());
  TQtFormWindow* window = Widget();
  // A plain widget shows as a filler; the form's window is a frame, named by its caption.
  SetAccessibleRole(*window, QAccessible::Window);
  window->setWindowIcon(QApplication::windowIcon());
  window->OnCloseRequest = [this] { Toolkit::Application->RequestClose(Control()); };
  window->OnFrameMayHaveChanged = [this, window] { FitFrame(*window); };
  InstallShortCuts(*window, form);

  // The window owns the scroll area through its layout, and the scroll area the content.
  auto* scrollArea = new QScrollArea;
  FContent = new QWidget;
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setFocusPolicy(Qt::NoFocus);
  scrollArea->setWidgetResizable(false);
  scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollArea->setBackgroundRole(QPalette::Window);
  scrollArea->viewport()->setBackgroundRole(QPalette::Window);
  scrollArea->viewport()->setAutoFillBackground(true);
  QWidget* content = FContent.data();
  content->setBackgroundRole(QPalette::Window);
  content->setAutoFillBackground(true);
  content->resize(0, 0);
  scrollArea->setWidget(content);
  FScrollArea = scrollArea;
  QObject::connect(qApp, &QApplication::focusChanged, scrollArea,
                   [this](QWidget*, QWidget* now) { ScrollToFocus(now); });
}

void TQtFormPeer::ScrollToFocus(QWidget* focus) {
  QWidget* content = FContent.data();
  if (focus == nullptr || content == nullptr || !content->isAncestorOf(focus)) return;
  // The control that holds the focus (an option group for its button), as the form places it.
  for (std::size_t i = 0; i < Control().ControlCount(); ++i) {
    const Toolkit::TControl& child = *Control().Controls(i);
    const TQtControlPeer* peer = Of(&child);
    QWidget* widget = peer != nullptr ? peer->Widget() : nullptr;
    if (widget == nullptr || (widget != focus && !widget->isAncestorOf(focus))) continue;
    QScrollBar& horizontal = *FScrollArea->horizontalScrollBar();
    QScrollBar& vertical = *FScrollArea->verticalScrollBar();
    const QSize shown = FScrollArea->viewport()->size();
    const Toolkit::TPoint position = Toolkit::ScrollInView(
        Toolkit::Rect(horizontal.value(), vertical.value(), horizontal.value() + shown.width(),
                      vertical.value() + shown.height()),
        Toolkit::Rect(child.Left(), child.Top(), child.Left() + child.Width(),
                      child.Top() + child.Height()));
    horizontal.setValue(position.X);
    vertical.setValue(position.Y);
    return;
  }
}

void TQtFormPeer::ApplyChange(TPeerChange what) {
  QWidget* const shown = Widget();
  if (shown == nullptr) return;
  QWidget& window = *shown;
  switch (what) {
    case TPeerChange::Bounds:
      PlaceWindow(window, window.windowHandle() != nullptr ? window.windowHandle()->frameMargins()
                                                           : QMargins());
      break;
    case TPeerChange::Caption:
      window.setWindowTitle(ToQString(Control().Caption()));
      break;
    case TPeerChange::Visible:
      ShowWindow(window);
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
}

void TQtFormPeer::ShowWindow(QWidget& window) {
  if (!Control().Visible()) {
    window.hide();
    return;
  }
  if (window.isVisible()) {
    window.raise();
    window.activateWindow();
    return;
  }
  SetTabOrder();
  // Qt draws the focus only once the keyboard has moved it, but the focus that the window
  // starts with says what Enter and Space will do, so it shows from the start.
  window.setAttribute(Qt::WA_KeyboardFocusChange);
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
  FitFrame(window);
}

void TQtFormPeer::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const Toolkit::TControl* control : Control().TabOrderList()) {
    const TQtControlPeer* peer = Of(control);
    if (peer == nullptr) continue;
    for (QWidget* widget : peer->FocusWidgets()) {
      if (previous != nullptr) QWidget::setTabOrder(previous, widget);
      previous = widget;
    }
  }
}

void TQtFormPeer::FitFrame(QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  if (handle->frameMargins() != FFittedMargins) PlaceWindow(window, handle->frameMargins());
}

void TQtFormPeer::PlaceWindow(QWidget& window, const QMargins& frame) {
  window.resize(std::max(Control().Width() - frame.left() - frame.right(), 0),
                std::max(Control().Height() - frame.top() - frame.bottom(), 0));
  // A window's position is that of its frame's top left corner. Wayland gives a client no
  // say in where its windows go, so there the compositor places it and nothing is asked.
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window.move(Control().Left(), Control().Top());
  }
  FFittedMargins = frame;
}

void TQtFormPeer::ChildBoundsChanged() {
  const Toolkit::TPoint extent = Control().ChildExtent();
  if (QWidget* content = FContent.data()) content->setFixedSize(extent.X, extent.Y);
}

}  // namespace QtBackend
