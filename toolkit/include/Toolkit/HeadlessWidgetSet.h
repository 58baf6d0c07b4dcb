// The backend without windows, for the renderer and the unit tests: no peers, a screen of 96
// dots per inch on which a line of the layout's font is 13 pixels high, and message handling
// that has no messages. Tests can hook that handling to act in the middle of a drawing, and
// can answer the error box.
#pragma once

#include <functional>
#include <string>

#include "Toolkit/WidgetSet.h"

namespace Toolkit {

class THeadlessWidgetSet : public TWidgetSet {
 public:
  std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override;
  void ProcessMessages() override;
  void HandleMessage() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  std::int32_t ScreenPixelsPerInch() override { return 96; }
  std::int32_t MeasureTextHeight(const TFont& font) override;

  /// Runs inside every ProcessMessages call, as the window's events would.
  std::function<void()> OnProcessMessages;
  /// Runs for every HandleMessage call; with none set, a waiting loop would never end, so
  /// HandleMessage then marks the application as ending.
  std::function<void()> OnHandleMessage;
  /// Sees every error box; with none set the box is written to standard error.
  std::function<void(const std::string& caption, const std::string& text)> OnErrorBox;
};

/// The headless widget set of the running application; throws when another backend is linked.
THeadlessWidgetSet& HeadlessWidgetSet();

}  // namespace Toolkit
