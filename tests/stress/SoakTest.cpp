// A thousand drawings in one process, each started by a click on the real button from within the
// application's own message loop, must not make the resident memory grow by a mebibyte: one
// drawing allocates nothing that outlives it. Under AddressSanitizer the resident size says
// nothing (the sanitizer keeps freed memory back on purpose), so that build runs a shorter loop
// for the leak check at exit and skips the size check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "ControlWidgets.h"
#include "DrawingTracker.h"
#include "MainWindow.h"

namespace {

constexpr int WarmUpDrawings = 20;
constexpr std::int64_t AllowedGrowth = 1024 * 1024;

// Resident bytes, from the second field of /proc/self/statm (in pages).
std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t sizePages = 0;
  std::int64_t residentPages = 0;
  statm >> sizePages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

// Clicks its way through the options and the button, one drawing per turn of the message loop,
// and ends the loop after the last one.
class TSoak {
 public:
  TSoak(WindowTest::TMainWindow& window, int drawings) : FWindow(window), FDrawings(drawings) {}

  void Start() {
    QTimer::singleShot(0, &FContext, [this] { Turn(); });
  }

  std::int64_t ResidentAfterWarmUp() const noexcept { return FResidentAfterWarmUp; }
  std::int64_t ResidentAtEnd() const noexcept { return FResidentAtEnd; }

 private:
  void Turn() {
    if (FDone == WarmUpDrawings) FResidentAfterWarmUp = ResidentBytes();
    if (FDone == WarmUpDrawings + FDrawings) {
      FResidentAtEnd = ResidentBytes();
      FWindow.Window()->close();
      return;
    }
    // Each of the six option pairs in turn, chosen as a person would.
    const int rotation = FDone % 3;
    const int style = (FDone / 3) % 2;
    QTest::mouseClick(
        WindowTest::RadioButtons(Form1->RotateRBox)[static_cast<std::size_t>(rotation)],
        Qt::LeftButton);
    QTest::mouseClick(WindowTest::RadioButtons(Form1->StyleBox)[static_cast<std::size_t>(style)],
                      Qt::LeftButton);
    QTest::mouseClick(FWindow.Button(), Qt::LeftButton);
    ++FDone;
    QTimer::singleShot(0, &FContext, [this] { Turn(); });
  }

  WindowTest::TMainWindow& FWindow;
  int FDrawings;
  int FDone = 0;
  QObject FContext;
  std::int64_t FResidentAfterWarmUp = 0;
  std::int64_t FResidentAtEnd = 0;
};

TEST(Soak, AThousandDrawingsKeepTheResidentMemory) {
  WindowTest::QuietUnacceptedEventWarnings();
  WindowTest::TMainWindow window;
  Stress::TDrawingTracker drawings;

  TSoak soak(window, VANTRELLE_STRESS_SOAK_DRAWINGS);
  soak.Start();
  Toolkit::Application->Run();

  EXPECT_EQ(drawings.Started(), WarmUpDrawings + VANTRELLE_STRESS_SOAK_DRAWINGS);
  EXPECT_EQ(drawings.Nested(), 0);
  EXPECT_EQ(drawings.Incomplete(), 0) << drawings.FirstIncomplete();
  // The message is only made when the check fails, so front() is there.
  EXPECT_TRUE(window.ErrorBoxes().empty()) << window.ErrorBoxes().front().Text.toStdString();

  const std::int64_t growth = soak.ResidentAtEnd() - soak.ResidentAfterWarmUp();
  std::printf(
      "%d drawings: resident %lld KiB after the warm-up, %lld KiB at the end (%+lld KiB)\n",
      VANTRELLE_STRESS_SOAK_DRAWINGS, static_cast<long long>(soak.ResidentAfterWarmUp() / 1024),
      static_cast<long long>(soak.ResidentAtEnd() / 1024), static_cast<long long>(growth / 1024));
#if !VANTRELLE_STRESS_SANITIZED
  EXPECT_LT(growth, AllowedGrowth);
#endif
}

}  // namespace
