// What only the Qt backend does with the main window, on Qt's offscreen platform: texts whole in
// Qt's measures, the focus look, the memo's menu, the screen after every handling of messages,
// clicks that Qt delivers in the middle of a drawing, other dots per inch, stand-in faces and
// the desktop's dark palette. What every backend does is in tests/backends. The form is built
// the way the program builds it; what a widget shows is checked against the property of its
// control that it stands for. Each test runs in a process of its own, since a program shows its
// main form once; a test that needs an environment of its own sets it before the window opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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
#include <QtGlobal>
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

class QtWindow : public testing::Test {
 protected:
  // Opens the main window in the environment given, which the backend reads as it starts.
  void Open(std::initializer_list<std::pair<const char*, const char*>> environment = {}) {
    for (const auto& [name, value] : environment) qputenv(name, value);
    FMainWindow = std::make_unique<const TMainWindow>();
  }
  // The window's end is the application's run's end.
  void TearDown() override { FMainWindow.reset(); }

  std::unique_ptr<const TMainWindow> FMainWindow;
};

// The window's own face where the layout and the desktop have their say: its icon, and the
// desktop's colour of button faces in the picture before the first drawing.
void ShowsTheIconAndAnEmptyPicture() {
  EXPECT_EQ(WidgetOf(Form1)->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  ASSERT_EQ(Form1->Image1->Picture(), nullptr);
  const QColor face = QApplication::palette().color(QPalette::Window);
  const QImage empty = ScreenImage(Picture());
  for (const QPoint at : {QPoint(0, 0), QPoint(212, 212), QPoint(424, 424)})
    EXPECT_EQ(empty.pixelColor(at), face) << at.x() << ", " << at.y();
}

// Every text shows whole in Qt's own measures: captions and items no wider than their widgets,
// the memo's lines each on a line of its own, in sight up to the last one with text.
void ShowsTextsWhole() {
  auto* button = static_cast<QPushButton*>(Button());
  EXPECT_LE(button->sizeHint().width(), button->width());
  for (const Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
    auto* box = static_cast<QGroupBox*>(WidgetOf(group));
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    EXPECT_LT(label.right(), box->width()) << group->Name();
    for (QRadioButton* radio : RadioButtons(group)) {
      EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString();
      EXPECT_TRUE(box->rect().contains(radio->geometry())) << radio->text().toStdString();
    }
  }

  auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
  EXPECT_EQ(memo->palette().color(QPalette::Base), QtBackend::ToQColor(Form1->Memo1->Color()));
  const QStringList lines = memo->toPlainText().split('\n');
  qsizetype lastWithText = lines.size() - 1;
  while (lastWithText >= 0 && lines[lastWithText].isEmpty()) --lastWithText;
  ASSERT_GT(lastWithText, 0);
  for (int i = 0; i < lines.size(); ++i) {
    const QTextBlock block = memo->document()->findBlockByNumber(i);
    EXPECT_EQ(block.layout()->lineCount(), 1) << lines[i].toStdString();
    if (i <= lastWithText) {
      EXPECT_LT(memo->cursorRect(QTextCursor(block)).bottom(), memo->viewport()->height())
          << lines[i].toStdString();
    }
  }
}

}  // namespace

TEST_F(QtWindow, ShowsTheIconAndTextsWhole) {
  Open();
  ShowsTheIconAndAnEmptyPicture();
  ShowsTextsWhole();
}

// The button that Enter presses shows that it has the focus from the start, not only once
// the keyboard has moved the focus; it looks as it does after Tab brings the focus back.
TEST_F(QtWindow, ShowsTheFocusFromTheStart) {
  Open();
  ASSERT_EQ(QApplication::focusWidget(), Button());
  const QImage atStart = ScreenImage(Button());
  QTest::keyClick(Button(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), WidgetOf(Form1->Memo1));
  Settle();
  EXPECT_NE(atStart, ScreenImage(Button())) << "the focused button looks like an unfocused one";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), Button());
  Settle();
  EXPECT_EQ(ScreenImage(Button()), atStart);
  // The button with the focus looks like the default button, and only while it has it.
  EXPECT_TRUE(static_cast<QPushButton*>(Button())->isDefault());
  WidgetOf(Form1->Memo1)->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(static_cast<QPushButton*>(Button())->isDefault());
}

// The memo's context menu is a window of its own, and speaks in the form's font all the same.
TEST_F(QtWindow, TheMemosMenuHasTheWindowsFont) {
  Open();
  auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(Form1->Memo1));
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(memo->viewport(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const QFont shown = menu->font();
  menu->close();
  EXPECT_EQ(shown.families(), memo->font().families());
  EXPECT_EQ(shown.pixelSize(), memo->font().pixelSize());
  EXPECT_EQ(shown.stretch(), memo->font().stretch());
}

// After each handling of messages during a drawing the screen shows the picture as it then
// stands, not only at the drawing's end.
TEST_F(QtWindow, TheScreenFollowsTheDrawingAtEveryHandlingOfMessages) {
  Open();
  int matchingScreens = 0;
  {
    const TMessageHook hook(
        [&](int) { matchingScreens += ScreenImage(Picture()) == Bitmap() ? 1 : 0; });
    QTest::keyClick(Button(), Qt::Key_Space);
    EXPECT_EQ(hook.Calls(), MessageRoundsPerDrawing);
  }
  EXPECT_EQ(matchingScreens, MessageRoundsPerDrawing);
  EXPECT_EQ(Bitmap(), ReferenceDrawing(0, 0));
}

// A click that Qt hands over in the middle of a drawing: the style counts from the next seed,
// the rotation from the next drawing.
TEST_F(QtWindow, AClickDuringADrawingCountsFromTheNextSeedOrDrawing) {
  Open();
  for (const bool style : {true, false}) {
    SCOPED_TRACE(style ? "style" : "rotation");
    Toolkit::TRadioGroup* group = style ? Form1->StyleBox : Form1->RotateRBox;
    {
      const TMessageHook hook([&](int call) {
        if (call == 20) Click(RadioButton(group, 1));
      });
      Click(Button());
    }
    EXPECT_EQ(group->ItemIndex(), 1);
    const QImage drawn = Bitmap();
    Click(RadioButton(group, 0));

    const QImage plain = ReferenceDrawing(0, 0);
    if (style) {
      EXPECT_EQ(drawn, ReferenceDrawing(0, 0, [](TForm1& form, int call) {
                  if (call == 20) form.StyleBox->SetItemIndex(1);
                }));
      EXPECT_NE(drawn, plain);
      EXPECT_NE(drawn, ReferenceDrawing(0, 1));
    } else {
      EXPECT_EQ(drawn, plain);
    }
  }
}

TEST_F(QtWindow, AClickOnTheButtonDuringADrawingNestsADrawing) {
  Open();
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
  EXPECT_EQ(calls, 2 * MessageRoundsPerDrawing);
  const QImage drawn = Bitmap();
  Click(RadioButton(Form1->RotateRBox, 0));

  EXPECT_EQ(drawn, ReferenceDrawing(0, 0, [](TForm1& form, int call) {
              if (call != 20) return;
              form.RotateRBox->SetItemIndex(1);
              form.DrawBtnClick(nullptr);
            }));
  // The outer drawing went on over the nested one.
  EXPECT_NE(drawn, ReferenceDrawing(1, 0));
}

// On a screen of 144 dots per inch the font grows to 17 pixels and the controls with its line.
TEST_F(QtWindow, FollowsTheScreensDotsPerInch) {
  Open({{"QT_FONT_DPI", "144"}});
  ASSERT_EQ(Application->WidgetSet().ScreenPixelsPerInch(), 144);
  const std::unique_ptr<TForm1> layout = LayoutAsWritten();
  ASSERT_EQ(layout->PixelsPerInch(), 96);
  // The font keeps its size in points: its height in pixels times 144 / 96, rounded away
  // from zero (-11 becomes -16.5 and then -17).
  EXPECT_EQ(Form1->Font().Height,
            static_cast<std::int32_t>(std::lround(layout->Font().Height * 144.0 / 96.0)));
  const QFontMetricsF metrics(WidgetOf(Form1->Memo1)->font());
  const int lineHeight =
      static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
  EXPECT_EQ(Application->WidgetSet().MeasureTextHeight(Form1->Font()), lineHeight);
  ASSERT_GT(lineHeight, layout->TextHeight());

  // Every control grows with the line: its layout bounds times the measured line height over
  // the layout's, rounded to the nearest pixel.
  const int textHeight = layout->TextHeight();
  const auto scaled = [lineHeight, textHeight](int pixels) {
    return Toolkit::MulDiv(pixels, lineHeight, textHeight);
  };
  const std::vector<Toolkit::TControl*> written = ControlsOf(*layout);
  const std::vector<Toolkit::TControl*> shown = ControlsOf(*Form1);
  ASSERT_EQ(shown.size(), written.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QRect bounds = BoundsOf(*written[i]);
    QWidget* widget = WidgetOf(shown[i]);
    EXPECT_EQ(widget->font().pixelSize(), -Form1->Font().Height);
    EXPECT_EQ(BoundsOf(*shown[i]), QRect(scaled(bounds.x()), scaled(bounds.y()),
                                         scaled(bounds.width()), scaled(bounds.height())));
    EXPECT_EQ(widget->geometry(), BoundsOf(*shown[i]));
  }
  // The window's own outer size is not scaled.
  EXPECT_EQ(WidgetOf(Form1)->frameGeometry().size(), QSize(layout->Width(), layout->Height()));

  // The controls' parts grow with them: a radio button's indicator stays as tall as a line
  // of text, as the classic desktop's 13 pixels are at 96 dots per inch, and the frames
  // thicken in step.
  QRadioButton* radio = RadioButton(Form1->RotateRBox, 0);
  QStyleOptionButton radioOption;
  radioOption.initFrom(radio);
  const QRect indicator =
      radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &radioOption, radio);
  EXPECT_EQ(indicator.height(), scaled(13));
  EXPECT_EQ(indicator.width(), scaled(13));
  // A check box's, as a check box's peer makes one in the same style, alike.
  const QCheckBox box;
  QStyleOptionButton boxOption;
  boxOption.initFrom(&box);
  const QRect boxIndicator =
      box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &boxOption, &box);
  EXPECT_EQ(boxIndicator.height(), scaled(13));
  EXPECT_EQ(boxIndicator.width(), scaled(13));
  EXPECT_EQ(static_cast<QFrame*>(WidgetOf(Form1->Memo1))->frameWidth(), scaled(1));

  Click(Button());
  const QImage drawn = Bitmap();
  EXPECT_EQ(drawn.size(), Picture()->size());
  // The seeds lie round the middle of the picture as it now is.
  QRect seeds;
  for (int y = 1; y < drawn.height() - 1; ++y) {
    for (int x = 1; x < drawn.width() - 1; ++x) {
      if (drawn.pixel(x, y) != qRgb(255, 255, 255)) seeds |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_LE(std::abs(seeds.center().x() - drawn.width() / 2), 2);
  EXPECT_LE(std::abs(seeds.center().y() - drawn.height() / 2), 2);
}

// A dark colour scheme: the window follows the desktop. (That the memo's text stays readable
// on its fixed yellow is every backend's, in tests/backends.)
TEST_F(QtWindow, TakesTheColoursOfADarkDesktop) {
  Open({{"QT_QPA_PLATFORMTHEME", "qt6ct"}, {"XDG_CONFIG_HOME", VANTRELLE_DARK_THEME_DIR}});
  const QPalette desktop = QApplication::palette();
  ASSERT_LT(desktop.color(QPalette::Window).lightness(), 96) << "the scheme is not dark";
  EXPECT_EQ(WidgetOf(Form1)->palette().color(QPalette::Window), desktop.color(QPalette::Window));
  EXPECT_EQ(RadioButton(Form1->StyleBox, 0)->palette().color(QPalette::WindowText),
            desktop.color(QPalette::WindowText));
}

// Where the usual stand-in face is hidden from the font configuration, another installed face
// that measures as the layout's face stands in, and the window comes up as laid out: no
// control scaled, every text whole.
TEST_F(QtWindow, MeasuresAStandInWhereTheUsualOneIsMissing) {
  Open({{"FONTCONFIG_FILE", VANTRELLE_FONTS_WITHOUT_LIBERATION_SANS}});
  const QFont font = WidgetOf(Form1->Memo1)->font();
  const QString family = QFontInfo(font).family();
  EXPECT_NE(family, QStringLiteral("Liberation Sans"));
  EXPECT_GE(font.stretch(), 85);
  EXPECT_LE(font.stretch(), 110);
  const std::unique_ptr<TForm1> layout = LayoutAsWritten();
  const QFontMetricsF metrics(font);
  EXPECT_EQ(static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent())),
            layout->TextHeight());
  const std::vector<Toolkit::TControl*> written = ControlsOf(*layout);
  const std::vector<Toolkit::TControl*> shown = ControlsOf(*Form1);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(BoundsOf(*shown[i]), BoundsOf(*written[i]));
    EXPECT_EQ(WidgetOf(shown[i])->geometry(), BoundsOf(*shown[i]));
  }
  EXPECT_EQ(WidgetOf(Form1)->frameGeometry(), BoundsOf(*Form1));
  ShowsTheIconAndAnEmptyPicture();
  ShowsTextsWhole();
}

// With no installed face that measures as the layout's, the desktop's substitute is used and
// the controls follow its line height, as on a screen of other dots per inch.
TEST_F(QtWindow, ScalesWhereNoFaceMeasuresAsTheLayoutsOne) {
  Open({{"FONTCONFIG_FILE", VANTRELLE_FONTS_DEJAVU_ONLY}});
  const std::unique_ptr<TForm1> layout = LayoutAsWritten();
  const int lineHeight = Application->WidgetSet().MeasureTextHeight(Form1->Font());
  EXPECT_NE(lineHeight, layout->TextHeight());
  EXPECT_EQ(Form1->Image1->Width(),
            Toolkit::MulDiv(layout->Image1->Width(), lineHeight, layout->TextHeight()));
  EXPECT_EQ(WidgetOf(Form1->Memo1)->font().stretch(), 100);
}
