// Watches every drawing that the Draw button starts, nested ones included: it wraps the button's
// OnClick (so the click still comes through Qt, the backend and TButton::Click) and the canvas of
// Image1, and keeps one record per running drawing of the seeds drawn and the rounds of message
// handling. Drawings nest last-in first-out on the one thread, so the innermost record is always
// the one being drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MessageHook.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Graphics.h"

namespace Stress {

/// Seeds 0 to 900.
inline constexpr int SeedsPerDrawing = 901;

class TDrawingTracker : private Toolkit::TCanvasObserver {
 public:
  /// Not copyable, as the message hook it holds is not: both hooks point at this one.
  TDrawingTracker();
  ~TDrawingTracker() override;

  /// Drawings under way now.
  int Depth() const noexcept { return static_cast<int>(FRunning.size()); }
  int MaxDepth() const noexcept { return FMaxDepth; }
  int Started() const noexcept { return FStarted; }
  /// Drawings started while another one was under way.
  int Nested() const noexcept { return FNested; }
  /// Drawings that ended without one white frame, 901 seeds and 57 rounds of messages.
  int Incomplete() const noexcept { return FIncomplete; }
  const std::string& FirstIncomplete() const noexcept { return FFirstIncomplete; }
  /// Rounds of message handling seen in all, inside drawings or not.
  int MessageRounds() const noexcept { return FMessageHook.Calls(); }

 private:
  struct TRecord {
    int Rectangles = 0;
    int Ellipses = 0;
    int MessageRounds = 0;
  };

  void Begin();
  void End();
  void ShapeDrawn(const Toolkit::TShapeCall& call) override;

  Toolkit::TNotifyEvent FOriginalClick;
  std::vector<TRecord> FRunning;
  WindowTest::TMessageHook FMessageHook;
  int FMaxDepth = 0;
  int FStarted = 0;
  int FNested = 0;
  int FIncomplete = 0;
  std::string FFirstIncomplete;
};

}  // namespace Stress
