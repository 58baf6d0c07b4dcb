// The commands a control offers in its menu, such as a picture's Copy Picture and Save Picture
// As…: a caption, a shortcut key, the platform's service it needs, whether it can run now, and
// what it does. A backend shows the commands it is offered, in their order, in the platform's
// own menu, with their shortcuts and greyed where they cannot run, and reports the one chosen
// through RunCommand; it never decides what a command does. A command that needs a service the
// backend does not serve (TWidgetSet::Serves) is not offered at all, which the backend's
// menu and the shortcuts both follow. A shortcut runs its command wherever the focus is in the
// form, except in a control that takes such keys for itself (TakesShortCuts: the memo, where
// Ctrl+C copies its text).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Toolkit/Types.h"

namespace Toolkit {

class TControl;
class TForm;

/// The keys held with a shortcut's key, as a set of bits.
enum class TShortCutModifier : std::uint8_t { Ctrl = 1, Shift = 2, Alt = 4 };
using TShortCutModifiers = std::uint8_t;

/// A key with the modifiers held: a letter 'A' to 'Z' or a digit; no Key for none.
struct TShortCut {
  TShortCutModifiers Modifiers = 0;
  char Key = 0;
  explicit operator bool() const noexcept { return Key != 0; }
  /// The shortcut as menus show it: "Ctrl+C", "Ctrl+Shift+S"; "" for none.
  std::string Text() const;
  friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

/// Ctrl and the letter or digit `key`, which is taken in upper case.
TShortCut CtrlKey(char key) noexcept;

/// What a command needs of the platform beyond the toolkit's own code.
enum class TCommandService {
  Clipboard,     // TWidgetSet::CopyPicture
  SaveFile,      // TWidgetSet::SavePicture
  SecondWindow,  // a form shown in a window of its own beside the main form's
};

struct TCommand {
  /// As the menu shows it, UTF-8.
  std::string Caption;
  TShortCut ShortCut;
  /// The platform's service it needs; none for a command the program carries out alone.
  std::optional<TCommandService> Needs;
  /// Whether it can run now; a command that cannot is greyed. Empty: always.
  std::function<bool()> CanRun;
  /// What it does, run as an event handler.
  std::function<void()> Run;
};

/// Whether the running application's backend serves what the command needs.
bool CommandOffered(const TCommand& command);
/// Offered, and able to run now.
bool CommandEnabled(const TCommand& command);
/// Runs the command through Application->CallHandler when it is enabled; false when it is not.
bool RunCommand(const TCommand& command);

/// The commands of `control` and the controls inside it, however deep, in that order.
std::vector<const TCommand*> CommandsWithin(const TControl& control);
/// What a backend calls for a key pressed anywhere in `form` while `focused` (nullptr for
/// none) has the focus: runs the enabled command of the form's controls whose shortcut it is,
/// unless the focused control takes shortcuts itself. True when a command ran, and the key is
/// used up.
bool RunShortCut(const TForm& form, const TControl* focused, TShortCut key);

/// Where a focused control that draws its own contents shows its focus, in the platform's way
/// (the desktop's focus rectangle, a line of its highlight colour): a rectangle two pixels
/// inside its client area, which leaves a picture's one-pixel frame to be seen.
TRect FocusCueRect(const TControl& control) noexcept;

/// What the platform's save dialog asks: its title, the file type it offers (its name and its
/// extension, without the dot) and the file it starts on, in the folder the last save went to
/// during this run of the program, or the platform's own choice of folder before any.
struct TSaveFileType {
  std::string Name;
  std::string Extension;
  friend bool operator==(const TSaveFileType&, const TSaveFileType&) = default;
};

struct TSaveFileQuestion {
  std::string Title;
  std::string TypeName;
  std::string Extension;
  /// The folder to start in, "" for the platform's choice; and the name proposed there.
  std::string Folder;
  std::string FileName;
  /// The types offered after the first, in the dialog's order, for a file that may be saved in
  /// several formats; the name chosen says which, by its extension.
  std::vector<TSaveFileType> MoreTypes = {};
  /// Folder and FileName joined; FileName alone without a folder.
  std::string InitialPath() const;
};

/// The question for saving a picture: "Save Picture As", PNG pictures, sunflower.png, in the
/// last folder saved to.
TSaveFileQuestion PictureSaveQuestion();
/// The name the file is saved under when the user chose `chosen`: itself when it ends in
/// `.extension` (in any case), else with `.extension` added, as a save dialog adds it to a
/// name of another type ("c.jpg" becomes "c.jpg.png").
std::string PathWithExtension(const std::string& chosen, const std::string& extension);
/// Notes the folder of a path that was saved to, for the next save's question.
void RememberSaveFolder(const std::string& path);
/// Forgets it again, as a new run of the program starts without one.
void ForgetSaveFolder();

}  // namespace Toolkit
