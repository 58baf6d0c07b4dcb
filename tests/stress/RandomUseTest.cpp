// A long random use of the real window, most of it in the middle of drawings, nested ones
// included. Afterwards the option groups still hold one choice each in the toolkit and on the
// screen alike, nothing reached the error report, close requests (at the stream's end) marked
// the application as ending and let no press start a drawing after them, and a last drawing is
// pixel for pixel the renderer's picture for the options as they then stand, on the screen as
// in the bitmap.
//
// VANTRELLE_STRESS_EVENTS and VANTRELLE_STRESS_SEED set the length and the seed of the stream,
// for a longer run by hand or to repeat a failing one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlWidgets.h"
#include "DrawingTracker.h"
#include "MainWindow.h"
#include "Pictures.h"
#include "RandomUser.h"

namespace {

using Stress::TRandomUser;

constexpr std::uint32_t DefaultSeed = 20240917;
constexpr std::uint32_t DefaultEvents = 10000;

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<std::uint32_t>(std::stoul(text));
}

// The renderer draws with the program's own form and drawing code, without a window: the
// picture the window must end up with.
QImage RendererPicture(std::int32_t rotation, std::int32_t style, const QTemporaryDir& dir) {
  const QString output = dir.filePath(QStringLiteral("expected.png"));
  QProcess renderer;
  renderer.start(
      QStringLiteral(VANTRELLE_RENDER_BINARY),
      {QStringLiteral("--rotation"), QString::number(rotation), QStringLiteral("--style"),
       QString::number(style), QStringLiteral("--output"), output});
  if (!renderer.waitForFinished(120000) || renderer.exitStatus() != QProcess::NormalExit ||
      renderer.exitCode() != 0) {
    ADD_FAILURE() << "vantrelle-render failed: " << renderer.readAllStandardError().toStdString();
    return {};
  }
  return QImage(output).convertToFormat(QImage::Format_RGB32);
}

// Empty when the image shows exactly the bitmap's pixels; otherwise how they differ.
std::string Difference(const QImage& image, const Toolkit::TBitmap& bitmap) {
  if (image.width() != bitmap.Width() || image.height() != bitmap.Height()) {
    return "an image of " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
           " for a bitmap of " + std::to_string(bitmap.Width()) + " x " +
           std::to_string(bitmap.Height());
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  std::string first;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      const std::uint32_t expected = bitmap.Pixel(x, y) & 0xFFFFFFu;
      const std::uint32_t shown = rgb.pixel(x, y) & 0xFFFFFFu;
      if (expected == shown) continue;
      if (differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, " pixels differ, the first at (%d, %d): %06X for %06X", x,
                      y, shown, expected);
        first = text;
      }
    }
  }
  return differing == 0 ? std::string() : std::to_string(differing) + first;
}

TEST(RandomUse, TheWindowStaysWholeUnderARandomStreamOfNestedEvents) {
  WindowTest::QuietUnacceptedEventWarnings();
  WindowTest::TMainWindow window;
  Stress::TDrawingTracker drawings;
  ASSERT_FALSE(Toolkit::Application->Terminated());

  const std::uint32_t seed = FromEnvironment("VANTRELLE_STRESS_SEED", DefaultSeed);
  const auto events = static_cast<int>(FromEnvironment("VANTRELLE_STRESS_EVENTS", DefaultEvents));
  std::printf("random stream: seed %u, %d events\n", seed, events);

  TRandomUser user(window, drawings, seed, events);
  const auto start = std::chrono::steady_clock::now();
  user.Start();
  while (!user.Finished()) WindowTest::QtWidgetSet().HandleMessage();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "%.1f s: %d drawings, %d of them nested, deepest nesting %d; events with 0/1/2/3 drawings "
      "under way %d/%d/%d/%d; %d style changes during drawings, %d close requests\n",
      took.count(), drawings.Started(), drawings.Nested(), drawings.MaxDepth(),
      user.EventsAtDepth(0), user.EventsAtDepth(1), user.EventsAtDepth(2), user.EventsAtDepth(3),
      user.StyleChangesDuringDrawings(), user.CloseRequests());

  for (const std::string& breach : user.Breaches()) ADD_FAILURE() << breach;
  EXPECT_EQ(drawings.Incomplete(), 0) << drawings.FirstIncomplete();
  // The message is only made when the check fails, so front() is there.
  EXPECT_TRUE(window.ErrorBoxes().empty()) << window.ErrorBoxes().front().Text.toStdString();
  // Ending is what a close request does, and only that.
  EXPECT_EQ(Toolkit::Application->Terminated(), user.CloseRequests() > 0);
  QWidget* const mainWindow = window.Window();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_TRUE(mainWindow->isVisible());
  EXPECT_EQ(WindowTest::GroupDisagreement(*Form1->RotateRBox), "");
  EXPECT_EQ(WindowTest::GroupDisagreement(*Form1->StyleBox), "");
  EXPECT_EQ(WindowTest::MemoDisagreement(*Form1->Memo1), "");
  if (events >= 1000) {
    // A stream this long that never reached the cap would not have tested nesting at all.
    EXPECT_EQ(drawings.MaxDepth(), TRandomUser::MaxDepth);
    EXPECT_GT(user.StyleChangesDuringDrawings(), 0);
  }

  // The window still answers: one more click draws the options as they now stand; or, once a
  // close has come, starts nothing, while the draw command itself still draws.
  const int startedBefore = drawings.Started();
  QTest::mouseClick(window.Button(), Qt::LeftButton);
  if (user.CloseRequests() > 0) {
    ASSERT_EQ(drawings.Started(), startedBefore) << "a press after the close drew";
    Form1->DrawBtn->Click();
  }
  ASSERT_EQ(drawings.Started(), startedBefore + 1);
  EXPECT_EQ(drawings.Incomplete(), 0) << drawings.FirstIncomplete();
  // The last seeds come after the last handling of messages; the loop then shows them.
  QCoreApplication::processEvents();

  const Toolkit::TBitmap* picture = Form1->Image1->Picture();
  ASSERT_NE(picture, nullptr);
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage expected =
      RendererPicture(Form1->RotateRBox->ItemIndex(), Form1->StyleBox->ItemIndex(), dir);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(Difference(expected, *picture), "") << "the renderer's picture against the bitmap";
  QWidget* const shown = window.Picture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Difference(shown->grab().toImage(), *picture), "") << "the picture widget";
  EXPECT_EQ(Difference(WindowTest::ScreenImage(shown), *picture), "") << "the window on the screen";
}

}  // namespace
