// A seeded random user of the real window: clicks on the Draw button, on every option button
// and anywhere on the window, keys (Tab, Shift+Tab, arrows, Space, Enter, letters), typing into
// the memo and, in the stream's last twentieth, close requests, sent through Qt Test as a
// person's would be, since a close ends what presses can start. Each step of the
// stream waits in Qt's queue like any other message, so a drawing under way handles the steps
// that come due during it; a click then starts a drawing nested in the running one, down to
// MaxDepth drawings at a time. After every event the user checks what must always hold and
// keeps a note of each breach, numbered by event, so that a run can be repeated from its seed.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DrawingTracker.h"
#include "MainWindow.h"

namespace Stress {

class TRandomUser {
 public:
  static constexpr int MaxDepth = 3;

  TRandomUser(WindowTest::TMainWindow& window, const TDrawingTracker& drawings, std::uint32_t seed,
              int events);

  /// Puts the first step in the queue; the message loop does the rest.
  void Start();
  bool Finished() const noexcept { return FDone >= FEvents; }

  const std::vector<std::string>& Breaches() const noexcept { return FBreaches; }
  int CloseRequests() const noexcept { return FCloseRequests; }
  /// How many events came while that many drawings were under way (0 to MaxDepth).
  int EventsAtDepth(int depth) const { return FEventsAtDepth.at(static_cast<std::size_t>(depth)); }
  int StyleChangesDuringDrawings() const noexcept { return FStyleChangesDuringDrawings; }

 private:
  /// One kind of event that the user sends.
  using TAction = void (TRandomUser::*)();

  void Step();
  TAction PickAction();
  void ClickButton();
  void ClickOption();
  void ClickAnywhere();
  void PressKey();
  void TypeIntoMemo();
  void CloseWindow();
  void PostCloseEvent();
  /// Whether a click now on the button, or Space or Enter on it, would go past MaxDepth.
  bool AtMaxDepth() const noexcept { return FDrawings.Depth() >= MaxDepth; }
  bool ReachesButton(const QWidget* target) const;
  void CheckAfterEvent();
  void Breach(const std::string& what);

  // Plain arithmetic on the engine's output, so that a seed gives the same stream with any
  // standard library.
  std::uint32_t Pick(std::uint32_t count) { return static_cast<std::uint32_t>(FRandom() % count); }
  double PickFraction() {
    return static_cast<double>(FRandom()) / static_cast<double>(std::mt19937::max());
  }

  WindowTest::TMainWindow& FWindow;
  const TDrawingTracker& FDrawings;
  std::mt19937 FRandom;
  int FEvents;
  int FDone = 0;
  QObject FContext;
  std::vector<std::string> FBreaches;
  int FCloseRequests = 0;
  /// The drawings started when the application was first seen ending; -1 before.
  int FStartedAtEnd = -1;
  std::array<int, MaxDepth + 1> FEventsAtDepth{};
  int FStyleChangesDuringDrawings = 0;
};

}  // namespace Stress
