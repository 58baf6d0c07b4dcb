// The seam between the toolkit and a windowing backend. The toolkit's controls keep their own
// state; a backend gives each one a peer that shows that state and reports the user's actions
// back through the controls' public operations. A program links exactly one backend, which
// defines CreateWidgetSet(); the headless one has no windows at all.
//
// Each backend fills one table from control class to peer factory in its widget set's
// constructor, one entry for each class of ControlClasses(); a widget set that misses one is
// refused when the application makes it. A control whose class has no entry (a program's own
// class outside that list) is refused with an Exception that names the class, never shown by
// a stand-in. Right after a peer is made, the toolkit sends it every
// change of InitialPeerChanges once, so a peer shows the control's whole state without code
// of its own for that. The application object makes the widget set in Initialize() and frees
// it when its run is over, after the forms: a backend needs no exit handler of its own.
//
// A backend says which of the platform's services for commands it serves (Serves): putting a
// picture on the clipboard, and saving it to a file. The toolkit offers only the commands whose
// service is served, and calls CopyPicture and SavePicture only for those.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Toolkit/Commands.h"

namespace Toolkit {

class TBitmap;
class TControl;
struct TFont;

/// What changed on a control, so that its peer can show it.
enum class TPeerChange {
  Bounds,
  Caption,
  Color,
  Font,
  Items,
  ItemIndex,
  Lines,
  Picture,
  Visible,
  Accessibility,  // the accessible name, description or busy state
  Checked,        // a check box's state
  Text,           // a one-line edit's text
  Range,          // a track bar's or number edit's least and greatest value, steps and unit
  Position,       // a track bar's position, a number edit's value
};

/// The changes a new peer is sent, in this order: everything but Visible, bounds last, so that
/// a peer places its widget once its contents are known. A form's window shows on Visible.
inline constexpr std::array InitialPeerChanges{
    TPeerChange::Font,      TPeerChange::Color,    TPeerChange::Caption, TPeerChange::Items,
    TPeerChange::ItemIndex, TPeerChange::Lines,    TPeerChange::Checked, TPeerChange::Text,
    TPeerChange::Range,     TPeerChange::Position, TPeerChange::Picture, TPeerChange::Accessibility,
    TPeerChange::Bounds};

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  /// Shows one changed property of the control.
  virtual void Changed(TPeerChange what) = 0;
  /// Gives the control the keyboard focus.
  virtual void SetFocus() = 0;
};

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  /// Makes the peer of a control whose parent (if any) already has one, by the control's
  /// PeerClass(); throws Exception naming the class when this backend registered no peer for
  /// it.
  std::unique_ptr<TControlPeer> CreatePeer(TControl& control) const;
  /// Throws Exception naming the first control class of ControlClasses() that this widget set
  /// has no peer for. The application calls it as it makes the widget set, so that a backend
  /// that misses a class fails at its start, not when a form first shows such a control.
  void CheckPeerClasses() const;

  /// Handles every message that waits, then returns without waiting for more. A quit request
  /// only marks the application as ending.
  virtual void ProcessMessages() = 0;
  /// Waits for one message and handles it (with any that arrive alongside it).
  virtual void HandleMessage() = 0;
  /// Handles the messages that come for `milliseconds` (waiting for them, not polling), and
  /// returns once that time is up, or as soon as a message has marked the application as
  /// ending. A time of 0 or less handles what waits, as ProcessMessages.
  virtual void WaitMessages(std::int32_t milliseconds) = 0;
  /// Shows a modal error box with a stop icon and an OK button.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  /// Tells that the program cannot start, in one line (`line`, which names the program) on
  /// standard error, and where the platform can still show one, in a box captioned `caption`
  /// with the reason `text`. The application ends the program after it.
  virtual void ShowStartFailure(const std::string& caption, const std::string& text,
                                const std::string& line);
  /// Dots per inch of the screen the windows are made on.
  virtual std::int32_t ScreenPixelsPerInch() = 0;
  /// Height in pixels of a line of text in the given font (its Height already in pixels).
  virtual std::int32_t MeasureTextHeight(const TFont& font) = 0;
  /// The show state the program was started with.
  enum class TShowState { Normal, Maximized, MinimizedNoActivate };
  virtual TShowState StartupShowState() { return TShowState::Normal; }
  /// The query of the page's address that the program was opened with, without its '?' ("" for
  /// none); nothing where the program runs without an address, as on the desktops.
  virtual std::optional<std::string> StartQuery() { return std::nullopt; }
  /// Shows a program's state as the query of the page's address (without '?'; "" for none),
  /// replacing the address in the page's history, so that a link to it opens the same state;
  /// nothing where there is no address.
  virtual void ShowQuery(const std::string& /*query*/) {}
  /// The full path of the program file as the platform tells it, for the application's
  /// default title where the toolkit cannot find it by itself; empty when unknown.
  virtual std::string ProgramFilePath() { return {}; }

  /// Whether this backend serves the platform's service that some commands need; each backend
  /// says so for every service, so that a command it lacks is not offered.
  virtual bool Serves(TCommandService service) const noexcept = 0;
  /// Puts the picture on the clipboard as an image (the PNG the renderer writes for it, and
  /// what else the platform's programs read). Called only when Serves(Clipboard); throws
  /// Exception, whose message the error box shows, when the clipboard cannot be had. A
  /// platform whose clipboard answers later, as a browser's does, may return at once and
  /// report a refusal through Application->CallHandler when it comes.
  virtual void CopyPicture(const TBitmap& picture);
  /// Lets the user keep the picture as a file: a desktop asks where with its save dialog for
  /// `question` and saves there through Toolkit/PictureFile.h (SavePictureAsked); a browser
  /// hands the file over as a download named question.FileName. Called only when
  /// Serves(SaveFile); throws Exception.
  virtual void SavePicture(const TBitmap& picture, const TSaveFileQuestion& question);
  /// Shows the platform's save dialog for `question`, its types all offered, and gives the path
  /// chosen (UTF-8), "" when the user cancelled, for a program that writes the file itself. A
  /// desktop's; called only when Serves(SaveFile), and a backend without such a dialog throws
  /// Exception.
  virtual std::string AskSaveFile(const TSaveFileQuestion& question);

 protected:
  using TPeerFactory = std::function<std::unique_ptr<TControlPeer>(TControl& control)>;

  /// The table entry for control class C (a class with a ClassName, such as TButton): its
  /// controls get a peer of class P, made from the control as a C&.
  template <class C, class P>
  void RegisterPeer() {
    RegisterPeer(C::ClassName,
                 [](TControl& control) { return std::make_unique<P>(static_cast<C&>(control)); });
  }
  void RegisterPeer(std::string_view peerClass, TPeerFactory factory);

 private:
  std::map<std::string, TPeerFactory, std::less<>> FPeerFactories;
};

/// Defined by the backend the program links.
std::unique_ptr<TWidgetSet> CreateWidgetSet();

/// The box a backend shows a usage error in before any widget set is made, where the platform's
/// programs have no terminal that would show their standard error (Windows): captioned
/// `caption`, with the text `text`, returning once the user has dismissed it.
using TUsageErrorBox = void (*)(const std::string& caption, const std::string& text);
/// Set by such a backend once, before the program's main runs; returns the one set before.
TUsageErrorBox SetUsageErrorBox(TUsageErrorBox box) noexcept;
/// Tells that the program cannot use its command line: `text` on standard error, and in the
/// backend's usage error box where it has one. Makes no widget set, so it needs no display.
void ShowUsageError(const std::string& caption, const std::string& text);

}  // namespace Toolkit
