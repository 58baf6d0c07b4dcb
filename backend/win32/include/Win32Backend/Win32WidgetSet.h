// The Win32 widget set: native windows for the toolkit's controls, the thread's message queue
// as the application's message loop (with the dialog keys: Tab, the arrows, Enter, Space), the
// error box as a MessageBox, and the screen's real dots per inch. The program declares itself
// per-monitor DPI aware in its manifest, so Windows never stretches its windows; the toolkit's
// own scaling rule works from the real dots per inch instead.
#pragma once

#include "Win32Backend/Win32Api.h"

#include <memory>

#include "Toolkit/WidgetSet.h"
#include "Win32Backend/Win32Fonts.h"

namespace Win32Backend {

/// The window classes this backend registers.
inline constexpr const wchar_t* FormClassName = L"VantrelleForm";
inline constexpr const wchar_t* ImageClassName = L"VantrelleImage";

class TWin32WidgetSet : public Toolkit::TWidgetSet {
 public:
  TWin32WidgetSet();
  ~TWin32WidgetSet() override;
  TWin32WidgetSet(const TWin32WidgetSet&) = delete;
  TWin32WidgetSet& operator=(const TWin32WidgetSet&) = delete;

  /// Takes every waiting message, WM_PAINT of changed pictures included, until the queue is
  /// empty, or until it holds nothing but the paint of a window that was sent its paint already
  /// and is still unpainted. WM_QUIT is not dispatched: it marks the application as ending.
  void ProcessMessages() override;
  /// Waits for one message and handles it; WM_QUIT marks the application as ending.
  void HandleMessage() override;
  void WaitMessages(std::int32_t milliseconds) override;
  /// MessageBox with the stop icon and OK, owned by the active window of the program.
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  /// The line on standard error, for a start from a console, and the stop box, which is all a
  /// user who started the program from the desktop would see.
  void ShowStartFailure(const std::string& caption, const std::string& text,
                        const std::string& line) override;
  std::int32_t ScreenPixelsPerInch() override;
  std::int32_t MeasureTextHeight(const Toolkit::TFont& font) override;
  /// From the show state the program was started with (STARTUPINFO).
  TShowState StartupShowState() override;
  /// From GetModuleFileNameW.
  std::string ProgramFilePath() override;
  /// The clipboard, the common Save As dialog and windows beside the main one.
  bool Serves(Toolkit::TCommandService service) const noexcept override;
  void CopyPicture(const Toolkit::TBitmap& picture) override;
  void SavePicture(const Toolkit::TBitmap& picture,
                   const Toolkit::TSaveFileQuestion& question) override;
  std::string AskSaveFile(const Toolkit::TSaveFileQuestion& question) override;

  TWin32Fonts& Fonts() noexcept { return FFonts; }
  HINSTANCE Instance() const noexcept { return FInstance; }
  /// The application's icon (MAINICON) at the size of a title bar or of the task bar.
  HICON BigIcon() const noexcept { return FBigIcon; }
  HICON SmallIcon() const noexcept { return FSmallIcon; }

 private:
  void Dispatch(MSG& message);
  /// Offers a key press in a form to the form's commands; true when one ran.
  static bool RunShortCut(const MSG& message);

  HINSTANCE FInstance;
  HICON FBigIcon = nullptr;
  HICON FSmallIcon = nullptr;
  HHOOK FFocusHook = nullptr;
  bool FComStarted = false;
  TWin32Fonts FFonts;
};

/// The widget set the application runs on, which must be this backend's.
TWin32WidgetSet& TheWidgetSet();

/// The full path of the program file, from GetModuleFileNameW.
std::wstring ProgramFilePath();

}  // namespace Win32Backend
