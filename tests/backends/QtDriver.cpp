// The behaviour suite's driver for the Qt backend, on Qt's offscreen platform: the widgets come
// from the peers, input goes through Qt Test as a person's would, and the screen is the
// window's backing store.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "BackendDriver.h"
#include "ControlWidgets.h"
#include "Pictures.h"
#include "QtBackend/QtConvert.h"

namespace BackendTest {
namespace {

using WindowTest::RadioButton;
using WindowTest::RadioButtons;
using WindowTest::WidgetOf;

// QColor::rgb() sets the top byte to full alpha, so it is masked off: 0xFF1E90FF becomes 0x1E90FF.
// ShownPixels drops the same byte, which makes its pixels comparable with the colours returned
// from here.
std::uint32_t Rgb(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.rgb()) & 0xFFFFFFu;
}

// The search goes through all descendants and gives null when the form has no scroll area. A memo
// is not picked up by mistake, as QPlainTextEdit derives from QAbstractScrollArea, not from
// QScrollArea. Scrolls and VisiblePart use the result directly, so they need a form that has one.
QScrollArea* ScrollAreaOf(const Toolkit::TForm& form) {
  return WidgetOf(&form)->findChild<QScrollArea*>();
}

class TQtDriver : public TBackendDriver {
 public:
  // Has to be called before the QApplication is constructed; setting the variables later leaves
  // the running application's theme as it was.
  bool UseDarkDesktop() override {
    // qt6ct's darker scheme, as a user of a dark desktop has it; read when Qt starts.
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    // The first variable picks the theme plugin, this one the directory under which the plugin
    // looks for its settings. Both are needed to get the dark colours.
    qputenv("XDG_CONFIG_HOME", VANTRELLE_DARK_THEME_DIR);
    return true;
  }
  bool PlacesWindowsByBounds() override { return true; }
  bool HasCloseButton() override { return true; }
  bool TabStaysInTheWindow() override { return true; }

  // Gives false if the window has not become active within Qt Test's default timeout. Keys depend
  // on this, since Press and Type send to the application's focus widget, which exists only while
  // a window is active.
  bool WaitActive(const Toolkit::TForm& form) override {
    return QTest::qWaitForWindowActive(WidgetOf(&form));
  }
  // The first call handles what is already queued; the wait then keeps the event loop running for
  // 10 ms, so that timers and events set off by the first round are handled too.
  void Settle() override {
    QCoreApplication::processEvents();
    QTest::qWait(10);
  }

  // Checks that the peer made the right kind of widget. The casts accept subclasses as well, and a
  // kind that isn't listed passes with any widget at all.
  bool HasWidget(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    if (widget == nullptr) return false;
    const std::string_view kind = control.PeerClass();
    if (kind == Toolkit::TLabel::ClassName) return qobject_cast<QLabel*>(widget) != nullptr;
    if (kind == Toolkit::TCheckBox::ClassName) return qobject_cast<QCheckBox*>(widget) != nullptr;
    if (kind == Toolkit::TEdit::ClassName) return qobject_cast<QLineEdit*>(widget) != nullptr;
    if (kind == Toolkit::TSpinEdit::ClassName) return qobject_cast<QSpinBox*>(widget) != nullptr;
    // Qt has one slider class for both directions, so the orientation is part of the check.
    if (kind == Toolkit::TTrackBar::ClassName) {
      const auto* slider = qobject_cast<QSlider*>(widget);
      return slider != nullptr && slider->orientation() == Qt::Horizontal;
    }
    return true;
  }

  // A form is measured in screen coordinates with its window frame, a control from the client
  // area's corner. Only the size of the control's geometry() is used, because its position counts
  // from the direct parent: a button at 10,10 in a panel at 100,50 has to come out as 110,60.
  TPlace PlaceOf(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    const QRect place = control.Parent() == nullptr ? widget->frameGeometry() : widget->geometry();
    if (control.Parent() != nullptr) {
      // Bounds count from the client area's top left corner, which is the content widget's.
      const QPoint origin =
          widget->mapTo(&WindowTest::ClientWidgetOf(&Form(control)), QPoint(0, 0));
      return {origin.x(), origin.y(), place.width(), place.height()};
    }
    return {place.x(), place.y(), place.width(), place.height()};
  }

  // The position counts from the button's parent widget, not from the client area as in PlaceOf.
  TPlace ItemPlace(const Toolkit::TRadioGroup& group, int item) override {
    const QRect place = RadioButton(&group, item)->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
  }

  // Each widget class keeps its text under another name, so the class is found by trying casts. A
  // form is settled first by its missing parent. A widget with no text, such as a slider, gives an
  // empty string.
  std::string TextOf(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    if (control.Parent() == nullptr) return QtBackend::FromQString(widget->windowTitle());
    if (auto* button = qobject_cast<QPushButton*>(widget))
      return QtBackend::FromQString(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return QtBackend::FromQString(box->title());
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
      return QtBackend::FromQString(memo->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(widget)) return QtBackend::FromQString(label->text());
    if (auto* box = qobject_cast<QCheckBox*>(widget)) return QtBackend::FromQString(box->text());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return QtBackend::FromQString(edit->text());
    // A spin box's text() is what it displays, including any prefix or suffix, not just the
    // number.
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
      return QtBackend::FromQString(box->text());
    return {};
  }

  int ItemCount(const Toolkit::TRadioGroup& group) override {
    return static_cast<int>(RadioButtons(&group).size());
  }
  std::string ItemText(const Toolkit::TRadioGroup& group, int item) override {
    return QtBackend::FromQString(RadioButton(&group, item)->text());
  }
  bool ItemChecked(const Toolkit::TRadioGroup& group, int item) override {
    return RadioButton(&group, item)->isChecked();
  }
  int PositionOf(const Toolkit::TTrackBar& bar) override {
    return WindowTest::WidgetAs<QSlider>(&bar).value();
  }
  bool IsChecked(const Toolkit::TCheckBox& box) override {
    return WindowTest::WidgetAs<QCheckBox>(&box).isChecked();
  }
  TAccessible AccessibleOf(const Toolkit::TControl& control) override {
    // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(WidgetOf(&control));
    if (face == nullptr) return {};
    return {QtBackend::FromQString(face->text(QAccessible::Name)),
            QtBackend::FromQString(face->text(QAccessible::Value)), face->state().checked != 0};
  }
  bool Scrolls(const Toolkit::TForm& form) override {
    QScrollArea* area = ScrollAreaOf(form);
    // isVisible() also requires the ancestors to be visible, so a form that isn't shown never
    // counts as scrolling.
    return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
  }
  TPlace VisiblePart(const Toolkit::TForm& form) override {
    QScrollArea* area = ScrollAreaOf(form);
    // The scroll bars' values are the content coordinates of the viewport's top left corner:
    // scrolled down by 40, the part starts at y = 40. The viewport's size leaves out the scroll
    // bars.
    return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
            area->viewport()->width(), area->viewport()->height()};
  }
  bool IsShown(const Toolkit::TForm& form) override { return WidgetOf(&form)->isVisible(); }

  TFocus Focus() override {
    QWidget* focus = QApplication::focusWidget();
    const Toolkit::TForm* form = Toolkit::Application->MainForm();
    if (focus == nullptr || form == nullptr) return {};
    // The focus may be on any shown form; look through each one's controls.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      // isAncestorOf is false for the widget itself, so focus on the window and not on something
      // inside it is not reported.
      if (!window->isAncestorOf(focus)) continue;
      for (int i = 0; i < static_cast<int>(Toolkit::Application->ComponentCount()); ++i) {
        const auto* shown = dynamic_cast<const Toolkit::TForm*>(
            Toolkit::Application->Components(static_cast<std::size_t>(i)));
        // Ties the Qt window back to its form: the application's components are searched for the
        // form whose widget is this window, and other components are skipped by the cast.
        if (shown == nullptr || WidgetOf(shown) != window) continue;
        if (const std::optional<TFocus> found = FocusIn(*shown, focus)) return *found;
      }
    }
    return {};
  }

  void Press(TKey key) override {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return;
    // keyClick sends both press and release. Without a focus widget the key is dropped silently.
    QTest::keyClick(focus, QtKey(key));
  }
  void PressShortCut(Toolkit::TShortCut key) override {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return;
    Qt::KeyboardModifiers modifiers;
    const auto held = [&key](Toolkit::TShortCutModifier modifier) {
      return (key.Modifiers & static_cast<Toolkit::TShortCutModifiers>(modifier)) != 0;
    };
    if (held(Toolkit::TShortCutModifier::Ctrl)) modifiers |= Qt::ControlModifier;
    if (held(Toolkit::TShortCutModifier::Shift)) modifiers |= Qt::ShiftModifier;
    if (held(Toolkit::TShortCutModifier::Alt)) modifiers |= Qt::AltModifier;
    // The key code is passed on unchanged, so it must equal the Qt::Key value; for capital letters
    // and digits that is the ASCII code, as 0x43 for C.
    QTest::keyClick(focus, static_cast<Qt::Key>(key.Key), modifiers);
    QCoreApplication::processEvents();
  }
  void Type(std::string_view text) override {
    QTest::keyClicks(QApplication::focusWidget(), QtBackend::ToQString(std::string(text)));
  }
  void PutCaretAtStart(const Toolkit::TMemo& memo) override {
    auto& edit = WindowTest::WidgetAs<QPlainTextEdit>(&memo);
    // Focus comes first so that keys sent afterwards by Press or Type land in this memo. Moving
    // the cursor also drops any selection.
    edit.setFocus();
    edit.moveCursor(QTextCursor::Start);
  }
  // Other controls are clicked 6 pixels from the left edge, because a check box reacts on its
  // indicator and text, not on the empty space to the right. A slider 200 wide is clicked at x =
  // 100.
  void Click(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    // A track bar's track is clicked in its middle, as the page's harness clicks every element.
    const int x = qobject_cast<QSlider*>(widget) != nullptr ? widget->width() / 2 : 6;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, widget->height() / 2));
  }
  void ClickItem(const Toolkit::TRadioGroup& group, int item) override {
    QRadioButton* button = RadioButton(&group, item);
    QTest::mouseClick(button, Qt::LeftButton, {}, WindowTest::IndicatorPoint(*button, 0.5, 0.5));
  }
  // The lambda holds a reference to the control, which must therefore live until the click. The
  // widget is the timer's context object: if it is destroyed first, the click is never made.
  void PostClick(const Toolkit::TControl& control) override {
    // A timer's event, which the next handling of messages takes: the click is made there.
    QTimer::singleShot(0, WidgetOf(&control), [this, &control] { Click(control); });
  }
  void RequestClose(const Toolkit::TForm& form) override {
    // postEvent takes ownership of the event, which is why it is allocated with new. The call
    // returns at once and the form gets the event when messages are next handled.
    QCoreApplication::postEvent(WidgetOf(&form), new QCloseEvent);
  }
  bool ResizeClient(const Toolkit::TForm& form, int width, int height) override {
    WidgetOf(&form)->resize(width, height);
    return true;
  }

  // Expects the action to block in the box's own event loop, which is where the timer that presses
  // Enter fires. Gives nullopt when no box was shown.
  std::optional<TErrorBox> AnswerErrorBox(const std::function<void()>& action) override {
    // The box is modal: noted as it shows and answered with Enter, as a person answers it.
    class TWatcher : public QObject {
     public:
      std::optional<TErrorBox> Seen;

     protected:
      bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        // Only the first box is recorded and answered; a second one during the same action would
        // stay open until something else closes it.
        if (box != nullptr && event->type() == QEvent::Show && !Seen) {
          // The buttons are compared as a whole set, so a box with Ok and Cancel doesn't count as
          // having only Ok.
          Seen = TErrorBox{
              QtBackend::FromQString(box->windowTitle()), QtBackend::FromQString(box->text()),
              box->icon() == QMessageBox::Critical, box->standardButtons() == QMessageBox::Ok};
          // Deferred, as the box is still in the middle of being shown here. With the box as
          // context, the key isn't sent if the box goes away first.
          QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        }
        // False lets every event travel on to its receiver; the filter only watches.
        return false;
      }
    } watcher;
    // Installed on the application, the filter sees the events of all widgets, so the box needn't
    // be known beforehand.
    qApp->installEventFilter(&watcher);
    action();
    qApp->removeEventFilter(&watcher);
    return watcher.Seen;
  }

  std::string ClipboardPng() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(QStringLiteral("image/png")).toStdString() : std::string();
  }
  void ClearClipboard() override { QGuiApplication::clipboard()->clear(); }

  std::vector<std::uint32_t> ShownPixels(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    // The memo's text is drawn on its viewport, so that is taken without the frame and scroll bars
    // around it.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) widget = memo->viewport();
    const QImage shown = WindowTest::ScreenImage(widget);
    std::vector<std::uint32_t> pixels;
    // Row by row from the top: pixel (x, y) stands at index y * width + x.
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) pixels.push_back(shown.pixel(x, y) & 0xFFFFFFu);
    }
    return pixels;
  }
  // The colour comes from the palette, not from the screen, and follows the widget's state, so a
  // disabled control gives its disabled colour. A radio group answers with its first button and
  // must have at least one item.
  std::uint32_t TextColour(const Toolkit::TControl& control) override {
    QWidget* widget = WidgetOf(&control);
    if (auto* group = dynamic_cast<const Toolkit::TRadioGroup*>(&control))
      widget = RadioButton(group, 0);
    const bool edits = qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                       qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
    const QPalette::ColorRole role = edits ? QPalette::Text : QPalette::WindowText;
    return Rgb(widget->palette().color(role));
  }
  std::uint32_t DesktopTextColour() override {
    return Rgb(QApplication::palette().color(QPalette::WindowText));
  }

 private:
  // Climbs to the control without a parent. The cast to a reference throws std::bad_cast if that
  // isn't a form, so the control must already be placed on one.
  static const Toolkit::TForm& Form(const Toolkit::TControl& control) {
    const Toolkit::TControl* top = &control;
    while (top->Parent() != nullptr) top = top->Parent();
    return dynamic_cast<const Toolkit::TForm&>(*top);
  }

  // Searches depth first, so controls nested in panels or groups are found as well.
  static std::optional<TFocus> FocusIn(const Toolkit::TControl& parent, const QWidget* focus) {
    for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
      const Toolkit::TControl* control = parent.Controls(i);
      // The focus sits on one of the group's buttons, not on the group's own widget, so the
      // buttons are compared separately and the item's zero-based index is returned with the
      // group.
      if (auto* group = dynamic_cast<const Toolkit::TRadioGroup*>(control)) {
        const std::vector<QRadioButton*>& buttons = RadioButtons(group);
        for (std::size_t item = 0; item < buttons.size(); ++item) {
          if (buttons[item] == focus) return TFocus{control, static_cast<int>(item)};
        }
      }
      if (WidgetOf(control) == focus) return TFocus{control};
      if (const std::optional<TFocus> inner = FocusIn(*control, focus)) return inner;
    }
    return std::nullopt;
  }

  static Qt::Key QtKey(TKey key) {
    switch (key) {
      case TKey::Tab:
        return Qt::Key_Tab;
      case TKey::Up:
        return Qt::Key_Up;
      case TKey::Down:
        return Qt::Key_Down;
      case TKey::Left:
        return Qt::Key_Left;
      case TKey::Right:
        return Qt::Key_Right;
      case TKey::Return:
        return Qt::Key_Return;
      case TKey::Enter:
        return Qt::Key_Enter;
      case TKey::Space:
        return Qt::Key_Space;
      case TKey::PageUp:
        return Qt::Key_PageUp;
      case TKey::PageDown:
        return Qt::Key_PageDown;
      case TKey::Home:
        return Qt::Key_Home;
      case TKey::End:
        return Qt::Key_End;
    }
    return Qt::Key_unknown;
  }
};

}  // namespace

// Built on the first call and shared by all later ones.
TBackendDriver& Driver() {
  static TQtDriver driver;
  return driver;
}

}  // namespace BackendTest
