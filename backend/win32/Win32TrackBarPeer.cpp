/*
 * Shows a toolkit track bar in the Windows trackbar control. Range and position go down to the
 * window through ApplyChange. Movement keys without a modifier are caught by the subclass
 * procedure, which has the toolkit's control work out the new position, while Command reads back a
 * position the window has reached by itself. Both routes set it through the application's handler
 * call.
 */
#include "Win32Backend/Win32TrackBarPeer.h"

#include <optional>

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Accessible.h"
#include "Win32Backend/Win32WidgetSet.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {
namespace {

// Installing and removing the subclass must name the same id and procedure.
constexpr UINT_PTR KeySubclassId = 0x544B;

std::optional<Toolkit::TTrackKey> TrackKey(WPARAM key) {
  switch (key) {
    case VK_UP:
      return Toolkit::TTrackKey::Up;
    case VK_DOWN:
      return Toolkit::TTrackKey::Down;
    case VK_LEFT:
      return Toolkit::TTrackKey::Left;
    case VK_RIGHT:
      return Toolkit::TTrackKey::Right;
    case VK_PRIOR:
      return Toolkit::TTrackKey::PageUp;
    case VK_NEXT:
      return Toolkit::TTrackKey::PageDown;
    case VK_HOME:
      return Toolkit::TTrackKey::Home;
    case VK_END:
      return Toolkit::TTrackKey::End;
    // An empty result marks a key that the trackbar window is left to handle itself.
    default:
      return std::nullopt;
  }
}

bool Held(int key) {
  // The high bit is set while the key is down; the low bit only tells its toggle state.
  return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

TWin32TrackBarPeer::TWin32TrackBarPeer(Toolkit::TTrackBar& bar)
    : TWin32ControlPeer(
          bar, CreateWindowExW(0, TRACKBAR_CLASSW, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | TBS_HORZ |
                                   TBS_BOTTOM | TBS_NOTICKS,
                               0, 0, 0, 0, ParentHandle(bar),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                               TheWidgetSet().Instance(), nullptr)),
      FBar(bar) {
  AnswerAccessibleObject(Handle(), ROLE_SYSTEM_SLIDER);
  SetWindowSubclass(Handle(), KeyProcedure, KeySubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TWin32TrackBarPeer::~TWin32TrackBarPeer() {
  RemoveWindowSubclass(Handle(), KeyProcedure, KeySubclassId);
  StopAnsweringAccessibleObject(Handle());
}

LRESULT CALLBACK TWin32TrackBarPeer::KeyProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR peer) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    const std::optional<Toolkit::TTrackKey> key = TrackKey(wParam);
    // With Ctrl, Shift or Alt held, the key falls through to the window's default handling.
    if (key && !Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU)) {
      if (message == WM_KEYDOWN) {
        // The call captures the control and the key, not the peer, so it does not touch the peer
        // when it runs.
        Toolkit::TTrackBar& bar = reinterpret_cast<TWin32TrackBarPeer*>(peer)->FBar;
        const Toolkit::TTrackKey pressed = *key;
        // The position is worked out when the handler runs, from the one the control has then.
        Toolkit::Application->CallHandler(
            [&bar, pressed] { bar.SetPosition(bar.KeyPosition(pressed)); });
      }
      // The trackbar's own answer to the key (and its end-of-move notice on the release) is
      // the move that the toolkit's rule replaces.
      return 0;
    }
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void TWin32TrackBarPeer::ApplyChange(Toolkit::TPeerChange what) {
  switch (what) {
    case Toolkit::TPeerChange::Range:
      // The range goes first because the trackbar holds a position within the range it has at that
      // moment; a position sent earlier could be cut to the old limits. Redrawing is left to the
      // last message, so the intermediate states are not drawn.
      SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, FBar.Min());
      SendMessageW(Handle(), TBM_SETRANGEMAX, FALSE, FBar.Max());
      SendMessageW(Handle(), TBM_SETLINESIZE, 0, FBar.LineSize());
      SendMessageW(Handle(), TBM_SETPAGESIZE, 0, FBar.PageSize());
      SendMessageW(Handle(), TBM_SETPOS, TRUE, FBar.Position());
      break;
    case Toolkit::TPeerChange::Position:
      SendMessageW(Handle(), TBM_SETPOS, TRUE, FBar.Position());
      break;
    case Toolkit::TPeerChange::Caption:
      // A track bar shows no caption.
      break;
    default:
      TWin32ControlPeer::ApplyChange(what);
      break;
  }
}

void TWin32TrackBarPeer::Command(HWND /*from*/, WORD /*code*/) {
  const auto position = static_cast<std::int32_t>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
  // Notices that leave the position as the control already has it stop here, such as the one that
  // ends a drag after the last move was taken over.
  if (position == FBar.Position()) return;
  Toolkit::Application->CallHandler([this, position] { FBar.SetPosition(position); });
}

}  // namespace Win32Backend
