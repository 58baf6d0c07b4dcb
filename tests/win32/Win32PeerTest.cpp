// What only the Win32 backend has, with the real main form from its layout, under Wine (or
// Windows): the window classes and styles it gives the controls, the font, the memo's wrapping,
// the message queue's handling, the error box's owner, the program file's title and scrolling
// by the bars. What every backend does is in tests/backends. Each test runs in a process of its
// own, since a program shows its main form once. Keys are posted to the focused window, as the
// keyboard puts them in the queue, and the backend's own message handling takes them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Api.h"
#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32Fonts.h"
#include "Win32Backend/Win32ImagePeer.h"
#include "Win32Backend/Win32RadioGroupPeer.h"
#include "Win32Backend/Win32Text.h"
#include "Win32Backend/Win32WidgetSet.h"

#include "Win32TestSupport.h"

namespace {

using namespace Win32TestSupport;

using Toolkit::Application;
using Win32Backend::TWin32ControlPeer;

class Win32Form : public ::testing::Test {
 protected:
  void SetUp() override { ShowMainForm(); }
};

TEST_F(Win32Form, TheWindowsHaveTheirClassesAndTheFormsFont) {
  HWND form = HandleOf(Form1);
  const LONG_PTR frame = WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CAPTION;
  EXPECT_EQ(StyleOf(form) & frame, frame);

  // Laid out at the layout's own pixels: a line of the font measures 13, as the layout says.
  EXPECT_EQ(Application->WidgetSet().MeasureTextHeight(Form1->Font()), 13);
  const struct {
    const Toolkit::TControl* Control;
    const wchar_t* Class;
  } controls[] = {{Form1->Image1, Win32Backend::ImageClassName},
                  {Form1->DrawBtn, L"Button"},
                  {Form1->Memo1, L"Edit"},
                  {Form1->RotateRBox, L"Button"},
                  {Form1->StyleBox, L"Button"}};
  for (const auto& control : controls) {
    HWND window = HandleOf(control.Control);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(_wcsicmp(ClassOf(window).c_str(), control.Class), 0) << control.Control->Name();
    // Every control with text has the form's font: "MS Sans Serif", 11 pixels without the
    // space above.
    if (control.Control == Form1->Image1) continue;
    auto* font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0) << control.Control->Name();
    EXPECT_EQ(logical.lfHeight, -11) << control.Control->Name();
    EXPECT_STREQ(logical.lfFaceName, L"MS Sans Serif") << control.Control->Name();
  }
}

TEST_F(Win32Form, ControlsLookAsTheLayoutAsks) {
  HWND memo = HandleOf(Form1->Memo1);
  EXPECT_NE(StyleOf(memo) & ES_MULTILINE, 0);
  EXPECT_NE(StyleOf(memo) & ES_WANTRETURN, 0);
  EXPECT_EQ(StyleOf(memo) & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL), 0) << "must wrap";
  std::wstring lines;
  for (std::size_t i = 0; i < Form1->Memo1->Lines().Count(); ++i) {
    lines += (i > 0 ? L"\r\n" : L"") + Win32Backend::Widen(Form1->Memo1->Lines()[i]);
  }
  EXPECT_EQ(TextOf(memo), lines);
  EXPECT_EQ(Form1->Memo1->Lines().Count(), 26u);

  // The memo asks its parent for its colours: yellow behind the text.
  HDC context = GetDC(memo);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(memo), WM_CTLCOLOREDIT,
                                                           reinterpret_cast<WPARAM>(context),
                                                           reinterpret_cast<LPARAM>(memo)));
  EXPECT_EQ(GetBkColor(context), RGB(255, 255, 0));
  ReleaseDC(memo, context);
  LOGBRUSH logical{};
  ASSERT_NE(GetObjectW(brush, sizeof logical, &logical), 0);
  EXPECT_EQ(logical.lbColor, RGB(255, 255, 0));

  // The option groups: captioned boxes with their items in one column, the first selected.
  for (const Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
    HWND box = HandleOf(group);
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(TextOf(box), Win32Backend::Widen(group->Caption()));
    LONG lastTop = -1;
    for (std::size_t i = 0; i < group->Items().Count(); ++i) {
      HWND button = RadioButton(group, i);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
      EXPECT_EQ(TextOf(button), Win32Backend::Widen(group->Items()[i]));
      EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), i == 0 ? BST_CHECKED : BST_UNCHECKED);
      RECT place{};
      GetWindowRect(button, &place);
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
      EXPECT_EQ(place.left, 8) << "one column";
      EXPECT_GT(place.top, lastTop);
      lastTop = place.top;
      EXPECT_LE(place.bottom, group->Height());
    }
  }
}

// The button that Enter presses looks like the default button from the start, loses that look
// to the others while they have the focus, and has it back when Tab brings the focus round.
TEST_F(Win32Form, TheFocusedButtonHasTheDefaultButtonsLook) {
  HWND button = HandleOf(Form1->DrawBtn);
  ASSERT_EQ(GetFocus(), button);
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  PressKey(VK_TAB);
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_PUSHBUTTON) << "with the focus on the memo";
  for (int i = 0; i < 3; ++i) PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), button);
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

// Each of the memo's lines fits the room inside its frame, the longest ones to the pixel: none
// may wrap, or the last line is pushed out of sight below the memo's bottom.
TEST_F(Win32Form, EveryLineOfTheMemoShowsOnALineOfItsOwn) {
  HWND memo = HandleOf(Form1->Memo1);
  const Toolkit::TStrings& lines = Form1->Memo1->Lines();
  RECT format{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  RECT client{};
  GetClientRect(memo, &client);
  HDC context = GetDC(memo);
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(memo, WM_GETFONT, 0, 0)));
  const auto widthOf = [context](const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  };
  const std::wstring where = L"format rectangle " + std::to_wstring(format.left) + L".." +
                             std::to_wstring(format.right) + L", client 0.." +
                             std::to_wstring(client.right);
  EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(lines.Count()))
      << Win32Backend::Narrow(where);
  LRESULT start = 0;
  LRESULT lastStart = 0;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    lastStart = start;
    const std::wstring line = Win32Backend::Widen(lines[i]);
    std::wstring trimmed = line;
    while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
    const std::string detail = "line " + std::to_string(i + 1) + ", " +
                               std::to_string(widthOf(line)) + " px with its trailing blanks, " +
                               std::to_string(widthOf(trimmed)) + " without; " +
                               Win32Backend::Narrow(where);
    EXPECT_EQ(SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(i), 0), start) << detail;
    EXPECT_EQ(SendMessageW(memo, EM_LINELENGTH, static_cast<WPARAM>(start), 0),
              static_cast<LRESULT>(line.size()))
        << detail;
    // What a line shows lies inside the memo's frame.
    EXPECT_LE(format.left + widthOf(trimmed), client.right) << detail;
    start += static_cast<LRESULT>(line.size()) + 2;
  }
  SelectObject(context, previous);
  ReleaseDC(memo, context);
  // The last line lies wholly above the memo's bottom.
  const LRESULT last = SendMessageW(memo, EM_POSFROMCHAR, static_cast<WPARAM>(lastStart), 0);
  EXPECT_LE(static_cast<short>(HIWORD(last)) +
                Application->WidgetSet().MeasureTextHeight(Form1->Memo1->Font()),
            client.bottom)
      << Win32Backend::Narrow(where);

  // A line too wide for the room still wraps, at the start of a word, and with the room's own
  // edge as its limit, blanks included, so that no word runs on past it.
  const std::string first = lines[0];
  Toolkit::TStrings joined;
  joined.Assign({first + lines[1]});
  Form1->Memo1->SetLines(joined);
  EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 2);
  const LRESULT second = SendMessageW(memo, EM_LINEINDEX, 1, 0);
  ASSERT_GT(second, 0);
  ASSERT_LE(second, static_cast<LRESULT>(first.size()));
  EXPECT_EQ(first[static_cast<std::size_t>(second) - 1], ' ') << "the wrap splits a word";
  EXPECT_NE(first[static_cast<std::size_t>(second)], ' ');
}

// In a face whose widths are not the layout's, or at another size (another screen's dots per
// inch), the memo's lines wrap differently; still no word may run past the right edge of the
// room inside the frame, where it would be cut, and the text that falls below the frame must be
// in reach of the wheel and of the caret.
TEST_F(Win32Form, NoWordOfTheMemoIsCutAtItsEdgeInAnyFace) {
  HWND memo = HandleOf(Form1->Memo1);
  struct TFace {
    const char* Name;
    std::int32_t Height;
  };
  for (const TFace face : {TFace{"MS Sans Serif", -11}, TFace{"Tahoma", -11}, TFace{"Tahoma", -15},
                           TFace{"Courier New", -13}}) {
    SCOPED_TRACE(std::string(face.Name) + " " + std::to_string(face.Height));
    Toolkit::TFont font = Form1->Memo1->Font();
    font.Name = face.Name;
    font.Height = face.Height;
    Form1->Memo1->SetFont(font);
    Application->ProcessMessages();
    SendMessageW(memo, EM_LINESCROLL, 0, -SendMessageW(memo, EM_GETLINECOUNT, 0, 0));

    RECT client{};
    GetClientRect(memo, &client);
    const std::wstring text = TextOf(memo);
    HDC context = GetDC(memo);
    const HGDIOBJ previous =
        SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(memo, WM_GETFONT, 0, 0)));
    const auto lineCount = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    for (LRESULT line = 0; line < lineCount; ++line) {
      const LRESULT start = SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
      const LRESULT length = SendMessageW(memo, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
      std::wstring shown =
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
      while (!shown.empty() && shown.back() == L' ') shown.pop_back();
      if (shown.empty()) continue;
      SIZE size{};
      GetTextExtentPoint32W(context, shown.c_str(), static_cast<int>(shown.size()), &size);
      const LRESULT place = SendMessageW(memo, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0);
      EXPECT_LE(static_cast<short>(LOWORD(place)) + size.cx, client.right)
          << "\"" << Win32Backend::Narrow(shown) << "\" runs past the right edge";
    }
    SelectObject(context, previous);
    ReleaseDC(memo, context);

    // The last line of text is in sight after enough turns of the wheel, and after enough
    // presses of the down arrow from the start.
    LRESULT lastText = lineCount - 1;
    while (lastText > 0 && SendMessageW(memo, EM_LINELENGTH,
                                        static_cast<WPARAM>(SendMessageW(
                                            memo, EM_LINEINDEX, static_cast<WPARAM>(lastText), 0)),
                                        0) == 0)
      --lastText;
    const auto lastLineShows = [memo, &client, lastText] {
      const LRESULT start = SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(lastText), 0);
      const LRESULT place = SendMessageW(memo, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0);
      const int top = static_cast<short>(HIWORD(place));
      return place != -1 && top >= 0 &&
             top + Application->WidgetSet().MeasureTextHeight(Form1->Memo1->Font()) <=
                 client.bottom;
    };
    for (LRESULT turn = 0; turn < lineCount && !lastLineShows(); ++turn)
      SendMessageW(memo, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_TRUE(lastLineShows()) << "the wheel does not reach the last line";
    SendMessageW(memo, EM_LINESCROLL, 0, -lineCount);
    SetFocus(memo);
    SendMessageW(memo, EM_SETSEL, 0, 0);
    for (LRESULT press = 0; press < lineCount; ++press) PressKey(VK_DOWN);
    EXPECT_TRUE(lastLineShows()) << "the caret does not reach the last line";
  }
}

TEST_F(Win32Form, ProcessMessagesEmptiesTheQueueAndAQuitOnlyMarksTheEnd) {
  int clicks = 0;
  Form1->DrawBtn->OnClick = [&clicks](Toolkit::TObject*) { ++clicks; };
  PostQuitMessage(0);
  PostMessageW(HandleOf(Form1->DrawBtn), BM_CLICK, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(clicks, 1) << "the messages after the quit request are still handled";
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) << "the queue is empty";
}

TEST_F(Win32Form, ErrorsOfAHandlerShowTheStopBoxOwnedByTheWindow) {
  Form1->DrawBtn->OnClick = [](Toolkit::TObject*) { throw Toolkit::ERangeError(); };
  const DWORD thread = GetCurrentThreadId();
  struct TSeen {
    std::wstring Caption, Text;
    HWND Owner = nullptr;
    bool Icon = false;
  } seen;
  std::atomic<bool> answered{false};
  // A person reads the box and presses OK; here another thread does.
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
      HWND box = nullptr;
      EnumThreadWindows(
          thread,
          [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box != nullptr) {
        seen.Caption = TextOf(box);
        seen.Text = TextOf(GetDlgItem(box, 0xFFFF));
        seen.Owner = GetWindow(box, GW_OWNER);
        // The icon is a static control of its own, whatever its identifier.
        HICON stop = LoadIconW(nullptr, MAKEINTRESOURCEW(32513));  // IDI_HAND
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
          if ((StyleOf(child) & SS_TYPEMASK) == SS_ICON &&
              reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == stop) {
            seen.Icon = true;
          }
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        answered = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  SendMessageW(HandleOf(Form1->DrawBtn), BM_CLICK, 0, 0);
  reader.join();
  ASSERT_TRUE(answered) << "no message box appeared";
  EXPECT_EQ(seen.Caption, Win32Backend::Widen(Application->Title()));
  EXPECT_EQ(seen.Text, L"Range check error.");
  EXPECT_EQ(seen.Owner, HandleOf(Form1));
  EXPECT_TRUE(seen.Icon) << "the stop icon";
  // The program goes on: the window still answers.
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(IsWindowEnabled(HandleOf(Form1)));
}

TEST_F(Win32Form, TheTitleComesFromTheProgramFile) {
  // This test program's file is vantrelle_win32_tests.exe: the name up to the full stop, all
  // but the first character in lower case.
  EXPECT_EQ(Application->Title(), "vantrelle_win32_tests");
  EXPECT_NE(SendMessageW(HandleOf(Form1), WM_GETICON, ICON_BIG, 0), 0) << "MAINICON";
}

// The bars scroll the controls' windows by a line of 16 pixels or a page, while the controls'
// bounds stay where the layout puts them.
TEST_F(Win32Form, TheScrollBarsMoveTheWindowsNotTheControls) {
  HWND form = HandleOf(Form1);
  HWND image = HandleOf(Form1->Image1);
  const std::int32_t left = Form1->Image1->Left();
  const std::int32_t top = Form1->Image1->Top();
  SetWindowPos(form, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  Application->ProcessMessages();
  ASSERT_EQ(StyleOf(form) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
  SendMessageW(form, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageW(form, WM_HSCROLL, SB_PAGEDOWN, 0);
  RECT place{};
  GetWindowRect(image, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.top, top - 16);
  EXPECT_LT(place.left, left);
  EXPECT_EQ(Form1->Image1->Left(), left) << "scrolling moves no control";
  EXPECT_EQ(Form1->Image1->Top(), top);
  // Made large again, the bars go and the windows are back where the controls are.
  SetWindowPos(form, nullptr, 0, 0, Form1->Width(), Form1->Height(), SWP_NOMOVE | SWP_NOZORDER);
  Application->ProcessMessages();
  EXPECT_EQ(StyleOf(form) & (WS_HSCROLL | WS_VSCROLL), 0);
  GetWindowRect(image, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, left);
  EXPECT_EQ(place.top, top);
}

}  // namespace

// A face of fixed pitch that the system lacks (Courier New under Wine) is drawn in another of
// fixed pitch, so that a table keeps its columns; a proportional face stays proportional, which
// shows the measure can tell them apart.
TEST(Win32Fonts, AFixedPitchNameGetsAFixedPitchFace) {
  Win32Backend::TWin32Fonts fonts;
  const auto width = [&fonts](const char* face, const wchar_t* text) {
    Toolkit::TFont font;
    font.Name = face;
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, fonts.Handle(font));
    SIZE size{};
    GetTextExtentPoint32W(screen, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
  };
  for (const char* face : {"Courier New", "Courier", "Lucida Console"}) {
    SCOPED_TRACE(face);
    EXPECT_EQ(width(face, L"iiiiiiiiii"), width(face, L"WWWWWWWWWW"));
  }
  EXPECT_LT(width("MS Sans Serif", L"iiiiiiiiii"), width("MS Sans Serif", L"WWWWWWWWWW"));
}
