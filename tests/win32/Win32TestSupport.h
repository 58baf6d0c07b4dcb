// What the Win32 backend's own tests share: the window behind a control, the radio buttons of an
// option group, a window's class, text and style, keys as the keyboard queues them, and handling
// messages until something holds. Include after the test's Win32Backend headers.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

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

}  // namespace Win32TestSupport
