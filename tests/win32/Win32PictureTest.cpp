// The picture's window on Windows, under Wine (or Windows), with the real main form: its role,
// name, description and busy state as a screen reader reads them through the system's
// accessibility interface, and its menu, opened with the right mouse
// button, the Menu key and Shift+F10, whose commands, shown with their shortcuts, copy the
// picture to the clipboard and save it to a file, as the very PNG the renderer writes. The
// renderer's PNGs, written by the Linux build for the same options, are in the folder that
// VANTRELLE_REFERENCE_PNGS names. Each test runs in a process of its own, since a program shows its
// main form once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Forms.h"
#include "Toolkit/PictureFile.h"
#include "Toolkit/PngEncoder.h"
#include "Win32Backend/Win32Api.h"
#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32ImagePeer.h"
#include "Win32Backend/Win32PictureTransfer.h"
#include "Win32Backend/Win32Text.h"

#include <commdlg.h>
#include <dlgs.h>
#include <oleacc.h>

#include "../support/FileContents.h"
#include "Win32TestSupport.h"

namespace {

using namespace Win32TestSupport;

using Toolkit::Application;
using Win32Backend::TWin32ControlPeer;
using Win32Backend::TWin32ImagePeer;

// The renderer's PNG for these options, as the Linux build wrote it.
std::string ReferencePng(int rotation, int style) {
  const char* folder = std::getenv("VANTRELLE_REFERENCE_PNGS");
  if (folder == nullptr) return {};
  return TestSupport::FileContents(std::string(folder) + "/rotation" + std::to_string(rotation) +
                                   "-style" + std::to_string(style) + ".png");
}

// One menu as it showed: its items' texts and whether each could be chosen.
struct TMenuSeen {
  std::vector<std::wstring> Items;
  std::vector<bool> Enabled;
};
TMenuSeen* MenuSeen = nullptr;

// Runs inside the menu's own loop: reads the menu that is open and closes it, as Escape would.
void CALLBACK ReadMenuAndClose(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (popup == nullptr || MenuSeen == nullptr) return;
  KillTimer(nullptr, timer);
  auto* menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    MenuSeen->Items.emplace_back(text);
    MenuSeen->Enabled.push_back(
        (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0);
  }
  EndMenu();
}

// The common Save As dialog as it showed, and the name to answer it with ("" cancels).
struct TSaveDialogSeen {
  std::wstring Folder;
  std::wstring Name;
  bool Shown = false;
};
TSaveDialogSeen* SaveDialogSeen = nullptr;
std::wstring SaveDialogAnswer;

// Runs inside the dialog's own loop: reads where it starts and the name it proposes, then types
// the answer into its name box and presses Save, or cancels.
void CALLBACK AnswerSaveDialog(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  HWND dialog = FindWindowW(L"#32770", L"Save Picture As");
  if (dialog == nullptr || SaveDialogSeen == nullptr) return;
  KillTimer(nullptr, timer);
  wchar_t text[MAX_PATH] = {};
  SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(text));
  SaveDialogSeen->Folder = text;
  std::fill(std::begin(text), std::end(text), L'\0');
  SendMessageW(dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(text));
  SaveDialogSeen->Name = text;
  SaveDialogSeen->Shown = true;
  if (SaveDialogAnswer.empty()) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The name box is an edit or a combo box, by the dialog's age.
  SetDlgItemTextW(dialog, edt1, SaveDialogAnswer.c_str());
  SetDlgItemTextW(dialog, cmb13, SaveDialogAnswer.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

class Win32Picture : public ::testing::Test {
 protected:
  void SetUp() override { ShowMainForm(); }

  static void Draw(int rotation, int style) {
    Form1->RotateRBox->SetItemIndex(rotation);
    Form1->StyleBox->SetItemIndex(style);
    SendMessageW(HandleOf(Form1->DrawBtn), BM_CLICK, 0, 0);
    Application->ProcessMessages();
  }

  // Opens the picture's menu with `open`, and gives back what it showed; the menu is closed
  // again from inside its own loop.
  static TMenuSeen MenuOpenedBy(const std::function<void()>& open) {
    TMenuSeen seen;
    MenuSeen = &seen;
    SetTimer(nullptr, 0, 50, ReadMenuAndClose);
    open();
    Application->ProcessMessages();
    MenuSeen = nullptr;
    return seen;
  }
};

// What a screen reader is told of the picture through the system's accessibility interface.
struct TAccessibleSeen {
  std::wstring Name;
  std::wstring Description;
  LONG Role = 0;
  LONG State = 0;
};

TAccessibleSeen AccessibleOf(HWND window) {
  // The interface's identifier is spelled out: the one in this toolchain's import library is
  // not IAccessible's.
  const GUID accessibleId{
      0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* accessible = nullptr;
  if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), accessibleId,
                                 reinterpret_cast<void**>(&accessible)) != S_OK ||
      accessible == nullptr) {
    ADD_FAILURE() << "no accessible object";
    return {};
  }
  TAccessibleSeen seen;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &text)) && text != nullptr) seen.Name = text;
  SysFreeString(text);
  text = nullptr;
  if (SUCCEEDED(accessible->get_accDescription(self, &text)) && text != nullptr) {
    seen.Description = text;
  }
  SysFreeString(text);
  VARIANT value{};
  if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4) seen.Role = value.lVal;
  if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4) {
    seen.State = value.lVal;
  }
  accessible->Release();
  return seen;
}

TEST_F(Win32Picture, TheWindowIsAPictureNamedAndDescribedForAssistiveTechnology) {
  HWND picture = HandleOf(Form1->Image1);
  // The window text, which every proxy reads, is the name.
  EXPECT_EQ(TextOf(picture), L"Sunflower");
  TAccessibleSeen seen = AccessibleOf(picture);
  EXPECT_EQ(seen.Name, L"Sunflower");
  EXPECT_EQ(seen.Description, L"Empty");
  EXPECT_EQ(seen.Role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(seen.State & STATE_SYSTEM_BUSY, 0);

  Draw(1, 1);
  seen = AccessibleOf(picture);
  EXPECT_EQ(
      seen.Description,
      L"Sunflower of 901 seeds, each turned 360\u00B0 \u00D7 21/34 from the one before, seeds "
      L"that grow on a linear spiral");
  Form1->Image1->SetBusy(true);
  EXPECT_NE(AccessibleOf(picture).State & STATE_SYSTEM_BUSY, 0);
  Form1->Image1->SetBusy(false);
  EXPECT_EQ(AccessibleOf(picture).State & STATE_SYSTEM_BUSY, 0);
  // The texts of the window stay as laid out.
  EXPECT_EQ(TextOf(HandleOf(Form1->DrawBtn)), L"Draw Sunflower");
  EXPECT_EQ(TextOf(HandleOf(Form1)), Win32Backend::Widen(Form1->Caption()));
}

TEST_F(Win32Picture, TheMenuOpensFromTheMouseAndTheKeys) {
  HWND picture = HandleOf(Form1->Image1);
  const std::vector<std::wstring> items{L"Copy Picture\tCtrl+C", L"Save Picture As\u2026\tCtrl+S"};
  const auto rightClick = [picture] {
    PostMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    PostMessageW(picture, WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
  };
  // Before the first drawing there is nothing to take.
  const TMenuSeen empty = MenuOpenedBy(rightClick);
  EXPECT_EQ(empty.Items, items);
  EXPECT_EQ(empty.Enabled, std::vector<bool>({false, false}));
  // The click gave the picture the focus, which the keys need; Tab still passes it by.
  EXPECT_EQ(GetFocus(), picture);

  Draw(0, 0);
  SetFocus(picture);
  const auto menuKey = [picture] {
    PostMessageW(picture, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(picture, WM_KEYUP, VK_APPS, static_cast<LPARAM>(0xC0000001u));
  };
  const auto shiftF10 = [picture] {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(picture, WM_SYSKEYDOWN, VK_F10, 1);
    PostMessageW(picture, WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0000001u));
  };
  for (const auto& [how, open] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"right button", rightClick}, {"Menu key", menuKey}, {"Shift+F10", shiftF10}}) {
    SCOPED_TRACE(how);
    const TMenuSeen seen = MenuOpenedBy(open);
    EXPECT_EQ(seen.Items, items);
    EXPECT_EQ(seen.Enabled, std::vector<bool>({true, true}));
  }
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

TEST_F(Win32Picture, CopyAndSaveGiveTheRenderersPng) {
  HWND picture = HandleOf(Form1->Image1);
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring target = std::wstring(folder) + L"vantrelle picture test.png";
  DeleteFileW(target.c_str());
  Toolkit::SetSaveFileAnswer(
      [&target](const Toolkit::TSaveFileQuestion&) { return Win32Backend::Narrow(target); });
  for (const auto& [rotation, style] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
    SCOPED_TRACE("rotation " + std::to_string(rotation) + " style " + std::to_string(style));
    Draw(rotation, style);
    const std::string expected = ReferencePng(rotation, style);
    ASSERT_FALSE(expected.empty()) << "no reference PNG";
    const std::vector<std::uint8_t> encoded = Toolkit::EncodePng(*Form1->Image1->Picture());
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), expected) << "this build's encoding";

    SendMessageW(picture, WM_COMMAND, TWin32ImagePeer::CommandId(0), 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE png = GetClipboardData(Win32Backend::PngClipboardFormat());
    ASSERT_NE(png, nullptr);
    const auto* bytes = static_cast<const char*>(GlobalLock(png));
    EXPECT_EQ(std::string(bytes, GlobalSize(png)), expected);
    GlobalUnlock(png);
    // Beside it, a bitmap for the programs that take no PNG, rows from the bottom.
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biWidth, 425);
    EXPECT_EQ(header->biHeight, 425);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(header + 1);
    const std::uint32_t* drawn = Form1->Image1->Picture()->Pixels();
    EXPECT_EQ(pixels[424 * 425 + 212] & 0xFFFFFFu, drawn[212] & 0xFFFFFFu);  // top row
    EXPECT_EQ(pixels[212 * 425 + 212] & 0xFFFFFFu, drawn[212 * 425 + 212] & 0xFFFFFFu);
    GlobalUnlock(dib);
    CloseClipboard();

    SendMessageW(picture, WM_COMMAND, TWin32ImagePeer::CommandId(1), 0);
    EXPECT_EQ(TestSupport::FileContents(Win32Backend::Narrow(target)), expected);
  }
  Toolkit::SetSaveFileAnswer({});
  // Only the picture is left in the folder: no temporary file stays behind.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((std::wstring(folder) + L"vnt*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  DeleteFileW(target.c_str());
}

// The common dialog itself: it starts on sunflower.png, takes a name of another type ("c.jpg")
// for a PNG under that name with .png added, and the next time starts in the folder saved to.
TEST_F(Win32Picture, TheSaveDialogAddsTheExtensionAndStartsInTheLastFolder) {
  HWND picture = HandleOf(Form1->Image1);
  wchar_t temporary[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"vantrelle dialog test";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring saved = folder + L"\\c.jpg.png";
  DeleteFileW(saved.c_str());
  Draw(1, 1);
  const std::string expected = ReferencePng(1, 1);
  ASSERT_FALSE(expected.empty()) << "no reference PNG";

  const auto saveAnswering = [picture](const std::wstring& answer) {
    TSaveDialogSeen seen;
    SaveDialogSeen = &seen;
    SaveDialogAnswer = answer;
    SetTimer(nullptr, 0, 50, AnswerSaveDialog);
    SendMessageW(picture, WM_COMMAND, TWin32ImagePeer::CommandId(1), 0);
    Application->ProcessMessages();
    SaveDialogSeen = nullptr;
    return seen;
  };
  const TSaveDialogSeen first = saveAnswering(folder + L"\\c.jpg");
  ASSERT_TRUE(first.Shown);
  EXPECT_EQ(first.Name, L"sunflower.png");
  EXPECT_EQ(TestSupport::FileContents(Win32Backend::Narrow(saved)), expected);
  EXPECT_EQ(GetFileAttributesW((folder + L"\\c.jpg").c_str()), INVALID_FILE_ATTRIBUTES);

  const TSaveDialogSeen second = saveAnswering({});
  ASSERT_TRUE(second.Shown);
  EXPECT_EQ(second.Folder, folder);
  EXPECT_EQ(second.Name, L"sunflower.png");
  DeleteFileW(saved.c_str());
  RemoveDirectoryW(folder.c_str());
}

// The system's words for an error code, as the error box quotes them.
std::string SystemWords(DWORD error) {
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, 512, nullptr);
  std::wstring words(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r')) words.pop_back();
  return Win32Backend::Narrow(words);
}

// Saving over a file: a read-only one is left as it was, and the error box says why in the
// system's words; a writable one is replaced and keeps its attributes.
TEST(Win32PictureFile, AReadOnlyFileIsLeftAsItWasAndAReplacedOneKeepsItsAttributes) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  Toolkit::TBitmap picture(8, 8);
  picture.Canvas().Rectangle(0, 0, 8, 8);
  const std::vector<std::uint8_t> encoded = Toolkit::EncodePng(picture);
  const std::string png(encoded.begin(), encoded.end());

  const std::wstring readOnly = std::wstring(folder) + L"vantrelle read-only.png";
  { std::ofstream(Win32Backend::Narrow(readOnly), std::ios::binary) << "an older picture\n"; }
  ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  std::string message;
  try {
    Toolkit::SavePicture(picture, Win32Backend::Narrow(readOnly));
  } catch (const Toolkit::Exception& error) {
    message = error.Message();
  }
  EXPECT_EQ(message, "The picture could not be saved as \"" + Win32Backend::Narrow(readOnly) +
                         "\": " + SystemWords(ERROR_ACCESS_DENIED));
  EXPECT_EQ(TestSupport::FileContents(Win32Backend::Narrow(readOnly)), "an older picture\n");
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(readOnly.c_str());

  const std::wstring hidden = std::wstring(folder) + L"vantrelle hidden.png";
  { std::ofstream(Win32Backend::Narrow(hidden), std::ios::binary) << "an older picture\n"; }
  ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_NO_THROW(Toolkit::SavePicture(picture, Win32Backend::Narrow(hidden)));
  EXPECT_EQ(TestSupport::FileContents(Win32Backend::Narrow(hidden)), png);
  EXPECT_NE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(hidden.c_str());
}

}  // namespace
