// The Win32 backend as a keyboard user and a user of another colour scheme meet it, with the
// real main form: the memo taking the focus, the tab order of the layout, text on the memo's
// fixed colour, and the message handling under drawings
// started faster than they finish. Each test runs in a process of its own, since a program
// shows its main form once; the helpers are this file's own, so it stands by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Forms.h"
#include "Win32Backend/Win32Api.h"
#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32RadioGroupPeer.h"

#include "Win32TestSupport.h"

namespace {

using namespace Win32TestSupport;

using Toolkit::Application;
using Win32Backend::TWin32ControlPeer;

TEST(Win32Dialog, TabIntoTheMemoSelectsNothingAndScrollsNothing) {
  ShowMainForm();
  HWND memo = HandleOf(Form1->Memo1);
  ASSERT_EQ(GetFocus(), HandleOf(Form1->DrawBtn));
  PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), memo);
  DWORD start = 1;
  DWORD end = 1;
  SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u) << "the caret is at the start";
  EXPECT_EQ(end, 0u) << "nothing is selected";
  EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the first line is in sight";
}

TEST(Win32Dialog, OnTheButtonTheArrowsGoNowhere) {
  ShowMainForm();
  SetFocus(HandleOf(Form1->DrawBtn));
  for (const int key : {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
    PressKey(static_cast<WPARAM>(key));
    EXPECT_EQ(GetFocus(), HandleOf(Form1->DrawBtn)) << "key " << key;
  }
  EXPECT_EQ(Form1->Image1->Picture(), nullptr) << "the arrows draw nothing";
}

TEST(Win32Dialog, TabFollowsTheTabOrder) {
  // A tab order that runs against the order in which the controls' windows are made.
  ShowMainForm([] {
    const std::array<Toolkit::TControl*, 4> order{Form1->StyleBox, Form1->Memo1, Form1->DrawBtn,
                                                  Form1->RotateRBox};
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i]->SetTabOrder(static_cast<std::int32_t>(i));
    }
  });
  EXPECT_EQ(GetFocus(), RadioButton(Form1->StyleBox, 0)) << "the first in the tab order";
  const std::array<HWND, 5> next{HandleOf(Form1->Memo1), HandleOf(Form1->DrawBtn),
                                 RadioButton(Form1->RotateRBox, 0), RadioButton(Form1->StyleBox, 0),
                                 HandleOf(Form1->Memo1)};
  for (HWND expected : next) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), expected);
  }
  // Back from the memo, as Shift+Tab goes (which would need the keyboard's state).
  SendMessageW(HandleOf(Form1), WM_NEXTDLGCTL, TRUE, FALSE);
  EXPECT_EQ(GetFocus(), RadioButton(Form1->StyleBox, 0)) << "backwards in the same order";
}

// The system colours of a scheme whose window text is light, as High Contrast Black has them.
class LightTextScheme {
 public:
  LightTextScheme() {
    for (std::size_t i = 0; i < Elements.size(); ++i) FSaved[i] = GetSysColor(Elements[i]);
    const std::array<COLORREF, 3> scheme{RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)};
    SetSysColors(static_cast<int>(Elements.size()), Elements.data(), scheme.data());
  }
  ~LightTextScheme() {
    SetSysColors(static_cast<int>(Elements.size()), Elements.data(), FSaved.data());
  }
  LightTextScheme(const LightTextScheme&) = delete;
  LightTextScheme& operator=(const LightTextScheme&) = delete;

 private:
  static constexpr std::array<int, 3> Elements{COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_WINDOW};
  std::array<COLORREF, 3> FSaved{};
};

TEST(Win32Dialog, TextOnTheMemosFixedColourStaysReadableWhereTheSchemesTextIsLight) {
  const LightTextScheme scheme;
  ShowMainForm();
  HDC context = CreateCompatibleDC(nullptr);
  const auto textColorFor = [context](UINT message, HWND control) {
    SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(context),
                 reinterpret_cast<LPARAM>(control));
    return GetTextColor(context);
  };
  // Light text on the memo's yellow would not read: it is dark there.
  EXPECT_EQ(textColorFor(WM_CTLCOLOREDIT, HandleOf(Form1->Memo1)), RGB(0, 0, 0));
  // On the scheme's own dark ground the scheme's light text stays.
  EXPECT_EQ(textColorFor(WM_CTLCOLORSTATIC, RadioButton(Form1->StyleBox, 0)), RGB(255, 255, 255));
  DeleteDC(context);
}

TEST(Win32Dialog, KeysFasterThanTheDrawingsNestWithinTheLimitAndAllFinish) {
  ShowMainForm();
  int started = 0;
  int finished = 0;
  std::int32_t deepest = 0;
  Form1->DrawBtn->OnClick = [&](Toolkit::TObject* sender) {
    ++started;
    deepest = std::max(deepest, Application->HandlerDepth());
    Form1->DrawBtnClick(sender);
    ++finished;
  };
  // Space held down, for more presses than Wine lets window procedures nest: every press waits
  // in the queue before the first drawing begins, so each drawing finds the next press at its
  // first handling of messages.
  const int presses = 120;
  for (int i = 0; i < presses; ++i) PostKey(VK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return finished == presses; }))
      << started << " drawings started, " << finished << " finished";
  EXPECT_EQ(started, presses);
  EXPECT_EQ(deepest, Toolkit::TApplication::MaxHandlerNesting);
  // The window still answers.
  EXPECT_EQ(SendMessageW(HandleOf(Form1), WM_NULL, 0, 0), 0);
  // No press is left over (the last seeds' paint may still wait, as after any drawing).
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE))
      << "a key is left in the queue";
}

LRESULT CALLBACK NeverPainted(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // As when Windows calls no window procedure: the window stays unpainted.
    ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32Dialog, AWindowThatStaysUnpaintedDoesNotHoldUpTheMessageHandling) {
  ShowMainForm();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = NeverPainted;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"NeverPainted";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND window = CreateWindowExW(0, L"NeverPainted", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                                HandleOf(Form1), nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  int paints = 0;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&paints));
  InvalidateRect(window, nullptr, FALSE);
  int clicks = 0;
  Form1->DrawBtn->OnClick = [&clicks](Toolkit::TObject*) { ++clicks; };
  PostMessageW(HandleOf(Form1->DrawBtn), BM_CLICK, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(clicks, 1) << "what waited was handled";
  EXPECT_EQ(paints, 1) << "the paint was handed on once and then left for later";
  DestroyWindow(window);
}

}  // namespace
