// The main window as the program shows it, on Qt's offscreen platform: the form is built the way
// the program builds it, and the tests click and type at it as a person would. Each test runs
// in a process of its own (see CMakeLists.txt); run together, they run in the order below.
#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <memory>

#include "Program/U_Vantrelle.h"
#include "QtBackend/QtConvert.h"
#include "Toolkit/Exceptions.h"
#include "WindowTestSupport.h"

using namespace WindowTest;
using Toolkit::Application;

namespace {

// Pairs a control with its unscaled rectangle, so the tests can check the same five places at
// another window size or screen resolution.
struct TLayoutBounds {
  Toolkit::TControl* Control;
  QRect Bounds;
};

// The controls' places in the layout, in pixels of a 96 dots-per-inch screen.
std::vector<TLayoutBounds> LayoutBounds() {
  // The control pointers are read from Form1 at each call, so Form1 must have been made before
  // this runs.
  return {{Form1->Image1, QRect(256, 8, 425, 425)},
          {Form1->DrawBtn, QRect(8, 432, 99, 25)},
          {Form1->Memo1, QRect(8, 8, 233, 329)},
          {Form1->RotateRBox, QRect(8, 344, 145, 81)},
          {Form1->StyleBox, QRect(160, 344, 89, 81)}};
}

QWidget* Button() {
  return WidgetOf(Form1->DrawBtn);
}
QWidget* Picture() {
  return WidgetOf(Form1->Image1);
}
QImage Bitmap() {
  return ImageOf(*Form1->Image1->Picture());
}

// A radio button answers the mouse only over its mark and text, and its widget can be much wider
// than those. Six pixels from the left edge at half height hits the mark, where the widget's
// middle might miss. The same point also lies inside the push button.
void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

// The screen catches up with the last seeds once messages are handled after the drawing.
void Settle() {
  QCoreApplication::processEvents();
}

}  // namespace

// Qt Test calls the private slots in the order declared, initTestCase first, and a slot ending in
// _data supplies the rows for the test it is named after. Form1 is shared, so order matters:
// StartsAsLaidOut and TabAndArrowsMoveTheFocus need a picture never drawn, ShowsTextsWhole needs
// the memo before MemoEditsReachItsLines adds a line, and the drawing tests expect both option
// groups back at item 0.
class TWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Form1->Show();
    // Keyboard focus exists only in an active window, so the focus checks would fail if the tests
    // began before activation.
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form1)));
  }

  void StartsAsLaidOut() {
    QWidget* window = WidgetOf(Form1);
    QCOMPARE(window->frameGeometry(), QRect(4, 12, 697, 493));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantrelle"));
    QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(QApplication::focusWidget(), Button());

    for (const auto& [control, bounds] : LayoutBounds()) {
      QWidget* widget = WidgetOf(control);
      QCOMPARE(widget->geometry(), bounds);
      // Bounds count from the client area's top left corner.
      QCOMPARE(widget->mapTo(window, QPoint(0, 0)), bounds.topLeft());
    }

    // The form's background is the desktop's colour of button faces, and the picture shows
    // nothing of its own before the first drawing.
    QVERIFY(Form1->Image1->Picture() == nullptr);
    const QColor face = QApplication::palette().color(QPalette::Window);
    const QImage empty = ScreenImage(Picture());
    // The picture is 425 pixels square, so these are the first, middle and last pixels of its
    // diagonal.
    QCOMPARE(empty.pixelColor(0, 0), face);
    QCOMPARE(empty.pixelColor(212, 212), face);
    QCOMPARE(empty.pixelColor(424, 424), face);
  }

  void ShowsTextsWhole() {
    auto* button = static_cast<QPushButton*>(Button());
    QCOMPARE(button->text(), QStringLiteral("Draw Sunflower"));
    // The size hint is the width the whole text needs with its margins; a wider hint than the
    // button would mean clipped text.
    QVERIFY(button->sizeHint().width() <= button->width());

    const struct {
      Toolkit::TRadioGroup* Group;
      QString Title;
      QStringList Items;
    } groups[] = {{Form1->RotateRBox,
                   "Rotate for each seed",
                   {"360*Phi degrees", "360*(21/34) degress ", "360*(34/55) degrees"}},
                  {Form1->StyleBox, "Style", {"Fixed seed ", "Increasing "}}};
    for (const auto& [group, title, items] : groups) {
      auto* box = static_cast<QGroupBox*>(WidgetOf(group));
      QCOMPARE(box->title(), title);
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      // The style works out the title's rectangle from the option alone. Its right() is the last
      // column inside, so it must stay below the box's width.
      const QRect label =
          box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
      QVERIFY2(label.right() < box->width(), qPrintable(title));

      for (int i = 0; i < items.size(); ++i) {
        QRadioButton* radio = RadioButton(group, i);
        QCOMPARE(radio->text(), items[i]);
        QCOMPARE(radio->isChecked(), i == 0);
        QVERIFY2(radio->sizeHint().width() <= radio->width(), qPrintable(items[i]));
        QVERIFY(box->rect().contains(radio->geometry()));
        // One column: each item straight below the one before.
        if (i > 0) {
          QCOMPARE(radio->x(), RadioButton(group, 0)->x());
          // QRect's bottom() is the last row inside the rectangle, so a button that directly
          // follows another starts one row beyond it.
          QVERIFY(radio->y() >= RadioButton(group, i - 1)->geometry().bottom());
        }
      }
    }

    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 255, 0));
    const QStringList lines = memo->toPlainText().split('\n');
    // Splitting gives one piece more than there are breaks, so 26 pieces mean 25 breaks, and the
    // text ends in a break because the last piece is empty.
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines[25], QString());
    QCOMPARE(lines[24], QString());
    QCOMPARE(lines[23], QStringLiteral("Definitely worth further investigation."));
    for (int i = 0; i < 26; ++i) {
      const QTextBlock block = memo->document()->findBlockByNumber(i);
      QCOMPARE(lines[i], QtBackend::ToQString(Form1->Memo1->Lines()[static_cast<std::size_t>(i)]));
      // A block laid out in one line was not wrapped by the memo's width.
      QVERIFY2(block.layout()->lineCount() == 1, qPrintable(lines[i]));
      if (i < 24)
        QVERIFY2(memo->cursorRect(QTextCursor(block)).bottom() < memo->viewport()->height(),
                 qPrintable(lines[i]));
    }
  }

  void ScrollsWhenSmallerThanControls() {
    QWidget* window = WidgetOf(Form1);
    const QSize size = window->size();
    auto* scrollArea = window->findChild<QScrollArea*>();
    QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
    // The controls reach 256 + 425 = 681 pixels across and 432 + 25 = 457 down, so a window of 300
    // by 200 needs both scroll bars. They appear only once events are handled, hence the waiting
    // check.
    window->resize(300, 200);
    QTRY_VERIFY(scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(scrollArea->verticalScrollBar()->isVisible());
    // Geometry counts from the parent widget, so the controls keep their places while the window
    // shows only part of them.
    for (const auto& [control, bounds] : LayoutBounds())
      QCOMPARE(WidgetOf(control)->geometry(), bounds);
    // Later tests use the same window, so it gets its full size back.
    window->resize(size);
    QTRY_VERIFY(!scrollArea->horizontalScrollBar()->isVisible());
  }

  void TabAndArrowsMoveTheFocus() {
    Button()->setFocus();
    QWidget* memo = WidgetOf(Form1->Memo1);
    // Four Tabs from the button go once round the form and back to it. A group is a single stop,
    // not one for each item.
    for (QWidget* next : {memo, static_cast<QWidget*>(RadioButton(Form1->RotateRBox, 0)),
                          static_cast<QWidget*>(RadioButton(Form1->StyleBox, 0)), Button()}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

    // Shift+Tab goes back into the style group at item 0, and Down both moves the focus to item 1
    // and checks it, which ItemIndex then reports.
    QTest::keyClick(Button(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(Form1->StyleBox->ItemIndex(), 1);
    QVERIFY(RadioButton(Form1->StyleBox, 1)->isChecked());
    // A group is entered at its checked item.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), RadioButton(Form1->StyleBox, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(Form1->StyleBox->ItemIndex(), 0);
    // Also when the program, not the user, checked it.
    Form1->RotateRBox->SetItemIndex(2);
    // Focus starts on the memo, the stop just before the rotation group, so one Tab enters that
    // group and must land on item 2.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), RadioButton(Form1->RotateRBox, 2));
    Form1->RotateRBox->SetItemIndex(0);
    // Choosing options draws nothing.
    QVERIFY(Form1->Image1->Picture() == nullptr);
  }

  void TabOrderFollowsTheControls() {
    // A second form whose tab order runs against the order its controls were made in.
    TForm1* form = nullptr;
    Application->CreateForm(form);
    // Frees the second form when the test ends, also when a failed check returns early.
    const std::unique_ptr<TForm1> owner(form);
    const std::vector<Toolkit::TControl*> order = {form->StyleBox, form->Memo1, form->DrawBtn,
                                                   form->RotateRBox};
    // SetTabOrder only stores the number and tells no peer, so the order is set before Show makes
    // it visible.
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i]->SetTabOrder(static_cast<std::int32_t>(i));
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
    QCOMPARE(QApplication::focusWidget(), RadioButton(form->StyleBox, 0));
    // Focus already stands on the first control of the order, so the expected stops begin with the
    // second and wrap round to the first.
    const std::vector<QWidget*> next = {WidgetOf(form->Memo1), WidgetOf(form->DrawBtn),
                                        RadioButton(form->RotateRBox, 0),
                                        RadioButton(form->StyleBox, 0)};
    for (QWidget* widget : next) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), widget);
    }
  }

  void MemoEditsReachItsLines() {
    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, "Hi ");
    // Return at the end of the typed text splits the first line in two, so 26 lines become 27 and
    // the old first line moves to index 1. The space before the break must survive.
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(Form1->Memo1->Lines().Count(), std::size_t{27});
    QCOMPARE(Form1->Memo1->Lines()[0], std::string("Hi "));
    QCOMPARE(Form1->Memo1->Lines()[1],
             std::string("A Fibonacci series of integers starts with 0,1 and "));
    QVERIFY(memo->toPlainText().startsWith("Hi \nA Fibonacci"));
  }

  // A row's key of 0 stands for a mouse click; the other rows hold a Qt key code, cast to the
  // column's int type.
  void ButtonDraws_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("mouse") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void ButtonDraws() {
    QFETCH(int, key);
    int matchingScreens = 0;
    {
      // After each handling of messages the screen shows the picture as it then stands.
      const TMessageHook hook(
          [&](int) { matchingScreens += ScreenImage(Picture()) == Bitmap() ? 1 : 0; });
      Button()->setFocus();
      if (key == 0) {
        QTest::mouseClick(Button(), Qt::LeftButton);
      } else {
        QTest::keyClick(Button(), Qt::Key(key));
      }
      // A whole drawing handles messages 57 times, and the click returns only after the last of
      // them.
      QCOMPARE(hook.Calls(), 57);
    }
    QCOMPARE(matchingScreens, 57);
    QCOMPARE(Bitmap(), ReferenceDrawing(0, 0));
    Settle();
    QCOMPARE(ScreenImage(Picture()), Bitmap());
  }

  void ClickDuringDrawing_data() {
    QTest::addColumn<bool>("style");
    QTest::newRow("style counts from the next seed") << true;
    QTest::newRow("rotation counts from the next drawing") << false;
  }

  void ClickDuringDrawing() {
    QFETCH(bool, style);
    Toolkit::TRadioGroup* group = style ? Form1->StyleBox : Form1->RotateRBox;
    {
      const TMessageHook hook([&](int call) {
        // Call 20 of 57 falls inside the drawing, so the option changes while seeds are still
        // being drawn.
        if (call == 20) Click(RadioButton(group, 1));
      });
      Click(Button());
    }
    QCOMPARE(group->ItemIndex(), 1);
    // Bitmap returns a copy, so the result is safe from later drawings; the option then goes back
    // to item 0 for the tests that follow.
    const QImage drawn = Bitmap();
    Click(RadioButton(group, 0));

    const QImage plain = ReferenceDrawing(0, 0);
    if (style) {
      // The reference form changes its own style at the same call, so both drawings switch at the
      // same seed. The result must also differ from a drawing wholly in either style, which shows
      // that the switch came midway.
      QCOMPARE(drawn, ReferenceDrawing(0, 0, [](TForm1& form, int call) {
                 if (call == 20) form.StyleBox->SetItemIndex(1);
               }));
      QVERIFY(drawn != plain);
      QVERIFY(drawn != ReferenceDrawing(0, 1));
    } else {
      // The group already reports item 1, yet the picture equals one drawn with item 0 throughout.
      QCOMPARE(drawn, plain);
    }
  }

  void ClickOnButtonDuringDrawingNestsADrawing() {
    int calls = 0;
    {
      const TMessageHook hook([](int call) {
        // Numbering runs on through the nested drawing: it takes calls 21 to 77, and the outer one
        // resumes with 78 to 114. Call 20 therefore comes once, and the nesting stops at one
        // level.
        if (call != 20) return;
        Click(RadioButton(Form1->RotateRBox, 1));
        Click(Button());
      });
      Click(Button());
      calls = hook.Calls();
    }
    QCOMPARE(calls, 2 * 57);
    const QImage drawn = Bitmap();
    Click(RadioButton(Form1->RotateRBox, 0));

    // The second form has no window to click, so its handler is called directly at the same point.
    QCOMPARE(drawn, ReferenceDrawing(0, 0, [](TForm1& form, int call) {
               if (call != 20) return;
               form.RotateRBox->SetItemIndex(1);
               form.DrawBtnClick(nullptr);
             }));
    // The outer drawing went on over the nested one.
    QVERIFY(drawn != ReferenceDrawing(1, 0));
  }

  void ErrorFromHandlerIsReported() {
    const Toolkit::TNotifyEvent onClick = Form1->DrawBtn->OnClick;
    Form1->DrawBtn->OnClick = [](Toolkit::TObject*) { throw Toolkit::ERangeError(); };
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The message box holds up Click until it is closed, so the timer is set beforehand and fires
    // inside the box's own event loop. Any other modal window is closed too, so that the test
    // fails instead of hanging.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        QTest::keyClick(box, Qt::Key_Return);
      } else if (modal != nullptr) {
        modal->close();
      }
    });
    Click(Button());
    // A failed check returns from the test at once, so the real handler is put back before the
    // first one.
    Form1->DrawBtn->OnClick = onClick;

    // Without a box the title would stay empty and match an empty application title, so that case
    // is ruled out first.
    QVERIFY(!Application->Title().empty());
    QCOMPARE(title, QtBackend::ToQString(Application->Title()));
    QCOMPARE(text, QStringLiteral("Range check error."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The window is active again with the keyboard where it was, and goes on answering.
    Settle();
    QCOMPARE(QApplication::activeWindow(), Button()->window());
    QCOMPARE(QApplication::focusWidget(), Button());
    const TMessageHook hook;
    QTest::keyClick(Button(), Qt::Key_Space);
    QCOMPARE(hook.Calls(), 57);
  }

  void FollowsTheScreensDotsPerInch() {
    if (qEnvironmentVariableIntValue("QT_FONT_DPI") != 144) QSKIP("runs with QT_FONT_DPI=144");
    QCOMPARE(Application->WidgetSet().ScreenPixelsPerInch(), 144);
    // 11 pixels at 96 dots per inch are 16.5 at 144, which rounds away from zero.
    QCOMPARE(Form1->Font().Height, -17);
    const QFontMetricsF metrics(WidgetOf(Form1->Memo1)->font());
    // Ascent and descent are rounded up separately, which can give one pixel more than rounding
    // their sum.
    const int lineHeight =
        static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    QCOMPARE(Application->WidgetSet().MeasureTextHeight(Form1->Font()), lineHeight);
    QVERIFY(lineHeight > 13);

    // Multiplies by lineHeight / 13 and rounds to the nearest pixel in whole numbers. With a line
    // height of 20, 81 pixels give (3240 + 13) / 26 = 125, where the exact value is 124.6.
    const auto scaled = [lineHeight](int pixels) { return (2 * pixels * lineHeight + 13) / 26; };
    for (const auto& [control, bounds] : LayoutBounds()) {
      QWidget* widget = WidgetOf(control);
      QCOMPARE(widget->font().pixelSize(), 17);
      QCOMPARE(widget->geometry(), QRect(scaled(bounds.x()), scaled(bounds.y()),
                                         scaled(bounds.width()), scaled(bounds.height())));
    }
    // The form's outer size stays unscaled although its controls grow.
    QCOMPARE(WidgetOf(Form1)->frameGeometry().size(), QSize(697, 493));

    Click(Button());
    const QImage drawn = Bitmap();
    QCOMPARE(drawn.size(), Picture()->size());
    // The seeds lie round the middle of the picture as it now is.
    QRect seeds;
    // Grows a rectangle round the pixels that are not white, leaving out the outermost row and
    // column on each side.
    for (int y = 1; y < drawn.height() - 1; ++y) {
      for (int x = 1; x < drawn.width() - 1; ++x) {
        if (drawn.pixel(x, y) != qRgb(255, 255, 255)) seeds |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(std::abs(seeds.center().x() - drawn.width() / 2) <= 2);
    QVERIFY(std::abs(seeds.center().y() - drawn.height() / 2) <= 2);
  }

  // Last, since the application stays marked as ending.
  void CloseDuringDrawingLetsItFinish() {
    QWidget* window = WidgetOf(Form1);
    bool openAtLastSeeds = false;
    // Closing at call 10 marks the application as ending, but the window must still be visible at
    // call 57, the drawing's last.
    const TMessageHook hook([&](int call) {
      if (call == 10) window->close();
      if (call == 57) openAtLastSeeds = Application->Terminated() && window->isVisible();
    });
    // Run does not return until the application ends, so the click is queued first and the drawing
    // starts inside the event loop.
    QTimer::singleShot(0, Button(), [] { Click(Button()); });
    Application->Run();
    QVERIFY(Application->Terminated());
    QCOMPARE(hook.Calls(), 57);
    QVERIFY(openAtLastSeeds);
    QCOMPARE(Bitmap(), ReferenceDrawing(0, 0));
  }
};

// Initialize and CreateForm come before qExec because the tests use Form1 from the start. The
// result, 0 when no test failed, is kept over Shutdown and becomes the exit code.
int main(int argc, char** argv) {
  Application->Initialize();
  Application->CreateForm(Form1);
  TWindowTest test;
  const int result = QTest::qExec(&test, argc, argv);
  WindowTest::QtWidgetSet().Shutdown();
  return result;
}

#include "WindowTest.moc"
