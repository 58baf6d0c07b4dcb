#include "Toolkit/Commands.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Toolkit/Controls.h"
#include "Toolkit/Forms.h"

namespace Toolkit {

namespace {

// What ends a folder's name in a path: on Windows either slash, elsewhere only '/', since a
// backslash is an ordinary character of a file name there.
#ifdef _WIN32
constexpr std::string_view PathSeparators = "\\/";
#else
constexpr std::string_view PathSeparators = "/";
#endif

// The folder the last save went to during this run, with its separator; "" before any.
std::string& LastSaveFolder() {
  static std::string folder;
  return folder;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

void AddCommandsOf(const TControl& control, std::vector<const TCommand*>& commands) {
  if (const std::vector<TCommand>* own = control.Commands()) {
    for (const TCommand& command : *own) commands.push_back(&command);
  }
  for (std::size_t i = 0; i < control.ControlCount(); ++i) {
    AddCommandsOf(*control.Controls(i), commands);
  }
}

}  // namespace

std::string TShortCut::Text() const {
  if (Key == 0) return {};
  std::string text;
  const auto has = [this](TShortCutModifier modifier) {
    return (Modifiers & static_cast<TShortCutModifiers>(modifier)) != 0;
  };
  if (has(TShortCutModifier::Ctrl)) text += "Ctrl+";
  if (has(TShortCutModifier::Shift)) text += "Shift+";
  if (has(TShortCutModifier::Alt)) text += "Alt+";
  return text + Key;
}

TShortCut CtrlKey(char key) noexcept {
  return TShortCut{static_cast<TShortCutModifiers>(TShortCutModifier::Ctrl),
                   static_cast<char>(std::toupper(static_cast<unsigned char>(key)))};
}

bool CommandOffered(const TCommand& command) {
  return !command.Needs || Application->WidgetSet().Serves(*command.Needs);
}

bool CommandEnabled(const TCommand& command) {
  return CommandOffered(command) && (!command.CanRun || command.CanRun());
}

bool RunCommand(const TCommand& command) {
  if (!CommandEnabled(command) || !command.Run) return false;
  // A copy of what it does, since the handler may wait beyond the nesting limit.
  Application->CallHandler(command.Run);
  return true;
}

std::vector<const TCommand*> CommandsWithin(const TControl& control) {
  std::vector<const TCommand*> commands;
  AddCommandsOf(control, commands);
  return commands;
}

bool RunShortCut(const TForm& form, const TControl* focused, TShortCut key) {
  if (!key || (focused != nullptr && focused->TakesShortCuts())) return false;
  for (const TCommand* command : CommandsWithin(form)) {
    if (command->ShortCut == key) return RunCommand(*command);
  }
  return false;
}

TRect FocusCueRect(const TControl& control) noexcept {
  return Rect(2, 2, control.Width() - 2, control.Height() - 2);
}

std::string TSaveFileQuestion::InitialPath() const {
  return Folder + FileName;
}

TSaveFileQuestion PictureSaveQuestion() {
  return TSaveFileQuestion{"Save Picture As", "PNG pictures", "png", LastSaveFolder(),
                           "sunflower.png"};
}

std::string PathWithExtension(const std::string& chosen, const std::string& extension) {
  if (EndsWithIgnoringCase(chosen, "." + extension)) return chosen;
  // A name that ends in a full stop has the extension's own.
  return chosen + (!chosen.empty() && chosen.back() == '.' ? "" : ".") + extension;
}

void RememberSaveFolder(const std::string& path) {
  const std::size_t separator = path.find_last_of(PathSeparators);
  LastSaveFolder() = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

void ForgetSaveFolder() {
  LastSaveFolder().clear();
}

}  // namespace Toolkit
