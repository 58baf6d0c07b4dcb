// What the backend behaviour suite (BackendTest.cpp) needs of a backend, on its real platform:
// the native widget behind a control and what it shows (place, text, checked state, focus,
// pixels), and a person's input (keys, clicks, a close request, the answer to an error box).
// Each backend's driver implements it with its platform's own calls, so the suite states every
// behaviour once and runs it on each backend. Colours are 0xRRGGBB; places are in pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/Commands.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Forms.h"

namespace BackendTest {

struct TPlace {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TPlace&, const TPlace&) = default;
  friend void PrintTo(const TPlace& place, std::ostream* out) {
    *out << '(' << place.Left << ", " << place.Top << ", " << place.Width << " x " << place.Height
         << ')';
  }
};

/// What has the keyboard focus: a control, and for an option group its item (else -1).
struct TFocus {
  const Toolkit::TControl* Control = nullptr;
  int Item = -1;
  friend bool operator==(const TFocus&, const TFocus&) = default;
  friend void PrintTo(const TFocus& focus, std::ostream* out) {
    *out << (focus.Control != nullptr ? focus.Control->Name() : std::string("nothing"));
    if (focus.Item >= 0) *out << " item " << focus.Item;
  }
};

/// The keys a person presses on the window; Enter is the number block's.
enum class TKey { Tab, Up, Down, Left, Right, Return, Enter, Space, PageUp, PageDown, Home, End };

/// What assistive technology is told of a control: its name, its value (an edit's text) and
/// whether it is checked (a check box's state).
struct TAccessible {
  std::string Name;
  std::string Value;
  bool Checked = false;
  friend bool operator==(const TAccessible&, const TAccessible&) = default;
  friend void PrintTo(const TAccessible& seen, std::ostream* out) {
    *out << "name \"" << seen.Name << "\", value \"" << seen.Value << "\""
         << (seen.Checked ? ", checked" : "");
  }
};

/// What a page's range or number input shows as text: its least and greatest value, its step
/// and its value, in the control's units.
struct TShownRange {
  std::string Min;
  std::string Max;
  std::string Step;
  std::string Value;
  friend bool operator==(const TShownRange&, const TShownRange&) = default;
  friend void PrintTo(const TShownRange& shown, std::ostream* out) {
    *out << "min " << shown.Min << ", max " << shown.Max << ", step " << shown.Step << ", value "
         << shown.Value;
  }
};

/// An error box as it showed.
struct TErrorBox {
  std::string Title;
  std::string Text;
  bool StopIcon = false;
  bool OkButtonOnly = false;
};

class TBackendDriver {
 public:
  virtual ~TBackendDriver() = default;

  /// Gives the desktop a dark colour scheme, before the application starts its backend; false
  /// when the platform's driver cannot.
  virtual bool UseDarkDesktop() = 0;
  /// Whether a form's window goes where its bounds put it on the screen; false for a page,
  /// whose block is where the page puts it, and of the form's size.
  virtual bool PlacesWindowsByBounds() = 0;
  /// Whether a form's window has a close button of its own; false for a page, which the
  /// visitor closes with the browser's tab, the program with it.
  virtual bool HasCloseButton() = 0;
  /// Whether Tab past the last control of a window's tab order comes round to its first;
  /// false for a page, which hands the keyboard on to the browser there.
  virtual bool TabStaysInTheWindow() = 0;

  /// Waits until the form's window is the active one; false when it does not become so.
  virtual bool WaitActive(const Toolkit::TForm& form) = 0;
  /// Handles the messages that wait, repaints included, and returns.
  virtual void Settle() = 0;

  /// Whether the control has a native widget of the kind its class asks for.
  virtual bool HasWidget(const Toolkit::TControl& control) = 0;
  /// Where the control's widget lies inside its parent's client area; for a form, its window's
  /// outer rectangle on the screen, frame included.
  virtual TPlace PlaceOf(const Toolkit::TControl& control) = 0;
  /// Where an option group's item lies inside the group.
  virtual TPlace ItemPlace(const Toolkit::TRadioGroup& group, int item) = 0;
  /// The text the widget shows: the window's title, the caption of a button, group, label or
  /// check box, the memo's whole text with its lines joined by "\n", an edit's line, the text
  /// in a number edit's box.
  virtual std::string TextOf(const Toolkit::TControl& control) = 0;
  virtual int ItemCount(const Toolkit::TRadioGroup& group) = 0;
  virtual std::string ItemText(const Toolkit::TRadioGroup& group, int item) = 0;
  virtual bool ItemChecked(const Toolkit::TRadioGroup& group, int item) = 0;
  /// Whether the check box's widget shows it checked.
  virtual bool IsChecked(const Toolkit::TCheckBox& box) = 0;
  /// The position the track bar's widget shows its thumb at, in whole positions.
  virtual int PositionOf(const Toolkit::TTrackBar& bar) = 0;
  /// The texts of a page's range or number input (a track bar's, a number edit's); nothing on
  /// a desktop, whose widgets keep whole numbers.
  virtual std::optional<TShownRange> ShownRange(const Toolkit::TControl& /*control*/) {
    return std::nullopt;
  }
  /// What the platform's accessibility interface tells of the control's widget.
  virtual TAccessible AccessibleOf(const Toolkit::TControl& control) = 0;
  /// Whether the form's window shows scroll bars.
  virtual bool Scrolls(const Toolkit::TForm& form) = 0;
  /// The part of the form's client area that shows, scroll bars left out, in the coordinates
  /// of its controls' bounds: where it has scrolled to, and how large it is.
  virtual TPlace VisiblePart(const Toolkit::TForm& form) = 0;
  virtual bool IsShown(const Toolkit::TForm& form) = 0;

  virtual TFocus Focus() = 0;
  /// Presses and releases the key on the focused widget and handles the messages it makes.
  virtual void Press(TKey key) = 0;
  /// Presses the shortcut's key with its modifiers held on the focused widget, and handles the
  /// messages it makes.
  virtual void PressShortCut(Toolkit::TShortCut key) = 0;
  /// Types the characters on the focused widget.
  virtual void Type(std::string_view text) = 0;
  /// Gives the memo the focus with the caret before its first character.
  virtual void PutCaretAtStart(const Toolkit::TMemo& memo) = 0;
  /// A click with the mouse's left button on the control (6 pixels in from its left edge,
  /// half way down; a track bar's in its middle), or on an option group's item.
  virtual void Click(const Toolkit::TControl& control) = 0;
  virtual void ClickItem(const Toolkit::TRadioGroup& group, int item) = 0;
  /// A click as Click makes it, left to come with the messages the program handles next: it
  /// waits on the platform's queue (or a timer's, or the page's own) and is not handled here.
  virtual void PostClick(const Toolkit::TControl& control) = 0;
  /// A request to close the form's window, as its close button makes one: it waits with the
  /// other messages until they are handled.
  virtual void RequestClose(const Toolkit::TForm& form) = 0;
  /// Sets the size of the form's client area, as a person dragging its frame would; false
  /// where the form has no frame to drag (a page's block keeps the form's size).
  virtual bool ResizeClient(const Toolkit::TForm& form, int width, int height) = 0;
  /// Runs `action`, answering the first error box that shows during it with OK, and returns
  /// what that box showed; nothing when no box showed.
  virtual std::optional<TErrorBox> AnswerErrorBox(const std::function<void()>& action) = 0;

  /// The PNG file that the clipboard holds as an image, "" for none; and emptying it.
  virtual std::string ClipboardPng() = 0;
  virtual void ClearClipboard() = 0;
  /// Where the platform keeps a saved picture as a download, not through a save dialog: the
  /// name and PNG file of the last download since the last ClearDownloads (both "" for none);
  /// nothing where saves go through the dialog to a file.
  struct TDownload {
    std::string Name;
    std::string Png;
  };
  virtual std::optional<TDownload> LastDownload() { return std::nullopt; }
  virtual void ClearDownloads() {}

  /// What the screen shows where the control is (inside its frame, for a memo), row after row.
  virtual std::vector<std::uint32_t> ShownPixels(const Toolkit::TControl& control) = 0;
  /// The colour the control's text is drawn in, and the desktop's own colour for text on
  /// windows.
  virtual std::uint32_t TextColour(const Toolkit::TControl& control) = 0;
  virtual std::uint32_t DesktopTextColour() = 0;
};

/// The driver of the backend this test program is linked with.
TBackendDriver& Driver();

}  // namespace BackendTest
