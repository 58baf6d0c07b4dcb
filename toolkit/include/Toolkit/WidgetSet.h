// The seam between the toolkit and a windowing backend. The toolkit's controls keep their own
// state; a backend gives each one a peer that shows that state and reports the user's actions
// back through the controls' public operations. A program links exactly one backend, which
// defines CreateWidgetSet(); the headless one has no windows at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Toolkit {

class TControl;
struct TFont;

/// What changed on a control, so that its peer can show it.
enum class TPeerChange { Bounds, Caption, Color, Font, Items, ItemIndex, Lines, Picture, Visible };

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual void Changed(TPeerChange what) = 0;
  /// Gives the control the keyboard focus.
  virtual void SetFocus() = 0;
};

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  /// Makes the peer of a control whose parent (if any) already has one.
  virtual std::unique_ptr<TControlPeer> CreatePeer(TControl& control) = 0;
  /// Handles every message that waits, then returns without waiting for more. A quit request
  /// only marks the application as ending.
  virtual void ProcessMessages() = 0;
  /// Waits for one message and handles it (with any that arrive alongside it).
  virtual void HandleMessage() = 0;
  /// Shows a modal error box with a stop icon and an OK button.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  /// Dots per inch of the screen the windows are made on.
  virtual std::int32_t ScreenPixelsPerInch() = 0;
  /// Height in pixels of a line of text in the given font (its Height already in pixels).
  virtual std::int32_t MeasureTextHeight(const TFont& font) = 0;
  /// The show state the program was started with.
  enum class TShowState { Normal, Maximized, MinimizedNoActivate };
  virtual TShowState StartupShowState() { return TShowState::Normal; }
};

/// Defined by the backend the program links.
std::unique_ptr<TWidgetSet> CreateWidgetSet();

}  // namespace Toolkit
