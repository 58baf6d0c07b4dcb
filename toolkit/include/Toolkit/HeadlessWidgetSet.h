// The backend without windows, for the renderer and the unit tests. By default its screen has
// 96 dots per inch, on which a line of the layout's font is 13 pixels high; tests can set both.
// Every control class gets a recording peer, which writes what reached it (its making, each
// change, the focus, its freeing) to PeerEvents, so that a test sees exactly what the toolkit
// tells a backend. Message handling has no messages: tests can hook it to act in the middle of
// a drawing, and can answer the error box. It serves the commands' services that a test lets it
// serve (both, to start with), and notes each picture copied and each save asked for in place
// of a clipboard and a dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Toolkit/WidgetSet.h"

namespace Toolkit {

/// One thing that reached a recording peer, with the name its control had then.
struct TPeerEvent {
  enum class TKind { Made, Changed, Focused, Freed };
  TKind Kind = TKind::Changed;
  std::string Control;
  /// For Changed only.
  TPeerChange Change = TPeerChange::Bounds;
  friend bool operator==(const TPeerEvent&, const TPeerEvent&) = default;
};

class THeadlessWidgetSet : public TWidgetSet {
 public:
  THeadlessWidgetSet();

  void ProcessMessages() override;
  /// Without windows a waiting loop would never end, so this marks the application as ending.
  void HandleMessage() override;
  /// No message ever comes, so this handles what waits (OnProcessMessages) and returns at once.
  void WaitMessages(std::int32_t milliseconds) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  std::int32_t ScreenPixelsPerInch() override { return PixelsPerInch; }
  /// LineHeight when set; otherwise 13 pixels for characters 11 high, other heights in the same
  /// proportion.
  std::int32_t MeasureTextHeight(const TFont& font) override;
  bool Serves(TCommandService service) const noexcept override;
  void CopyPicture(const TBitmap& picture) override;
  void SavePicture(const TBitmap& picture, const TSaveFileQuestion& question) override;

  /// The screen's dots per inch.
  std::int32_t PixelsPerInch = 96;
  /// The height of a line of text in any font; 0 for the proportion above.
  std::int32_t LineHeight = 0;
  /// What reached the peers, in order.
  std::vector<TPeerEvent> PeerEvents;
  /// The services it says it serves.
  std::vector<TCommandService> Services{TCommandService::Clipboard, TCommandService::SaveFile,
                                        TCommandService::SecondWindow};
  /// The pictures put on the clipboard, and the questions of the saves asked for, in order.
  std::vector<const TBitmap*> CopiedPictures;
  std::vector<TSaveFileQuestion> SaveQuestions;

  /// Runs inside every ProcessMessages call, as the window's events would.
  std::function<void()> OnProcessMessages;
  /// Sees every error box; with none set the box is written to standard error.
  std::function<void(const std::string& caption, const std::string& text)> OnErrorBox;
};

/// The headless widget set of the running application; throws when another backend is linked.
THeadlessWidgetSet& HeadlessWidgetSet();

}  // namespace Toolkit
