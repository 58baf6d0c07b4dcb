// The main window as the program shows it, on Qt's offscreen platform: the form is built the way
// the program builds it, and the tests click and type at it as a person would. What a widget
// shows is checked against the property of its control that it stands for, so the layout's
// values live in the layout alone. Each test runs in a process of its own (see CMakeLists.txt);
// run together, they run in the order below.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <memory>

#include "ControlWidgets.h"
#include "MainWindow.h"
#include "MessageHook.h"
#include "Pictures.h"
#include "Program/U_Vantrelle.h"
#include "QtBackend/QtConvert.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Layout.h"

using namespace WindowTest;
using Toolkit::Application;

namespace {

using QtBackend::ToQString;

QRect BoundsOf(const Toolkit::TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

std::vector<Toolkit::TControl*> ControlsOf(const Toolkit::TForm& form) {
  std::vector<Toolkit::TControl*> controls;
  for (std::size_t i = 0; i < form.ControlCount(); ++i) controls.push_back(form.Controls(i));
  return controls;
}

// The form as its layout is written, read without a window and so without scaling.
std::unique_ptr<TForm1> LayoutAsWritten() {
  auto form = std::make_unique<TForm1>(nullptr);
  Toolkit::ReadFormLayout(*form, TForm1::ClassInfo());
  return form;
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

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

// The screen catches up with the last seeds once messages are handled after the drawing.
void Settle() {
  QCoreApplication::processEvents();
}

}  // namespace

class TWindowTest : public QObject {
  Q_OBJECT

  // The window is made once the test functions are to run, not when they are only listed (a
  // listing ends the process from inside qExec), and its end is the application's run's end.
  std::unique_ptr<const TMainWindow> FMainWindow;
  const TMainWindow& Window() const { return *FMainWindow; }

 private slots:
  void initTestCase() { FMainWindow = std::make_unique<const TMainWindow>(); }
  void cleanupTestCase() { FMainWindow.reset(); }

  void StartsAsLaidOut() {
    QWidget* window = WidgetOf(Form1);
    QCOMPARE(window->frameGeometry(), BoundsOf(*Form1));
    QCOMPARE(window->windowTitle(), ToQString(Form1->Caption()));
    QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(QApplication::focusWidget(), Button());

    QCOMPARE(ControlsOf(*Form1).size(), std::size_t{5});
    for (const Toolkit::TControl* control : ControlsOf(*Form1)) {
      QWidget* widget = WidgetOf(control);
      QCOMPARE(widget->geometry(), BoundsOf(*control));
      // Bounds count from the client area's top left corner.
      QCOMPARE(widget->mapTo(window, QPoint(0, 0)), BoundsOf(*control).topLeft());
    }

    // The form's background is the desktop's colour of button faces, and the picture shows
    // nothing of its own before the first drawing.
    QVERIFY(Form1->Image1->Picture() == nullptr);
    const QColor face = QApplication::palette().color(QPalette::Window);
    const QImage empty = ScreenImage(Picture());
    QCOMPARE(empty.pixelColor(0, 0), face);
    QCOMPARE(empty.pixelColor(212, 212), face);
    QCOMPARE(empty.pixelColor(424, 424), face);
  }

  void ShowsTextsWhole() {
    auto* button = static_cast<QPushButton*>(Button());
    QCOMPARE(button->text(), ToQString(Form1->DrawBtn->Caption()));
    QVERIFY(button->sizeHint().width() <= button->width());

    for (const Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
      auto* box = static_cast<QGroupBox*>(WidgetOf(group));
      const QString title = ToQString(group->Caption());
      QCOMPARE(box->title(), title);
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect label =
          box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
      QVERIFY2(label.right() < box->width(), qPrintable(title));

      const std::vector<std::string>& items = group->Items().Lines();
      QCOMPARE(RadioButtons(group).size(), items.size());
      for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        QRadioButton* radio = RadioButton(group, i);
        QCOMPARE(radio->text(), ToQString(items[static_cast<std::size_t>(i)]));
        QCOMPARE(radio->isChecked(), i == group->ItemIndex());
        QVERIFY2(radio->sizeHint().width() <= radio->width(), qPrintable(radio->text()));
        QVERIFY(box->rect().contains(radio->geometry()));
        // One column: each item straight below the one before.
        if (i > 0) {
          QCOMPARE(radio->x(), RadioButton(group, 0)->x());
          QVERIFY(radio->y() >= RadioButton(group, i - 1)->geometry().bottom());
        }
      }
    }

    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
    QCOMPARE(memo->palette().color(QPalette::Base), QtBackend::ToQColor(Form1->Memo1->Color()));
    const std::vector<std::string>& text = Form1->Memo1->Lines().Lines();
    const QStringList lines = memo->toPlainText().split('\n');
    QCOMPARE(static_cast<std::size_t>(lines.size()), text.size());
    // Every line fits the memo's width without wrapping, and every line up to the last one
    // with text in it shows without scrolling.
    qsizetype lastWithText = lines.size() - 1;
    while (lastWithText >= 0 && lines[lastWithText].isEmpty()) --lastWithText;
    QVERIFY(lastWithText > 0);
    for (int i = 0; i < lines.size(); ++i) {
      const QTextBlock block = memo->document()->findBlockByNumber(i);
      QCOMPARE(lines[i], ToQString(text[static_cast<std::size_t>(i)]));
      QVERIFY2(block.layout()->lineCount() == 1, qPrintable(lines[i]));
      if (i <= lastWithText)
        QVERIFY2(memo->cursorRect(QTextCursor(block)).bottom() < memo->viewport()->height(),
                 qPrintable(lines[i]));
    }
  }

  void ScrollsWhenSmallerThanControls() {
    QWidget* window = WidgetOf(Form1);
    const QSize size = window->size();
    auto* scrollArea = window->findChild<QScrollArea*>();
    QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
    window->resize(300, 200);
    QTRY_VERIFY(scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(scrollArea->verticalScrollBar()->isVisible());
    for (const Toolkit::TControl* control : ControlsOf(*Form1))
      QCOMPARE(WidgetOf(control)->geometry(), BoundsOf(*control));
    window->resize(size);
    QTRY_VERIFY(!scrollArea->horizontalScrollBar()->isVisible());
  }

  void TabAndArrowsMoveTheFocus() {
    Button()->setFocus();
    QWidget* memo = WidgetOf(Form1->Memo1);
    for (QWidget* next : {memo, static_cast<QWidget*>(RadioButton(Form1->RotateRBox, 0)),
                          static_cast<QWidget*>(RadioButton(Form1->StyleBox, 0)), Button()}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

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
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), RadioButton(Form1->RotateRBox, 2));
    Form1->RotateRBox->SetItemIndex(0);
    // Choosing options draws nothing.
    QVERIFY(Form1->Image1->Picture() == nullptr);
  }

  // The button that Enter presses shows that it has the focus from the start, not only once
  // the keyboard has moved the focus; it looks as it does after Tab brings the focus back.
  void ShowsTheFocusFromTheStart() {
    QCOMPARE(QApplication::focusWidget(), Button());
    const QImage atStart = ScreenImage(Button());
    QTest::keyClick(Button(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), WidgetOf(Form1->Memo1));
    Settle();
    const QImage unfocused = ScreenImage(Button());
    QVERIFY2(atStart != unfocused, "the focused button looks like an unfocused one");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Button());
    Settle();
    QCOMPARE(ScreenImage(Button()), atStart);
    // The button with the focus looks like the default button, and only while it has it.
    QVERIFY(static_cast<QPushButton*>(Button())->isDefault());
    WidgetOf(Form1->Memo1)->setFocus(Qt::MouseFocusReason);
    QVERIFY(!static_cast<QPushButton*>(Button())->isDefault());
  }

  // The memo's context menu is a window of its own, and speaks in the form's font all the same.
  void MemoMenuHasTheWindowsFont() {
    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(memo->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QFont shown = menu->font();
    menu->close();
    QCOMPARE(shown.families(), memo->font().families());
    QCOMPARE(shown.pixelSize(), memo->font().pixelSize());
    QCOMPARE(shown.stretch(), memo->font().stretch());
  }

  void TabOrderFollowsTheControls() {
    // A second form whose tab order runs against the order its controls were made in.
    TForm1* form = nullptr;
    Application->CreateForm(form);
    const std::unique_ptr<TForm1> owner(form);
    const std::vector<Toolkit::TControl*> order = {form->StyleBox, form->Memo1, form->DrawBtn,
                                                   form->RotateRBox};
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i]->SetTabOrder(static_cast<std::int32_t>(i));
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(form)));
    QCOMPARE(QApplication::focusWidget(), RadioButton(form->StyleBox, 0));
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
    const std::vector<std::string> before = Form1->Memo1->Lines().Lines();
    QVERIFY(!before.empty() && !before.front().empty());
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, "Hi ");
    QTest::keyClick(memo, Qt::Key_Return);
    std::vector<std::string> expected{"Hi "};
    expected.insert(expected.end(), before.begin(), before.end());
    QCOMPARE(Form1->Memo1->Lines().Lines(), expected);
    QVERIFY(memo->toPlainText().startsWith("Hi \n" + ToQString(before.front()) + "\n"));
  }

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
      QCOMPARE(hook.Calls(), MessageRoundsPerDrawing);
    }
    QCOMPARE(matchingScreens, MessageRoundsPerDrawing);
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
        if (call == 20) Click(RadioButton(group, 1));
      });
      Click(Button());
    }
    QCOMPARE(group->ItemIndex(), 1);
    const QImage drawn = Bitmap();
    Click(RadioButton(group, 0));

    const QImage plain = ReferenceDrawing(0, 0);
    if (style) {
      QCOMPARE(drawn, ReferenceDrawing(0, 0, [](TForm1& form, int call) {
                 if (call == 20) form.StyleBox->SetItemIndex(1);
               }));
      QVERIFY(drawn != plain);
      QVERIFY(drawn != ReferenceDrawing(0, 1));
    } else {
      QCOMPARE(drawn, plain);
    }
  }

  void ClickOnButtonDuringDrawingNestsADrawing() {
    int calls = 0;
    {
      const TMessageHook hook([](int call) {
        if (call != 20) return;
        Click(RadioButton(Form1->RotateRBox, 1));
        Click(Button());
      });
      Click(Button());
      calls = hook.Calls();
    }
    QCOMPARE(calls, 2 * MessageRoundsPerDrawing);
    const QImage drawn = Bitmap();
    Click(RadioButton(Form1->RotateRBox, 0));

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
    // The main window answers the box with Enter as soon as it shows.
    Click(Button());
    Form1->DrawBtn->OnClick = onClick;

    QCOMPARE(Window().ErrorBoxes().size(), std::size_t{1});
    const TErrorBox& box = Window().ErrorBoxes().front();
    QVERIFY(!Application->Title().empty());
    QCOMPARE(box.Title, ToQString(Application->Title()));
    QCOMPARE(box.Text, QStringLiteral("Range check error."));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The window is active again with the keyboard where it was, and goes on answering.
    Settle();
    QCOMPARE(QApplication::activeWindow(), Button()->window());
    QCOMPARE(QApplication::focusWidget(), Button());
    const TMessageHook hook;
    QTest::keyClick(Button(), Qt::Key_Space);
    QCOMPARE(hook.Calls(), MessageRoundsPerDrawing);
  }

  void FollowsTheScreensDotsPerInch() {
    if (qEnvironmentVariableIntValue("QT_FONT_DPI") != 144) QSKIP("runs with QT_FONT_DPI=144");
    QCOMPARE(Application->WidgetSet().ScreenPixelsPerInch(), 144);
    const std::unique_ptr<TForm1> layout = LayoutAsWritten();
    QCOMPARE(layout->PixelsPerInch(), 96);
    // The font keeps its size in points: its height in pixels times 144 / 96, rounded away
    // from zero (-11 becomes -16.5 and then -17).
    QCOMPARE(Form1->Font().Height,
             static_cast<std::int32_t>(std::lround(layout->Font().Height * 144.0 / 96.0)));
    const QFontMetricsF metrics(WidgetOf(Form1->Memo1)->font());
    const int lineHeight =
        static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    QCOMPARE(Application->WidgetSet().MeasureTextHeight(Form1->Font()), lineHeight);
    QVERIFY(lineHeight > layout->TextHeight());

    // Every control grows with the line: its layout bounds times the measured line height over
    // the layout's, rounded to the nearest pixel.
    const int textHeight = layout->TextHeight();
    const auto scaled = [lineHeight, textHeight](int pixels) {
      return (2 * pixels * lineHeight + textHeight) / (2 * textHeight);
    };
    const std::vector<Toolkit::TControl*> written = ControlsOf(*layout);
    const std::vector<Toolkit::TControl*> shown = ControlsOf(*Form1);
    QCOMPARE(shown.size(), written.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const QRect bounds = BoundsOf(*written[i]);
      QWidget* widget = WidgetOf(shown[i]);
      QCOMPARE(widget->font().pixelSize(), -Form1->Font().Height);
      QCOMPARE(BoundsOf(*shown[i]), QRect(scaled(bounds.x()), scaled(bounds.y()),
                                          scaled(bounds.width()), scaled(bounds.height())));
      QCOMPARE(widget->geometry(), BoundsOf(*shown[i]));
    }
    // The window's own outer size is not scaled.
    QCOMPARE(WidgetOf(Form1)->frameGeometry().size(), QSize(layout->Width(), layout->Height()));

    // The controls' parts grow with them: a radio button's indicator stays as tall as a line
    // of text, as the classic desktop's 13 pixels are at 96 dots per inch, and the frames
    // thicken in step.
    QRadioButton* radio = RadioButton(Form1->RotateRBox, 0);
    QStyleOptionButton radioOption;
    radioOption.initFrom(radio);
    const QRect indicator =
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &radioOption, radio);
    QCOMPARE(indicator.height(), scaled(13));
    QCOMPARE(indicator.width(), scaled(13));
    QCOMPARE(static_cast<QFrame*>(WidgetOf(Form1->Memo1))->frameWidth(), scaled(1));

    Click(Button());
    const QImage drawn = Bitmap();
    QCOMPARE(drawn.size(), Picture()->size());
    // The seeds lie round the middle of the picture as it now is.
    QRect seeds;
    for (int y = 1; y < drawn.height() - 1; ++y) {
      for (int x = 1; x < drawn.width() - 1; ++x) {
        if (drawn.pixel(x, y) != qRgb(255, 255, 255)) seeds |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(std::abs(seeds.center().x() - drawn.width() / 2) <= 2);
    QVERIFY(std::abs(seeds.center().y() - drawn.height() / 2) <= 2);
  }

  // A dark colour scheme: the window follows the desktop, and the memo's fixed yellow keeps
  // its text readable by drawing it black instead of the scheme's light text colour; controls
  // on the desktop's own colours keep the desktop's text colour.
  void ReadsOnADarkDesktop() {
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QStringLiteral("qt6ct"))
      QSKIP("runs with qt6ct's darker colour scheme");
    const QPalette desktop = QApplication::palette();
    QVERIFY2(desktop.color(QPalette::Window).lightness() < 96, "the scheme is not dark");
    QVERIFY(desktop.color(QPalette::WindowText).lightness() > 160);
    QCOMPARE(WidgetOf(Form1)->palette().color(QPalette::Window), desktop.color(QPalette::Window));

    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
    const QColor base = memo->palette().color(QPalette::Base);
    QCOMPARE(base, QColor(Qt::yellow));
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));
    // What the screen shows: dark text on the yellow, and nothing lighter than the yellow.
    const QImage shown = ScreenImage(memo->viewport());
    int dark = 0;
    int lighter = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        dark += pixel.lightness() < 64 ? 1 : 0;
        lighter += pixel.blue() > 32 ? 1 : 0;
      }
    }
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    QCOMPARE(lighter, 0);

    QCOMPARE(RadioButton(Form1->StyleBox, 0)->palette().color(QPalette::WindowText),
             desktop.color(QPalette::WindowText));
  }

  // Where the usual stand-in face is hidden from the font configuration, another installed face
  // that measures as the layout's face stands in, and the window comes up as laid out: no
  // control scaled, every text whole.
  void MeasuresAStandInWhereTheUsualOneIsMissing() {
    if (!qEnvironmentVariable("FONTCONFIG_FILE").endsWith("without-liberation-sans.conf"))
      QSKIP("runs with a font configuration that hides Liberation Sans");
    const QFont font = WidgetOf(Form1->Memo1)->font();
    const QString family = QFontInfo(font).family();
    QVERIFY2(family != QStringLiteral("Liberation Sans"), qPrintable(family));
    QVERIFY2(font.stretch() >= 85 && font.stretch() <= 110,
             qPrintable(QString::number(font.stretch())));
    const std::unique_ptr<TForm1> layout = LayoutAsWritten();
    const QFontMetricsF metrics(font);
    QCOMPARE(static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent())),
             layout->TextHeight());
    const std::vector<Toolkit::TControl*> written = ControlsOf(*layout);
    const std::vector<Toolkit::TControl*> shown = ControlsOf(*Form1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      QCOMPARE(BoundsOf(*shown[i]), BoundsOf(*written[i]));
    }
    StartsAsLaidOut();
    ShowsTextsWhole();
  }

  // With no installed face that measures as the layout's, the desktop's substitute is used and
  // the controls follow its line height, as on a screen of other dots per inch.
  void ScalesWhereNoFaceMeasuresAsTheLayoutsOne() {
    if (!qEnvironmentVariable("FONTCONFIG_FILE").endsWith("dejavu-only.conf"))
      QSKIP("runs with a font configuration of DejaVu faces alone");
    const std::unique_ptr<TForm1> layout = LayoutAsWritten();
    const int lineHeight = Application->WidgetSet().MeasureTextHeight(Form1->Font());
    QVERIFY(lineHeight != layout->TextHeight());
    QCOMPARE(Form1->Image1->Width(),
             (2 * layout->Image1->Width() * lineHeight + layout->TextHeight()) /
                 (2 * layout->TextHeight()));
    QCOMPARE(WidgetOf(Form1->Memo1)->font().stretch(), 100);
  }

  // Last, since the run that returns here frees the form and closes the backend.
  void CloseDuringDrawingLetsItFinish() {
    const QImage expected = ReferenceDrawing(0, 0);
    QWidget* window = WidgetOf(Form1);
    bool openAtLastSeeds = false;
    QImage drawn;
    const TMessageHook hook([&](int call) {
      if (call == 10) window->close();
      if (call == MessageRoundsPerDrawing)
        openAtLastSeeds = Application->Terminated() && window->isVisible();
    });
    // The click returns once the drawing has, while the form is still there to look at.
    QTimer::singleShot(0, Button(), [&drawn] {
      Click(Button());
      drawn = Bitmap();
    });
    Application->Run();
    QVERIFY(Application->Terminated());
    QCOMPARE(hook.Calls(), MessageRoundsPerDrawing);
    QVERIFY(openAtLastSeeds);
    QCOMPARE(drawn, expected);
    // The run's end freed the form, its controls and their windows.
    QCOMPARE(Application->MainForm(), nullptr);
    QCOMPARE(Application->ComponentCount(), std::size_t{0});
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }
};

int main(int argc, char** argv) {
  TWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
