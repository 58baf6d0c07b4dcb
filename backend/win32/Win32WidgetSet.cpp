#include "Win32Backend/Win32WidgetSet.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/PictureFile.h"
#include "Win32Backend/Win32ButtonPeer.h"
#include "Win32Backend/Win32CheckBoxPeer.h"
#include "Win32Backend/Win32EditPeer.h"
#include "Win32Backend/Win32FormPeer.h"
#include "Win32Backend/Win32ImagePeer.h"
#include "Win32Backend/Win32LabelPeer.h"
#include "Win32Backend/Win32MemoPeer.h"
#include "Win32Backend/Win32PictureTransfer.h"
#include "Win32Backend/Win32RadioGroupPeer.h"
#include "Win32Backend/Win32SpinEditPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32TrackBarPeer.h"
// After the toolkit's headers, as windows.h is (Win32Api.h).
#include <objbase.h>

namespace Win32Backend {
namespace {

void TakeSystemColors() {
  const auto system = [](int index) {
    // A COLORREF has red in its lowest byte, as the toolkit's colours have.
    return static_cast<Toolkit::TColor>(GetSysColor(index));
  };
  Toolkit::SetSystemColor(Toolkit::clBtnFace, system(COLOR_BTNFACE));
  Toolkit::SetSystemColor(Toolkit::clWindowText, system(COLOR_WINDOWTEXT));
  Toolkit::SetSystemColor(Toolkit::clWindow, system(COLOR_WINDOW));
}

HICON LoadMainIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON big,
                         HICON small) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = big;
  windowClass.hIconSm = small;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = name;
  if (RegisterClassExW(&windowClass) == 0) {
    throw Toolkit::Exception("Windows could not register the window class " + Narrow(name));
  }
}

}  // namespace

std::wstring ProgramFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

namespace {

// Every change of the focus on the window thread, whether by Tab, the arrows, a click or the
// program, reaches this before it happens: a form scrolls the control that is about to take it
// into view.
LRESULT CALLBACK FollowFocus(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS && wParam != 0) {
    HWND gaining = reinterpret_cast<HWND>(wParam);
    if (auto* form = dynamic_cast<TWin32FormPeer*>(
            TWin32ControlPeer::OfWindow(GetAncestor(gaining, GA_ROOT)))) {
      try {
        form->ScrollToFocus(gaining);
      } catch (...) {
        // Nothing may unwind through Windows' own frames.
        std::terminate();
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TWin32WidgetSet& TheWidgetSet() {
  auto* widgetSet = dynamic_cast<TWin32WidgetSet*>(&Toolkit::Application->WidgetSet());
  if (widgetSet == nullptr) throw Toolkit::Exception("The Win32 widget set is not the one linked");
  return *widgetSet;
}

TWin32WidgetSet::TWin32WidgetSet() : FInstance(GetModuleHandleW(nullptr)) {
  // COM on the window thread: the accessible objects that the windows hand to screen readers
  // are marshalled by it, and the Save As dialog's folders need it.
  FComStarted =
      SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  TakeSystemColors();
  FBigIcon = LoadMainIcon(FInstance, SM_CXICON, SM_CYICON);
  FSmallIcon = LoadMainIcon(FInstance, SM_CXSMICON, SM_CYSMICON);
  RegisterWindowClass(FInstance, FormClassName, TWin32FormPeer::WindowProcedure, FBigIcon,
                      FSmallIcon);
  RegisterWindowClass(FInstance, ImageClassName, TWin32ImagePeer::WindowProcedure, nullptr,
                      nullptr);
  RegisterPeer<Toolkit::TForm, TWin32FormPeer>();
  RegisterPeer<Toolkit::TImage, TWin32ImagePeer>();
  RegisterPeer<Toolkit::TButton, TWin32ButtonPeer>();
  RegisterPeer<Toolkit::TMemo, TWin32MemoPeer>();
  RegisterPeer<Toolkit::TRadioGroup, TWin32RadioGroupPeer>();
  RegisterPeer<Toolkit::TLabel, TWin32LabelPeer>();
  RegisterPeer<Toolkit::TCheckBox, TWin32CheckBoxPeer>();
  RegisterPeer<Toolkit::TEdit, TWin32EditPeer>();
  RegisterPeer<Toolkit::TTrackBar, TWin32TrackBarPeer>();
  RegisterPeer<Toolkit::TSpinEdit, TWin32SpinEditPeer>();
  FFocusHook = SetWindowsHookExW(WH_CBT, FollowFocus, nullptr, GetCurrentThreadId());
}

std::string TWin32WidgetSet::ProgramFilePath() {
  return Narrow(Win32Backend::ProgramFilePath());
}

TWin32WidgetSet::~TWin32WidgetSet() {
  if (FFocusHook != nullptr) UnhookWindowsHookEx(FFocusHook);
  UnregisterClassW(ImageClassName, FInstance);
  UnregisterClassW(FormClassName, FInstance);
  if (FSmallIcon != nullptr) DestroyIcon(FSmallIcon);
  if (FBigIcon != nullptr) DestroyIcon(FBigIcon);
  if (FComStarted) CoUninitialize();
}

bool TWin32WidgetSet::Serves(Toolkit::TCommandService service) const noexcept {
  switch (service) {
    case Toolkit::TCommandService::Clipboard:
    case Toolkit::TCommandService::SaveFile:
    case Toolkit::TCommandService::SecondWindow:
      return true;
  }
  return false;
}

void TWin32WidgetSet::CopyPicture(const Toolkit::TBitmap& picture) {
  Win32Backend::CopyPicture(GetActiveWindow(), picture);
}

void TWin32WidgetSet::SavePicture(const Toolkit::TBitmap& picture,
                                  const Toolkit::TSaveFileQuestion& question) {
  Toolkit::SavePictureAsked(picture, question, [](const Toolkit::TSaveFileQuestion& asked) {
    return AskSavePath(GetActiveWindow(), asked);
  });
}

std::string TWin32WidgetSet::AskSaveFile(const Toolkit::TSaveFileQuestion& question) {
  return AskSavePath(GetActiveWindow(), question);
}

bool TWin32WidgetSet::RunShortCut(const MSG& message) {
  if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
      message.hwnd == nullptr) {
    return false;
  }
  const auto key = static_cast<char>(message.wParam);
  if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
  const auto* form = dynamic_cast<TWin32FormPeer*>(
      TWin32ControlPeer::OfWindow(GetAncestor(message.hwnd, GA_ROOT)));
  if (form == nullptr) return false;
  Toolkit::TShortCutModifiers held = 0;
  const auto hold = [&held](int virtualKey, Toolkit::TShortCutModifier modifier) {
    if (GetKeyState(virtualKey) < 0) held |= static_cast<Toolkit::TShortCutModifiers>(modifier);
  };
  hold(VK_CONTROL, Toolkit::TShortCutModifier::Ctrl);
  hold(VK_SHIFT, Toolkit::TShortCutModifier::Shift);
  hold(VK_MENU, Toolkit::TShortCutModifier::Alt);
  // The control with the focus is the one whose window holds the focused one (an option
  // group's buttons are its children).
  const TWin32ControlPeer* focused = nullptr;
  for (HWND window = GetFocus(); window != nullptr && focused == nullptr;
       window = GetParent(window)) {
    focused = TWin32ControlPeer::OfWindow(window);
  }
  const Toolkit::TControl* focusedControl =
      focused != nullptr && focused != form ? &focused->Control() : nullptr;
  return Toolkit::RunShortCut(static_cast<const Toolkit::TForm&>(form->Control()), focusedControl,
                              Toolkit::TShortCut{held, key});
}

void TWin32WidgetSet::Dispatch(MSG& message) {
  // A command's shortcut first, wherever the focus is in the form; the toolkit leaves the keys
  // of a control that takes them itself (the memo's Ctrl+C) to that control.
  if (RunShortCut(message)) return;
  // The dialog keys of a form: Tab and Shift+Tab, the arrows within an option group (the
  // group's own), Enter for the focused button. IsDialogMessage works on any window that answers
  // DM_GETDEFID and WM_NEXTDLGCTL, as the forms do.
  if (message.message == WM_KEYDOWN && message.hwnd != nullptr) {
    if (auto* group = dynamic_cast<TWin32RadioGroupPeer*>(
            TWin32ControlPeer::OfWindow(GetParent(message.hwnd)));
        group != nullptr && group->ArrowKey(message.hwnd, message.wParam)) {
      return;
    }
  }
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && dynamic_cast<TWin32FormPeer*>(TWin32ControlPeer::OfWindow(root)) &&
      IsDialogMessageW(root, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TWin32WidgetSet::ProcessMessages() {
  // WM_PAINT is not taken from the queue: Windows makes it whenever a window's update region
  // is not empty and nothing else waits. A window that got its paint once here and asks again
  // could not be painted (Windows calls no window procedure beyond its own depth of nested
  // calls), and waiting for it would spin for good; it is left for a later handling, with the
  // rest of the queue, which has nothing else in it by then.
  std::vector<HWND> painted;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      Toolkit::Application->Terminate();
      continue;
    }
    if (message.message == WM_PAINT) {
      if (std::find(painted.begin(), painted.end(), message.hwnd) != painted.end()) return;
      painted.push_back(message.hwnd);
    }
    Dispatch(message);
  }
}

void TWin32WidgetSet::HandleMessage() {
  MSG message;
  const BOOL result = GetMessageW(&message, nullptr, 0, 0);
  if (result == 0 || result == -1) {
    Toolkit::Application->Terminate();
    return;
  }
  Dispatch(message);
}

void TWin32WidgetSet::WaitMessages(std::int32_t milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(milliseconds, 0));
  ProcessMessages();
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (Toolkit::Application->Terminated() || now >= end) break;
    // Wakes for input that came since the queue was last looked at, not for a repaint that
    // ProcessMessages left for later, which would keep it from sleeping at all.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, 0);
    ProcessMessages();
  }
}

void TWin32WidgetSet::ShowErrorBox(const std::string& caption, const std::string& text) {
  HWND owner = GetActiveWindow();
  if (owner == nullptr) {
    if (const TWin32ControlPeer* peer = TWin32ControlPeer::Of(Toolkit::Application->MainForm()))
      owner = peer->Handle();
  }
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void TWin32WidgetSet::ShowStartFailure(const std::string& caption, const std::string& text,
                                       const std::string& line) {
  Toolkit::TWidgetSet::ShowStartFailure(caption, text, line);
  // Where no window can be made at all, the box is not made either and this returns at once.
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

std::int32_t TWin32WidgetSet::ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

std::int32_t TWin32WidgetSet::MeasureTextHeight(const Toolkit::TFont& font) {
  return FFonts.LineHeight(font);
}

Toolkit::TWidgetSet::TShowState TWin32WidgetSet::StartupShowState() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) return TShowState::Normal;
  switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
      return TShowState::Maximized;
    case SW_SHOWMINNOACTIVE:
      return TShowState::MinimizedNoActivate;
    default:
      return TShowState::Normal;
  }
}

namespace {

// A program of the Windows subsystem has no console: whoever started it from a shortcut would
// never see its standard error, so a usage error shows in a box as well.
void ShowUsageErrorBox(const std::string& caption, const std::string& text) {
  const std::string title =
      caption.empty() ? Toolkit::DefaultTitle(Narrow(ProgramFilePath())) : caption;
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(),
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

[[maybe_unused]] const Toolkit::TUsageErrorBox UsageErrorBoxBefore =
    Toolkit::SetUsageErrorBox(&ShowUsageErrorBox);

}  // namespace

}  // namespace Win32Backend

std::unique_ptr<Toolkit::TWidgetSet> Toolkit::CreateWidgetSet() {
  return std::make_unique<Win32Backend::TWin32WidgetSet>();
}
