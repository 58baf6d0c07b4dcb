// The behaviour suite's driver for the Win32 backend, under Wine (or Windows): the windows come
// from the peers, keys are posted to the focused window as the keyboard puts them in the queue
// and the backend's own message handling takes them, and the screen is read back with BitBlt.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

#include "../win32/Win32TestSupport.h"
#include "BackendDriver.h"
#include "Toolkit/Graphics.h"
#include "Win32Backend/Win32Api.h"
#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32ImagePeer.h"
#include "Win32Backend/Win32PictureTransfer.h"
#include "Win32Backend/Win32RadioGroupPeer.h"
#include "Win32Backend/Win32SpinEditPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"
// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace BackendTest {
namespace {

using Toolkit::Application;
using Win32Backend::TWin32ControlPeer;
using Win32TestSupport::ClassOf;
using Win32TestSupport::PumpUntil;
using Win32TestSupport::StyleOf;

HWND HandleOf(const Toolkit::TControl& control) {
  return Win32TestSupport::HandleOf(&control);
}

// The empty list is static so that a reference can still be returned when the group has no peer of
// the expected kind. ItemCount then gives 0 and ItemHandle finds no button.
const std::vector<HWND>& ButtonsOf(const Toolkit::TRadioGroup& group) {
  static const std::vector<HWND> none;
  const auto* peer = dynamic_cast<Win32Backend::TWin32RadioGroupPeer*>(group.Peer());
  return peer != nullptr ? peer->Buttons() : none;
}

// Gives nullptr for an item outside the list. The test for a negative item comes before the cast,
// which would otherwise turn -1 into a huge index.
HWND ItemHandle(const Toolkit::TRadioGroup& group, int item) {
  const std::vector<HWND>& buttons = ButtonsOf(group);
  return item >= 0 && static_cast<std::size_t>(item) < buttons.size()
             ? buttons[static_cast<std::size_t>(item)]
             : nullptr;
}

std::string TextOfWindow(HWND window) {
  return Win32Backend::Narrow(Win32TestSupport::TextOf(window));
}

// A window's place inside another one's client area.
TPlace PlaceIn(HWND window, HWND parent) {
  RECT place{};
  GetWindowRect(window, &place);
  // A null first window means that the points are in screen coordinates, and the 2 treats the
  // rectangle as its two corners. With the parent's client area starting at (100, 200), a window
  // from (110, 230) to (190, 255) on the screen gives left 10, top 30, width 80 and height 25.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// The up-down control beside a number edit's window, or nullptr.
HWND ArrowsOf(const Toolkit::TControl& control) {
  // The cast gives nullptr both for a control without a peer and for one of another kind, so
  // callers can ask this of any control.
  const auto* peer = dynamic_cast<const Win32Backend::TWin32SpinEditPeer*>(control.Peer());
  return peer != nullptr ? peer->Arrows() : nullptr;
}

// A COLORREF keeps red in its lowest byte, while the suite's colours keep it in the highest of
// three. RGB(32, 32, 34) is 0x222020 as a COLORREF and becomes 0x202022 here, the form that
// ShownPixels also gives.
std::uint32_t FromColorRef(COLORREF colour) {
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
         static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

// Everything runs on the thread that owns the windows, apart from the reader in AnswerErrorBox.
// Input methods find their window through a control's peer or through the thread's focus, and most
// of them then handle the queue so that the program has reacted when they return. PostClick and
// RequestClose leave their messages waiting instead. Questions about state go to the native
// windows and not to the toolkit's own fields, so they show what the backend really did.
class TWin32Driver : public TBackendDriver {
 public:
  // The desktop's colours are the session's: the dark ones stay until this test program ends,
  // and then the ones from before are put back, for the tests that run after it.
  bool PlacesWindowsByBounds() override { return true; }
  bool HasCloseButton() override { return true; }
  bool TabStaysInTheWindow() override { return true; }
  bool UseDarkDesktop() override {
    // COLOR_3DFACE is another name for COLOR_BTNFACE, so those two entries must keep the same dark
    // colour; with different ones the later would win.
    const int elements[] = {COLOR_WINDOW, COLOR_BTNFACE, COLOR_3DFACE, COLOR_WINDOWTEXT,
                            COLOR_BTNTEXT};
    const COLORREF dark[] = {RGB(32, 32, 34), RGB(34, 32, 32), RGB(34, 32, 32), RGB(230, 230, 230),
                             RGB(230, 230, 230)};
    // The old colours have to be read before SetSysColors replaces them, since the destructor has
    // nothing else to put back.
    for (const int element : elements) FSavedColours.emplace_back(element, GetSysColor(element));
    return SetSysColors(static_cast<int>(std::size(elements)), elements, dark) != FALSE;
  }
  // The driver is a static of Driver(), so this runs as the program ends. When UseDarkDesktop was
  // not called the list is empty and the desktop is left alone.
  ~TWin32Driver() override {
    std::vector<int> elements;
    std::vector<COLORREF> colours;
    for (const auto& [element, colour] : FSavedColours) {
      elements.push_back(element);
      colours.push_back(colour);
    }
    if (!elements.empty())
      SetSysColors(static_cast<int>(elements.size()), elements.data(), colours.data());
  }

  bool WaitActive(const Toolkit::TForm& form) override {
    // GetActiveWindow knows only the calling thread's windows, so this has to run on the thread
    // that made the form.
    return PumpUntil([&form] { return GetActiveWindow() == HandleOf(form); });
  }
  // The short sleep comes after the messages, so a loop that calls this does not spin, and what
  // arrives during the sleep is handled by the next call.
  void Settle() override {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // Checks the native window class and, where several controls share a class, the style bits or a
  // companion window that tell them apart. Class names are compared without regard to case, as
  // Windows itself treats them.
  bool HasWidget(const Toolkit::TControl& control) override {
    HWND window = HandleOf(control);
    if (window == nullptr) return false;
    const std::wstring name = ClassOf(window);
    const std::string_view peerClass = control.PeerClass();
    if (peerClass == Toolkit::TImage::ClassName)
      return _wcsicmp(name.c_str(), Win32Backend::ImageClassName) == 0;
    if (peerClass == Toolkit::TMemo::ClassName) return _wcsicmp(name.c_str(), L"Edit") == 0;
    if (peerClass == Toolkit::TButton::ClassName) {
      // The button's kind is a number in the low bits and not a set of flags, so it is masked out
      // and compared whole. Both push button kinds are accepted because a button changes between
      // them as it becomes or stops being the default one.
      return _wcsicmp(name.c_str(), L"Button") == 0 &&
             ((StyleOf(window) & BS_TYPEMASK) == BS_PUSHBUTTON ||
              (StyleOf(window) & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
    if (peerClass == Toolkit::TRadioGroup::ClassName)
      return (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
    if (peerClass == Toolkit::TSpinEdit::ClassName) {
      // A number edit is two windows: the edit and an up-down control. The up-down must name this
      // very edit as its buddy, or its arrows would change some other window.
      HWND arrows = ArrowsOf(control);
      return _wcsicmp(name.c_str(), L"Edit") == 0 && arrows != nullptr &&
             _wcsicmp(ClassOf(arrows).c_str(), UPDOWN_CLASSW) == 0 &&
             reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)) == window;
    }
    if (peerClass == Toolkit::TLabel::ClassName) return _wcsicmp(name.c_str(), L"Static") == 0;
    if (peerClass == Toolkit::TCheckBox::ClassName) {
      return _wcsicmp(name.c_str(), L"Button") == 0 &&
             (StyleOf(window) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    }
    // A memo has the window class Edit too; the absence of ES_MULTILINE is what marks the one-line
    // edit.
    if (peerClass == Toolkit::TEdit::ClassName)
      return _wcsicmp(name.c_str(), L"Edit") == 0 && (StyleOf(window) & ES_MULTILINE) == 0;
    if (peerClass == Toolkit::TTrackBar::ClassName)
      return _wcsicmp(name.c_str(), TRACKBAR_CLASSW) == 0 && (StyleOf(window) & TBS_VERT) == 0;
    // Other kinds, a form among them, only need to have a window.
    return true;
  }

  TPlace PlaceOf(const Toolkit::TControl& control) override {
    // A control without a parent is measured with its frame and in screen coordinates, while one
    // with a parent is measured inside the parent's client area.
    if (control.Parent() == nullptr) {
      RECT outer{};
      GetWindowRect(HandleOf(control), &outer);
      return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    }
    const TPlace place = PlaceIn(HandleOf(control), HandleOf(*control.Parent()));
    if (HWND arrows = ArrowsOf(control)) {
      // The edit and its arrows side by side.
      const TPlace beside = PlaceIn(arrows, HandleOf(*control.Parent()));
      // The result is the smallest box around both windows. An edit at left 10 with width 60 and
      // arrows at left 70 with width 17 give right 87, so the width is 87 - 10 = 77.
      const int right = std::max(place.Left + place.Width, beside.Left + beside.Width);
      const int bottom = std::max(place.Top + place.Height, beside.Top + beside.Height);
      const int left = std::min(place.Left, beside.Left);
      const int top = std::min(place.Top, beside.Top);
      return {left, top, right - left, bottom - top};
    }
    return place;
  }
  TPlace ItemPlace(const Toolkit::TRadioGroup& group, int item) override {
    return PlaceIn(ItemHandle(group, item), HandleOf(group));
  }

  std::string TextOf(const Toolkit::TControl& control) override {
    const std::string text = TextOfWindow(HandleOf(control));
    // Only a memo's text has its line breaks turned into single line feeds, so that it compares
    // equal to the toolkit's text; the text of other controls is returned as read.
    if (control.PeerClass() != Toolkit::TMemo::ClassName) return text;
    // An EDIT breaks its lines with a carriage return and a line feed.
    return Toolkit::JoinLines(Toolkit::SplitLines(text, "\r\n"), "\n");
  }
  int ItemCount(const Toolkit::TRadioGroup& group) override {
    return static_cast<int>(ButtonsOf(group).size());
  }
  std::string ItemText(const Toolkit::TRadioGroup& group, int item) override {
    return TextOfWindow(ItemHandle(group, item));
  }
  bool ItemChecked(const Toolkit::TRadioGroup& group, int item) override {
    return SendMessageW(ItemHandle(group, item), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  int PositionOf(const Toolkit::TTrackBar& bar) override {
    return static_cast<int>(SendMessageW(HandleOf(bar), TBM_GETPOS, 0, 0));
  }
  bool IsChecked(const Toolkit::TCheckBox& box) override {
    return SendMessageW(HandleOf(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // Asks the window's accessibility object for its name, value and state, as a screen reader does.
  // When there is no such object the answer is an empty TAccessible.
  TAccessible AccessibleOf(const Toolkit::TControl& control) override {
    // IAccessible's identifier, spelled out: the one in this toolchain's import library is not
    // it.
    const GUID accessibleId{
        0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    IAccessible* accessible = nullptr;
    if (AccessibleObjectFromWindow(HandleOf(control), static_cast<DWORD>(OBJID_CLIENT),
                                   accessibleId, reinterpret_cast<void**>(&accessible)) != S_OK ||
        accessible == nullptr) {
      return {};
    }
    // The getters take a child's number in a VARIANT; CHILDID_SELF asks about the control itself
    // and not one of its parts.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Takes the getter as a member pointer, so name and value share the same handling. A getter
    // may succeed and still give no string, hence the test for null; the string belongs to the
    // caller, and SysFreeString accepts null.
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
      BSTR value = nullptr;
      std::string read;
      if (SUCCEEDED((accessible->*get)(self, &value)) && value != nullptr)
        read = Win32Backend::Narrow(value);
      SysFreeString(value);
      return read;
    };
    TAccessible seen{text(&IAccessible::get_accName), text(&IAccessible::get_accValue), false};
    VARIANT state{};
    // The state may come as something other than a number, so its type is checked before the bits
    // are read.
    if (SUCCEEDED(accessible->get_accState(self, &state)) && state.vt == VT_I4)
      seen.Checked = (state.lVal & STATE_SYSTEM_CHECKED) != 0;
    // Gives back the reference that AccessibleObjectFromWindow handed over. It must come after the
    // last getter; the strings in the result are copies and outlive it.
    accessible->Release();
    return seen;
  }
  bool Scrolls(const Toolkit::TForm& form) override {
    // Windows keeps these two style bits in step with the scroll bars that show, so either bit
    // means that the form scrolls.
    return (StyleOf(HandleOf(form)) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  }
  TPlace VisiblePart(const Toolkit::TForm& form) override {
    HWND window = HandleOf(form);
    RECT client{};
    GetClientRect(window, &client);
    const LONG_PTR style = StyleOf(window);
    // A direction without a scroll bar counts as not scrolled. A client area of 400 by 300
    // scrolled down by 50 gives {0, 50, 400, 300}.
    const int x = (style & WS_HSCROLL) != 0 ? GetScrollPos(window, SB_HORZ) : 0;
    const int y = (style & WS_VSCROLL) != 0 ? GetScrollPos(window, SB_VERT) : 0;
    return {x, y, client.right, client.bottom};
  }
  bool IsShown(const Toolkit::TForm& form) override {
    return IsWindowVisible(HandleOf(form)) != FALSE;
  }

  // GetFocus sees only this thread's windows. The answer is empty when nothing has the focus, and
  // also when a form's own window has it, because FocusIn looks at the controls inside the form.
  TFocus Focus() override {
    HWND focus = GetFocus();
    if (focus == nullptr) return {};
    for (std::size_t i = 0; i < Application->ComponentCount(); ++i) {
      const auto* form = dynamic_cast<const Toolkit::TForm*>(Application->Components(i));
      if (form == nullptr || HandleOf(*form) == nullptr) continue;
      if (const std::optional<TFocus> found = FocusIn(*form, focus)) return *found;
    }
    return {};
  }

  void Press(TKey key) override {
    HWND focus = GetFocus();
    if (focus == nullptr) return;
    WPARAM code = VK_TAB;
    LPARAM extended = 0;
    switch (key) {
      case TKey::Tab:
        code = VK_TAB;
        break;
      case TKey::Up:
        code = VK_UP;
        break;
      case TKey::Down:
        code = VK_DOWN;
        break;
      case TKey::Left:
        code = VK_LEFT;
        break;
      case TKey::Right:
        code = VK_RIGHT;
        break;
      case TKey::Return:
        code = VK_RETURN;
        break;
      case TKey::Enter:
        // The number block's Enter is Return with the extended-key bit.
        code = VK_RETURN;
        extended = LPARAM{1} << 24;
        break;
      case TKey::Space:
        code = VK_SPACE;
        break;
      case TKey::PageUp:
        code = VK_PRIOR;
        // Bit 24 marks the key of the separate navigation block; without it the same code means
        // the key on the number block.
        extended = LPARAM{1} << 24;
        break;
      case TKey::PageDown:
        code = VK_NEXT;
        extended = LPARAM{1} << 24;
        break;
      case TKey::Home:
        code = VK_HOME;
        extended = LPARAM{1} << 24;
        break;
      case TKey::End:
        code = VK_END;
        extended = LPARAM{1} << 24;
        break;
    }
    // The low 16 bits are the repeat count, here 1. The release also sets bits 30 and 31, which
    // say that the key was down and is now going up. For PageUp the two values are 0x01000001 and
    // 0xC1000001.
    PostMessageW(focus, WM_KEYDOWN, code, 1 | extended);
    PostMessageW(focus, WM_KEYUP, code, static_cast<LPARAM>(0xC0000001u) | extended);
    Application->ProcessMessages();
  }
  void PressShortCut(Toolkit::TShortCut key) override {
    HWND focus = GetFocus();
    if (focus == nullptr) return;
    // The modifiers are held in the thread's keyboard state, which the backend reads, for as
    // long as the key's messages are handled.
    BYTE keys[256] = {};
    // Two copies are needed: one to change and one to put back afterwards. Starting from the
    // present state keeps any key that is already held.
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    const auto hold = [&](int virtualKey, Toolkit::TShortCutModifier modifier) {
      if ((key.Modifiers & static_cast<Toolkit::TShortCutModifiers>(modifier)) != 0) {
        // The high bit of a key's byte means that it is down. For Ctrl with Shift, the entries
        // VK_CONTROL (0x11) and VK_SHIFT (0x10) are set and the others stay as they were.
        held[virtualKey] = 0x80;
      }
    };
    hold(VK_CONTROL, Toolkit::TShortCutModifier::Ctrl);
    hold(VK_SHIFT, Toolkit::TShortCutModifier::Shift);
    hold(VK_MENU, Toolkit::TShortCutModifier::Alt);
    SetKeyboardState(held);
    PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(key.Key), 1);
    PostMessageW(focus, WM_KEYUP, static_cast<WPARAM>(key.Key), static_cast<LPARAM>(0xC0000001u));
    Application->ProcessMessages();
    // Must follow ProcessMessages: put back earlier, the key would be handled without its
    // modifiers; left out, later keys would be taken with them.
    SetKeyboardState(keys);
  }
  // Sends characters and not keys: each UTF-16 unit becomes one WM_CHAR, so no key-down message
  // goes with it. All of them go to the window that had the focus at the start.
  void Type(std::string_view text) override {
    HWND focus = GetFocus();
    for (const wchar_t character : Win32Backend::Widen(std::string(text)))
      PostMessageW(focus, WM_CHAR, character, 1);
    Application->ProcessMessages();
  }
  void PutCaretAtStart(const Toolkit::TMemo& memo) override {
    SetFocus(HandleOf(memo));
    // A selection from 0 to 0 is empty and leaves the caret before the first character.
    SendMessageW(HandleOf(memo), EM_SETSEL, 0, 0);
    Application->ProcessMessages();
  }
  void Click(const Toolkit::TControl& control) override {
    HWND window = HandleOf(control);
    if (dynamic_cast<const Toolkit::TButton*>(&control) != nullptr) {
      // BM_CLICK is sent and not posted, so the button has told its parent of the click before the
      // call returns.
      SendMessageW(window, BM_CLICK, 0, 0);
    } else {
      RECT client{};
      GetClientRect(window, &client);
      // A track bar's channel is clicked in its middle, as the page's harness clicks every
      // element.
      const bool track = dynamic_cast<const Toolkit::TTrackBar*>(&control) != nullptr;
      // Points are in the window's client area. A check box of 100 by 20 is clicked at (6, 10),
      // near its left edge where the box is, and a track bar of 200 by 30 at (100, 15).
      const LPARAM at = MAKELPARAM(track ? client.right / 2 : 6, client.bottom / 2);
      // Press and release are both queued before any message is handled, so a control that runs
      // its own loop while the button is held finds the release waiting.
      PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageW(window, WM_LBUTTONUP, 0, at);
    }
    Application->ProcessMessages();
  }
  void ClickItem(const Toolkit::TRadioGroup& group, int item) override {
    SendMessageW(ItemHandle(group, item), BM_CLICK, 0, 0);
    Application->ProcessMessages();
  }
  // Queues the click and returns without handling messages. The click takes effect in whichever
  // message loop runs next, which may be one that the caller is about to enter.
  void PostClick(const Toolkit::TControl& control) override {
    HWND window = HandleOf(control);
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM at = MAKELPARAM(6, client.bottom / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
  }
  // Only queues the request; the form answers it when messages are next handled.
  void RequestClose(const Toolkit::TForm& form) override {
    PostMessageW(HandleOf(form), WM_CLOSE, 0, 0);
  }
  bool ResizeClient(const Toolkit::TForm& form, int width, int height) override {
    HWND window = HandleOf(form);
    RECT outer{0, 0, width, height};
    // Works out the outer size from the client size wanted. With a frame of 8 pixels at each side,
    // a width of 300 runs from -8 to 308, so the window becomes 316 wide. The scroll bars' bits
    // are left out, so a bar that shows takes its room from the size asked for.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(StyleOf(window) & ~(WS_HSCROLL | WS_VSCROLL)),
                       FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // The flags make Windows ignore the position of 0, 0 and the null window, so only the size
    // changes.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Application->ProcessMessages();
    return true;
  }

  // The result is empty when the action opens no box. The action should open one box at most,
  // because the reader answers only the first it sees.
  std::optional<TErrorBox> AnswerErrorBox(const std::function<void()>& action) override {
    // Taken here because the reader must search the windows of this thread, not its own.
    const DWORD thread = GetCurrentThreadId();
    std::optional<TErrorBox> seen;
    std::atomic<bool> done{false};
    // A person reads the box and presses OK; here another thread does, while the box's own
    // message loop runs on this one.
    std::thread reader([&] {
      while (!done) {
        HWND box = nullptr;
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM found) -> BOOL {
              // #32770 is the class of system dialogs, message boxes included. A box that is not
              // visible yet is passed over and looked for again in the next round; returning FALSE
              // ends the search at the first match.
              if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
              *reinterpret_cast<HWND*>(found) = window;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&box));
        if (box != nullptr && !seen) {
          // Starts with no stop icon and with OK as the only button; the walk over the box's
          // children corrects both.
          TErrorBox shown{TextOfWindow(box), TextOfWindow(GetDlgItem(box, 0xFFFF)), false, true};
          // The icon is a static control of its own, whatever its identifier; the buttons are
          // OK alone.
          HICON stop = LoadIconW(nullptr, MAKEINTRESOURCEW(32513));  // IDI_HAND
          for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
               child = GetWindow(child, GW_HWNDNEXT)) {
            // LoadIconW gives a shared handle for a system icon, so equal handles mean the same
            // icon. The style is tested first, as only an icon control answers STM_GETICON.
            if ((StyleOf(child) & SS_TYPEMASK) == SS_ICON &&
                reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == stop) {
              shown.StopIcon = true;
            }
            const int id = GetDlgCtrlID(child);
            if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0 && id != IDOK)
              shown.OkButtonOnly = false;
          }
          // Finding no other button is not enough; the OK button itself must be there too.
          shown.OkButtonOnly = shown.OkButtonOnly && GetDlgItem(box, IDOK) != nullptr;
          seen = shown;
          // Posted after everything has been read, because the box closes on it and its children
          // go with it. This is also what lets the action return.
          PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    // Has to run on this thread. It stays inside the box's message loop, and that loop answers the
    // messages through which the reader gets the box's texts and icon.
    action();
    // The reader looks at this flag on each round, so it must be set before the join or the join
    // would never end. The result is read only after the join, when the reader can no longer write
    // to it.
    done = true;
    reader.join();
    return seen;
  }

  std::string ClipboardPng() override {
    // Opening fails while another window holds the clipboard; the answer is then empty, the same
    // as when no PNG is there.
    if (!OpenClipboard(nullptr)) return {};
    std::string png;
    if (HANDLE data = GetClipboardData(Win32Backend::PngClipboardFormat())) {
      if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
        // The handle still belongs to the clipboard, so the bytes are copied out and the block is
        // unlocked but not freed. GlobalSize gives the size of the block, which may be a little
        // more than was asked for, so the string can have bytes after the PNG's end.
        png.assign(bytes, GlobalSize(data));
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return png;
  }
  void ClearClipboard() override {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
  }

  std::vector<std::uint32_t> ShownPixels(const Toolkit::TControl& control) override {
    HWND window = HandleOf(control);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    const BITMAPINFO info = Win32Backend::TopDownBitmapInfo(width, height);
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. The pixels are read straight from memory next,
    // so the copy has to be finished first.
    GdiFlush();
    const auto* shown = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(
        shown, shown + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The fourth byte of a pixel is not colour and may hold anything; clearing it leaves 0xRRGGBB,
    // which can be compared with the other colours.
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    // The bitmap must be out of the context before it can be deleted, and its memory goes with it;
    // the pixels have been copied into the vector by now.
    SelectObject(memory, previous);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
  }
  std::uint32_t TextColour(const Toolkit::TControl& control) override {
    // A control asks its parent for its colours as it paints; ask the same way.
    HWND window = HandleOf(control);
    // The text colour that matters is that of the items, which are windows of their own, so the
    // first button stands for the group. The group needs at least one item.
    if (auto* group = dynamic_cast<const Toolkit::TRadioGroup*>(&control))
      window = ItemHandle(*group, 0);
    const bool edits = control.PeerClass() == Toolkit::TMemo::ClassName ||
                       control.PeerClass() == Toolkit::TEdit::ClassName ||
                       control.PeerClass() == Toolkit::TSpinEdit::ClassName;
    const UINT message = edits ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HDC context = GetDC(window);
    // The parent sets the text colour in the context it is handed, so the colour is read back from
    // that same context before it is released.
    SendMessageW(GetParent(window), message, reinterpret_cast<WPARAM>(context),
                 reinterpret_cast<LPARAM>(window));
    const COLORREF colour = GetTextColor(context);
    ReleaseDC(window, context);
    return FromColorRef(colour);
  }
  std::uint32_t DesktopTextColour() override { return FromColorRef(GetSysColor(COLOR_WINDOWTEXT)); }

 private:
  // Each changed system colour with its value from before UseDarkDesktop.
  std::vector<std::pair<int, COLORREF>> FSavedColours;

  // Searches the controls depth first. A radio group's buttons are not toolkit controls, so their
  // windows are compared separately and give the item's index. The focus passed in is never null,
  // so a control without a window cannot match it by accident.
  static std::optional<TFocus> FocusIn(const Toolkit::TControl& parent, HWND focus) {
    for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
      const Toolkit::TControl* control = parent.Controls(i);
      if (auto* group = dynamic_cast<const Toolkit::TRadioGroup*>(control)) {
        const std::vector<HWND>& buttons = ButtonsOf(*group);
        for (std::size_t item = 0; item < buttons.size(); ++item) {
          if (buttons[item] == focus) return TFocus{control, static_cast<int>(item)};
        }
      }
      if (HandleOf(*control) == focus) return TFocus{control};
      if (const std::optional<TFocus> inner = FocusIn(*control, focus)) return inner;
    }
    return std::nullopt;
  }
};

}  // namespace

TBackendDriver& Driver() {
  // Made at the first call and kept until the program ends, when its destructor restores the
  // desktop's colours.
  static TWin32Driver driver;
  return driver;
}

}  // namespace BackendTest
