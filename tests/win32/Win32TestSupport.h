// What the Win32 backend's own tests share: the main form made and shown, the window behind a
// control, the radio buttons of an option group, a window's class, text and style, keys as the
// keyboard queues them, and handling messages until something holds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Api.h"
#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32RadioGroupPeer.h"

namespace Win32TestSupport {

/// The control's window; nullptr while it has no peer.
inline HWND HandleOf(const Toolkit::TControl* control) {
  const Win32Backend::TWin32ControlPeer* peer = Win32Backend::TWin32ControlPeer::Of(control);
  return peer != nullptr ? peer->Handle() : nullptr;
}

/// The window of the option group's item; nullptr when there is no such item.
inline HWND RadioButton(const Toolkit::TRadioGroup* group, std::size_t index) {
  const auto* peer = dynamic_cast<Win32Backend::TWin32RadioGroupPeer*>(group->Peer());
  return peer != nullptr && index < peer->Buttons().size() ? peer->Buttons()[index] : nullptr;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

/// Handles messages until the condition holds (true) or five seconds have passed (false).
inline bool PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Toolkit::Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

/// Posts a key's press and release to the focused window, as the keyboard queues them.
inline void PostKey(WPARAM key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

/// Presses and releases a key on the focused window, and lets the backend handle it.
inline void PressKey(WPARAM key) {
  ASSERT_NE(GetFocus(), nullptr) << "no window has the focus";
  PostKey(key);
  Toolkit::Application->ProcessMessages();
}

/// Starts the application, makes Form1 and shows it, `beforeShow` changing the form first if
/// given, and waits until its window is the active one.
inline void ShowMainForm(const std::function<void()>& beforeShow = {}) {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  if (beforeShow) beforeShow();
  Form1->Show();
  ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == HandleOf(Form1); }))
      << "the window never became active";
  Toolkit::Application->ProcessMessages();
}

}  // namespace Win32TestSupport
