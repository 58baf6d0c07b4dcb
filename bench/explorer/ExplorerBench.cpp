// What the explorer costs as a person uses it: the real explorer form, built from its layout and
// shown by the Qt backend (on Qt's offscreen platform unless another is asked for), its turn
// slider moved by the key presses Qt hands it, as a person's keys reach it.
//
//   - A slider step at 901 seeds: from the press of the right arrow to the finished picture with
//     its counts painted (the picture's paint after the drawing's end, handled by Qt).
//   - A slider step at 100,000 seeds: from the press to the first picture painted, and to the
//     finished one with its counts; and while it draws, how long input waits to be handled: a
//     second thread posts a timestamped event to the window every millisecond, and each one's
//     wait from its posting to its handling is read as it is handled, as the keys and the
//     mouse's events wait in the same queue.
//   - A newer value during a drawing of 100,000 seeds: a press posted to the slider while the
//     drawing is under way, and the time from it to the newer value's finished picture.
//
// Every finished picture is checked against the renderer's drawing of the same options, pixel
// for pixel, and the run fails (exit code 1) on any difference, so that the figures are those of
// the right pictures. The figures go to standard output as a Markdown table, with their goals.
//
// Usage: vantrelle-explorer-bench [--steps N] [--drawings N]   (200 steps, 11 drawings)
#include <QApplication>
#include <QEvent>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Explorer/ExplorerModel.h"
#include "Explorer/U_Explorer.h"
#include "QtBackend/QtControlPeer.h"
#include "QtBackend/QtWidgetSet.h"
#include "Render/Growth.h"
#include "Spirals/SpiralCounts.h"
#include "Spirals/Turn.h"
#include "Toolkit/Forms.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "vantrelle-explorer-bench: %s\n", why.c_str());
  // At once: the window and the toolkit are in the middle of their work, which the ending of
  // static objects would pull from under them.
  std::fflush(stdout);
  std::_Exit(1);
}

QWidget& WidgetOf(const Toolkit::TControl* control) {
  const auto* peer = QtBackend::TQtControlPeer::Of(control);
  if (peer == nullptr || peer->Widget() == nullptr) Fail(control->Name() + " has no Qt widget");
  return *peer->Widget();
}

// Notes when the picture's widget paints, so that a figure ends when the screen's picture does:
// how many paints, and how many pictures the explorer had finished at the last paint that came
// while it was not drawing. The drawing's last seed always comes after its last handling of
// messages, so its finished picture is always painted after the drawing, not inside it.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget& picture) { picture.installEventFilter(this); }
  std::int64_t Paints() const noexcept { return FPaints; }
  std::int32_t FinishedAtLastPaint() const noexcept { return FFinishedAtLastPaint; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++FPaints;
      if (!ExplorerForm->Drawing()) FFinishedAtLastPaint = ExplorerForm->FinishedDrawings();
    }
    return false;
  }

 private:
  std::int64_t FPaints = 0;
  std::int32_t FFinishedAtLastPaint = -1;
};

// An event that stands for input: posted with its time, handled where the keys would be.
class TProbeEvent : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  explicit TProbeEvent(TClock::time_point posted) : QEvent(Kind()), Posted(posted) {}
  TClock::time_point Posted;
};

class TProbeReceiver : public QObject {
 public:
  std::vector<double> Waits;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != TProbeEvent::Kind()) return QObject::event(event);
    Waits.push_back(Milliseconds(TClock::now() - static_cast<TProbeEvent*>(event)->Posted));
    return true;
  }
};

// Posts a probe every millisecond from a thread of its own, until it goes; posting is safe
// from any thread, and the probes wait in the queue of the window's thread.
class TProbeThread {
 public:
  explicit TProbeThread(TProbeReceiver& receiver)
      : FThread([this, &receiver] {
          while (!FStop.load()) {
            QCoreApplication::postEvent(&receiver, new TProbeEvent(TClock::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~TProbeThread() {
    FStop.store(true);
    FThread.join();
  }
  TProbeThread(const TProbeThread&) = delete;
  TProbeThread& operator=(const TProbeThread&) = delete;

 private:
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

class TExplorerBench {
 public:
  TExplorerBench()
      : FSlider(dynamic_cast<QSlider*>(&WidgetOf(ExplorerForm->TurnBar))),
        FPaints(WidgetOf(ExplorerForm->Picture)) {
    if (FSlider == nullptr) Fail("the turn bar's widget is not a QSlider");
    while (ExplorerForm->Drawing()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    FSlider->setFocus();
  }

  // Handles the window's messages until a picture finished after the `finished` ones has been
  // painted.
  void WaitUntilPainted(std::int32_t finished) {
    const TClock::time_point limit = TClock::now() + std::chrono::seconds(60);
    while (FPaints.FinishedAtLastPaint() <= finished) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (TClock::now() > limit) Fail("the explorer did not finish its picture within 60 s");
    }
  }

  // One press of the right arrow on the slider, as Qt hands a person's key to it, and the time
  // to the finished picture on screen.
  double Step() {
    const std::int32_t finishedBefore = ExplorerForm->FinishedDrawings();
    const TClock::time_point pressed = TClock::now();
    QTest::keyClick(FSlider, Qt::Key_Right);
    WaitUntilPainted(finishedBefore);
    const double time = Milliseconds(TClock::now() - pressed);
    if (ExplorerForm->FinishedDrawings() != finishedBefore + 1) {
      Fail("a step finished " + std::to_string(ExplorerForm->FinishedDrawings() - finishedBefore) +
           " pictures instead of one");
    }
    CheckPicture();
    return time;
  }

  struct TManySeedsStep {
    double FirstPicture = 0;
    double Finished = 0;
    double LongestWait = 0;
  };

  // A step at 100,000 seeds with the probes running: the first picture painted after the
  // press, the finished one, and the longest any probe waited.
  TManySeedsStep ManySeedsStep() {
    TProbeReceiver receiver;
    TManySeedsStep step;
    const std::int64_t paintsBefore = FPaints.Paints();
    const std::int32_t finishedBefore = ExplorerForm->FinishedDrawings();
    bool painted = false;
    QtWidgetSet().OnMessagesProcessed = [&] {
      if (!painted && FPaints.Paints() > paintsBefore) {
        painted = true;
        step.FirstPicture = Milliseconds(TClock::now() - FPressed);
      }
    };
    {
      const TProbeThread probes(receiver);
      FPressed = TClock::now();
      QTest::keyClick(FSlider, Qt::Key_Right);
      WaitUntilPainted(finishedBefore);
      step.Finished = Milliseconds(TClock::now() - FPressed);
    }
    QtWidgetSet().OnMessagesProcessed = nullptr;
    // The probes still waiting are handled now: their waits count too.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!painted) step.FirstPicture = step.Finished;
    if (receiver.Waits.empty()) Fail("no probe was handled during a drawing");
    step.LongestWait = *std::max_element(receiver.Waits.begin(), receiver.Waits.end());
    CheckPicture();
    return step;
  }

  // A press that comes while a drawing of 100,000 seeds is under way: posted to the slider by
  // a second thread 5 ms after the first press, as the window system would deliver it; the
  // time from it to the newer value's finished picture.
  double NewerValue() {
    const std::int32_t replacedBefore = ExplorerForm->ReplacedDrawings();
    const std::int32_t finishedBefore = ExplorerForm->FinishedDrawings();
    std::atomic<TClock::time_point> posted{TClock::time_point{}};
    std::thread presser([this, &posted] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      posted.store(TClock::now());
      QCoreApplication::postEvent(FSlider,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
      QCoreApplication::postEvent(FSlider,
                                  new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
    });
    const std::int32_t positionBefore = ExplorerForm->TurnBar->Position();
    QTest::keyClick(FSlider, Qt::Key_Right);
    presser.join();
    // The newer value's picture: the slider has taken the second press, its drawing (the one
    // it replaced, or one after the first had finished) has ended, and it has been painted.
    const TClock::time_point limit = TClock::now() + std::chrono::seconds(60);
    while (ExplorerForm->TurnBar->Position() != positionBefore + 2 || ExplorerForm->Drawing()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (TClock::now() > limit) Fail("the press during the drawing did not move the slider");
    }
    WaitUntilPainted(ExplorerForm->FinishedDrawings() - 1);
    const double time = Milliseconds(TClock::now() - posted.load());
    // The drawing under way was given up for the newer value, or had no pause left and
    // finished before the newer value's drawing: never a queue of stale ones.
    const std::int32_t replaced = ExplorerForm->ReplacedDrawings() - replacedBefore;
    const std::int32_t finished = ExplorerForm->FinishedDrawings() - finishedBefore;
    if (replaced + finished != 2 || finished < 1) {
      Fail("the press during the drawing gave " + std::to_string(finished) + " finished and " +
           std::to_string(replaced) + " replaced drawings");
    }
    FReplaced += replaced;
    CheckPicture();
    return time;
  }

  /// How many drawings under way a newer value replaced.
  std::int32_t Replaced() const noexcept { return FReplaced; }

  void SetSeeds(std::int32_t seeds) {
    Render::TRenderOptions options = ExplorerForm->Options();
    options.Seeds = seeds;
    const std::int32_t finishedBefore = ExplorerForm->FinishedDrawings();
    ExplorerForm->Explore(options);
    WaitUntilPainted(finishedBefore);
    if (ExplorerForm->Options().Seeds != seeds) Fail("the explorer did not take the seeds");
    CheckPicture();
  }

 private:
  static QtBackend::TQtWidgetSet& QtWidgetSet() {
    return dynamic_cast<QtBackend::TQtWidgetSet&>(Toolkit::Application->WidgetSet());
  }

  // The picture shown is the renderer's drawing of the options the controls give, and the
  // counts shown are the spiral analysis's of that drawing.
  void CheckPicture() const {
    const Render::TRenderOptions& options = ExplorerForm->Options();
    const Toolkit::TBitmap& shown = *ExplorerForm->Picture->Picture();
    Toolkit::TBitmap expected(options.Size, options.Size);
    Render::DrawGrowth(expected, {Render::TurnOf(options).Theta, options.Style, options.Seeds});
    if (shown.Width() != expected.Width() || shown.Height() != expected.Height() ||
        !std::equal(shown.Pixels(),
                    shown.Pixels() + static_cast<std::size_t>(shown.Width()) *
                                         static_cast<std::size_t>(shown.Height()),
                    expected.Pixels())) {
      Fail("the picture of " + std::to_string(options.Seeds) + " seeds at slider position " +
           std::to_string(ExplorerForm->TurnBar->Position()) + " is not the renderer's");
    }
    const std::string counts = Explorer::CountsWords(
        Spirals::AnalyseDrawing(Render::TurnOf(options), options.Style,
                                {options.Size / 2, options.Size / 2}, options.Seeds));
    if (ExplorerForm->CountsLabel->Caption().find(counts) == std::string::npos) {
      Fail("the counts shown, '" + ExplorerForm->CountsLabel->Caption() + "', are not '" + counts +
           "'");
    }
  }

  QSlider* FSlider;
  TPaintWatch FPaints;
  std::int32_t FReplaced = 0;
  TClock::time_point FPressed{};
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Slowest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// One line of the table: what, the seeds, the median and the slowest of the runs, the goal for
// the median in ms (0 for none).
void Row(const char* what, const char* seeds, const std::vector<double>& runs, double goal) {
  const double median = Median(runs);
  const std::string goalText =
      goal > 0 ? "≤ " + std::to_string(static_cast<int>(goal)) + " ms" : "none";
  const char* result = goal <= 0 ? "-" : median <= goal ? "met" : "missed";
  std::printf("| %s | %s | %.1f ms | %.1f ms | %s | %s |\n", what, seeds, median, Slowest(runs),
              goalText.c_str(), result);
}

int ReadCount(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 100'000) {
    Fail(std::string(option) + " takes a whole number from 1 to 100000, not '" + text + "'");
  }
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  int steps = 200, drawings = 11;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if ((option == "--steps" || option == "--drawings") && i + 1 < argc) {
      ++i;
      (option == "--steps" ? steps : drawings) = ReadCount(argv[i], option.c_str());
    } else {
      Fail("usage: vantrelle-explorer-bench [--steps N] [--drawings N]");
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  try {
    Toolkit::Application->Initialize();
    Toolkit::Application->CreateForm(ExplorerForm);
    // As `Vantrelle --explore` opens it: the start picture drawn, then the window shown.
    ExplorerForm->Explore(Explorer::DefaultOptions());
    ExplorerForm->Show();
    if (!QTest::qWaitForWindowActive(&WidgetOf(ExplorerForm))) Fail("the window is not active");
    TExplorerBench bench;

    std::vector<double> stepTimes;
    for (int i = 0; i < steps; ++i) stepTimes.push_back(bench.Step());

    bench.SetSeeds(Explorer::MostSeeds);
    std::vector<double> firstPictures, finished, longestWaits, newerValues;
    for (int i = 0; i < drawings; ++i) {
      const auto step = bench.ManySeedsStep();
      firstPictures.push_back(step.FirstPicture);
      finished.push_back(step.Finished);
      longestWaits.push_back(step.LongestWait);
      newerValues.push_back(bench.NewerValue());
    }

    std::printf("| what | seeds | median | slowest | goal | result |\n");
    std::printf("| --- | ---: | ---: | ---: | --- | --- |\n");
    Row("slider step to the finished picture with its counts", "901", stepTimes, 8);
    Row("slider step to the first picture", "100,000", firstPictures, 150);
    Row("longest wait of input while it draws", "100,000", longestWaits, 50);
    Row("slider step to the finished picture with its counts", "100,000", finished, 0);
    Row("a newer value during a drawing to its finished picture", "100,000", newerValues, 0);
    std::printf(
        "\n%d steps at 901 seeds, %d drawings of each kind at 100,000. The newer value\n"
        "replaced the drawing under way %d times, and came after its last pause the other\n"
        "%d.\n",
        steps, drawings, bench.Replaced(), drawings - bench.Replaced());
    std::fflush(stdout);
    ExplorerForm->Close();
    Toolkit::Application->Run();
    return 0;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}
