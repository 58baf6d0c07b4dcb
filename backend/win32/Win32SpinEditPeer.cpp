#include "Win32Backend/Win32SpinEditPeer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {
namespace {

constexpr UINT_PTR KeySubclassId = 0x5345;

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool Held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

std::optional<Toolkit::TSpinKey> SpinKey(WPARAM key) {
  switch (key) {
    case VK_UP:
      return Toolkit::TSpinKey::Up;
    case VK_DOWN:
      return Toolkit::TSpinKey::Down;
    case VK_PRIOR:
      return Toolkit::TSpinKey::PageUp;
    case VK_NEXT:
      return Toolkit::TSpinKey::PageDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

TWin32SpinEditPeer::TWin32SpinEditPeer(Toolkit::TSpinEdit& edit)
    : TWin32ControlPeer(
          edit,
          CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL,
                          0, 0, 0, 0, ParentHandle(edit),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                          TheWidgetSet().Instance(), nullptr)),
      FEdit(edit) {
  // Without UDS_SETBUDDYINT or UDS_ARROWKEYS: the peer keeps the edit's text and answers the
  // keys itself. The up-down never moves its own count (UDN_DELTAPOS is refused), so both of
  // its arrows always work, and at an end the rule holds the value.
  FArrows = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS, 0, 0, 0,
                            0, ParentHandle(edit), nullptr, TheWidgetSet().Instance(), nullptr);
  if (FArrows == nullptr) {
    throw Toolkit::Exception("Windows could not make the arrows of " + edit.Name());
  }
  SendMessageW(FArrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
  SendMessageW(FArrows, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
  SendMessageW(FArrows, UDM_SETPOS32, 0, 0);
  AnswerAccessibleObject(Handle(), ROLE_SYSTEM_TEXT);
  SetWindowSubclass(Handle(), KeyProcedure, KeySubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TWin32SpinEditPeer::~TWin32SpinEditPeer() {
  RemoveWindowSubclass(Handle(), KeyProcedure, KeySubclassId);
  StopAnsweringAccessibleObject(Handle());
  DestroyWindow(FArrows);
}

LRESULT CALLBACK TWin32SpinEditPeer::KeyProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR peer) {
  auto& self = *reinterpret_cast<TWin32SpinEditPeer*>(peer);
  const bool plain = !Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU);
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter commits the text here, so the dialog manager leaves it to the edit.
      const auto* next = reinterpret_cast<const MSG*>(lParam);
      const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      if (next != nullptr && (next->message == WM_KEYDOWN || next->message == WM_CHAR) &&
          next->wParam == VK_RETURN) {
        return code | DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        self.Commit();
        return 0;
      }
      if (const std::optional<Toolkit::TSpinKey> key = SpinKey(wParam); key && plain) {
        self.Step(Toolkit::TSpinEdit::KeySteps(*key));
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_RETURN || (SpinKey(wParam) && plain)) return 0;
      break;
    case WM_CHAR:
      // The line edit would only beep at the Enter that committed it.
      if (wParam == L'\r' || wParam == L'\n') return 0;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void TWin32SpinEditPeer::Step(std::int64_t steps) {
  std::string typed = Narrow(WindowText(Handle()));
  Toolkit::TSpinEdit& edit = FEdit;
  // The value is worked out when the handler runs, from the one the control has then.
  Toolkit::Application->CallHandler([&edit, typed = std::move(typed), steps] {
    edit.CommitText(typed);
    edit.SetValue(edit.StepValue(steps));
  });
  SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TWin32SpinEditPeer::Commit() {
  std::string typed = Narrow(WindowText(Handle()));
  Toolkit::TSpinEdit& edit = FEdit;
  Toolkit::Application->CallHandler([&edit, typed = std::move(typed)] { edit.CommitText(typed); });
}

LRESULT TWin32SpinEditPeer::Notify(const NMHDR& header) {
  if (header.code != UDN_DELTAPOS) return 0;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  Step(change.iDelta > 0 ? 1 : change.iDelta < 0 ? -1 : 0);
  // The up-down's own count stays where it is.
  return 1;
}

void TWin32SpinEditPeer::Command(HWND /*from*/, WORD code) {
  if (code == EN_KILLFOCUS) Commit();
}

void TWin32SpinEditPeer::ShowValue() {
  if (const std::wstring text = Widen(FEdit.ValueText()); WindowText(Handle()) != text)
    SetWindowTextW(Handle(), text.c_str());
}

void TWin32SpinEditPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Bounds: {
      TWin32ControlPeer::ApplyChange(what);
      // The arrows take the right part of the bounds, as wide as a scroll bar and never more
      // than half of them; the edit the rest.
      RECT place{};
      GetWindowRect(Handle(), &place);
      MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&place), 2);
      const int width = place.right - place.left;
      const int arrows = std::min(GetSystemMetrics(SM_CXVSCROLL), width / 2);
      SetWindowPos(Handle(), nullptr, 0, 0, width - arrows, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(FArrows, Handle(), place.right - arrows, place.top, arrows,
                   place.bottom - place.top, SWP_NOACTIVATE);
      break;
    }
    case Toolkit::TPeerChange::Range:
    case Toolkit::TPeerChange::Position:
      ShowValue();
      break;
    case Toolkit::TPeerChange::Caption:
      // A number edit shows its value, not a caption.
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

}  // namespace Win32Backend
