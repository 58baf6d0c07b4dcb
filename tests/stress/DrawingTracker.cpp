#include "DrawingTracker.h"

#include <algorithm>

namespace Stress {

TDrawingTracker::TDrawingTracker()
    : FOriginalClick(Form1->DrawBtn->OnClick), FMessageHook([this](int /*call*/) {
        if (!FRunning.empty()) ++FRunning.back().MessageRounds;
      }) {
  Form1->DrawBtn->OnClick = [this](Toolkit::TObject* sender) {
    Begin();
    // A drawing that throws still ends here, so the records stay in step with the nesting.
    struct TEnd {
      TDrawingTracker& Tracker;
      ~TEnd() { Tracker.End(); }
    } end{*this};
    FOriginalClick(sender);
  };
}

TDrawingTracker::~TDrawingTracker() {
  // A run that has ended has freed the form, and with it all that is hooked.
  if (Toolkit::Application->Finished()) return;
  if (Toolkit::TBitmap* picture = Form1->Image1->Picture()) picture->Canvas().SetObserver(nullptr);
  Form1->DrawBtn->OnClick = FOriginalClick;
}

void TDrawingTracker::Begin() {
  if (!FRunning.empty()) ++FNested;
  ++FStarted;
  FRunning.emplace_back();
  FMaxDepth = std::max(FMaxDepth, Depth());
  // The first use of the canvas is what gives the picture its bitmap; the drawing is about to
  // make that use itself, so watching the canvas from here changes nothing it sees.
  Form1->Image1->Canvas().SetObserver(this);
}

void TDrawingTracker::End() {
  const TRecord record = FRunning.back();
  FRunning.pop_back();
  if (record.Rectangles == 1 && record.Ellipses == SeedsPerDrawing &&
      record.MessageRounds == WindowTest::MessageRoundsPerDrawing) {
    return;
  }
  if (FIncomplete++ == 0) {
    FFirstIncomplete = "drawing " + std::to_string(FStarted) + " at depth " +
                       std::to_string(Depth() + 1) + ": " + std::to_string(record.Rectangles) +
                       " frames, " + std::to_string(record.Ellipses) + " seeds, " +
                       std::to_string(record.MessageRounds) + " rounds of messages";
  }
}

void TDrawingTracker::ShapeDrawn(const Toolkit::TShapeCall& call) {
  if (FRunning.empty()) return;
  TRecord& record = FRunning.back();
  if (call.Kind == Toolkit::TShapeKind::Rectangle) {
    ++record.Rectangles;
  } else {
    ++record.Ellipses;
  }
}

}  // namespace Stress
