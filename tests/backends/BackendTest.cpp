// The backends' behaviours, written once and run on every backend through its driver
// (BackendDriver.h): the real main form, built from its layout and shown by the backend, worked
// as a person works it. What a widget shows is checked against the property of its control that
// it stands for, so the layout's values live in the layout alone. The control classes that the
// main form has no use for are worked on a small form of their own layout. Each test runs in a
// process of its own, since a program shows its main form once and its run's end is for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/FileContents.h"
#include "BackendDriver.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Commands.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#if VANTRELLE_HAS_PICTURE_FILES
#include "Toolkit/PictureFile.h"
#endif
#include "Toolkit/PngEncoder.h"
#include "Toolkit/WidgetSet.h"

namespace {

using BackendTest::Driver;
using BackendTest::TFocus;
using BackendTest::TKey;
using BackendTest::TPlace;
using Toolkit::Application;

TPlace BoundsOf(const Toolkit::TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

std::vector<Toolkit::TControl*> ControlsOf(const Toolkit::TControl& parent) {
  std::vector<Toolkit::TControl*> controls;
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) controls.push_back(parent.Controls(i));
  return controls;
}

std::vector<std::uint32_t> PixelsOf(const Toolkit::TBitmap& bitmap) {
  std::vector<std::uint32_t> pixels;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x)
      pixels.push_back(bitmap.Pixel(x, y) & 0xFFFFFFu);
  }
  return pixels;
}

// The picture that one click on DrawBtn of a second form, never shown, draws with the options.
std::vector<std::uint32_t> ReferencePicture(int rotation, int style) {
  TForm1* form = nullptr;
  Application->CreateForm(form);
  const std::unique_ptr<TForm1> owner(form);
  form->RotateRBox->SetItemIndex(rotation);
  form->StyleBox->SetItemIndex(style);
  form->DrawBtnClick(nullptr);
  return PixelsOf(*form->Image1->Picture());
}

// Handles messages until the condition holds or five seconds have passed.
template <class F>
bool SettleUntil(F condition) {
  for (int round = 0; round < 500 && !condition(); ++round) Driver().Settle();
  return condition();
}

std::string Joined(const Toolkit::TStrings& lines) {
  return Toolkit::JoinLines(lines, "\n");
}

// Tab as a person presses it to go round the main form. Past the last control of the tab
// order the desktop brings the focus round to the first; a page hands it on to the browser,
// whose own controls (an address bar, or none) decide where it goes, and from where the person
// comes back to the first control, which the program's own call stands in for here.
void TabRound() {
  const TFocus before = Driver().Focus();
  Driver().Press(TKey::Tab);
  if (!Driver().TabStaysInTheWindow() && before.Control == Form1->StyleBox)
    Form1->DrawBtn->SetFocus();
}

class Backend : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    ASSERT_TRUE(Driver().WaitActive(*Form1)) << "the window never became active";
    Driver().Settle();
  }
  // Ends as the program does: closing the main form makes the run return, and the run frees
  // the form and then the backend, while the test can still see what goes wrong.
  void TearDown() override {
    if (Toolkit::TForm* form = Application->MainForm()) form->Close();
    Application->Run();
  }
};

TEST_F(Backend, StartsAsLaidOut) {
  const TPlace window = Driver().PlaceOf(*Form1);
  if (Driver().PlacesWindowsByBounds()) {
    EXPECT_EQ(window, BoundsOf(*Form1)) << "the window's outer rectangle";
  } else {
    EXPECT_EQ(window, (TPlace{0, 0, Form1->Width(), Form1->Height()}))
        << "the form's block, at the page's top left";
  }
  EXPECT_EQ(Driver().TextOf(*Form1), Form1->Caption());
  EXPECT_EQ(Driver().Focus(), (TFocus{Form1->DrawBtn}));
  ASSERT_EQ(ControlsOf(*Form1).size(), 5u);
  for (const Toolkit::TControl* control : ControlsOf(*Form1)) {
    ASSERT_TRUE(Driver().HasWidget(*control)) << control->Name();
    // Bounds count from the client area's top left corner.
    EXPECT_EQ(Driver().PlaceOf(*control), BoundsOf(*control)) << control->Name();
  }
  EXPECT_EQ(Form1->Image1->Picture(), nullptr) << "no drawing before the first click";
  EXPECT_FALSE(Driver().Scrolls(*Form1));
}

TEST_F(Backend, ShowsTheControlsTexts) {
  EXPECT_EQ(Driver().TextOf(*Form1->DrawBtn), Form1->DrawBtn->Caption());
  EXPECT_EQ(Driver().TextOf(*Form1->Memo1), Joined(Form1->Memo1->Lines()));
  for (const Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
    SCOPED_TRACE(group->Name());
    EXPECT_EQ(Driver().TextOf(*group), group->Caption());
    const std::vector<std::string>& items = group->Items().Lines();
    ASSERT_EQ(Driver().ItemCount(*group), static_cast<int>(items.size()));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      EXPECT_EQ(Driver().ItemText(*group, i), items[static_cast<std::size_t>(i)]);
      EXPECT_EQ(Driver().ItemChecked(*group, i), i == group->ItemIndex()) << "item " << i;
      // One column inside the group: each item straight below the one before.
      const TPlace place = Driver().ItemPlace(*group, i);
      EXPECT_GE(place.Left, 0);
      EXPECT_LE(place.Left + place.Width, group->Width());
      EXPECT_LE(place.Top + place.Height, group->Height());
      if (i > 0) {
        const TPlace before = Driver().ItemPlace(*group, i - 1);
        EXPECT_EQ(place.Left, before.Left) << "item " << i;
        EXPECT_GE(place.Top, before.Top + before.Height) << "item " << i;
      }
    }
  }
}

TEST_F(Backend, TabAndTheArrowsMoveTheFocusAndTheSelection) {
  const std::vector<TFocus> cycle{
      {Form1->Memo1}, {Form1->RotateRBox, 0}, {Form1->StyleBox, 0}, {Form1->DrawBtn}};
  for (const TFocus& next : cycle) {
    TabRound();
    EXPECT_EQ(Driver().Focus(), next) << "Tab from the memo leaves it, too";
  }

  // Into the rotation group, then down twice and up once: always exactly one item checked.
  TabRound();
  TabRound();
  ASSERT_EQ(Driver().Focus(), (TFocus{Form1->RotateRBox, 0}));
  const struct {
    TKey Key;
    int Index;
  } steps[] = {{TKey::Down, 1}, {TKey::Down, 2}, {TKey::Up, 1}};
  for (const auto& step : steps) {
    Driver().Press(step.Key);
    EXPECT_EQ(Form1->RotateRBox->ItemIndex(), step.Index);
    EXPECT_EQ(Driver().Focus(), (TFocus{Form1->RotateRBox, step.Index}))
        << "after the step to " << step.Index;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Driver().ItemChecked(*Form1->RotateRBox, i), i == step.Index)
          << "item " << i << " after the step to " << step.Index;
    }
  }
  EXPECT_EQ(Form1->StyleBox->ItemIndex(), 0) << "the other group keeps its selection";

  // Round the cycle again: the group is entered at its checked item, also when the program,
  // not the user, checked it.
  for (int i = 0; i < 4; ++i) TabRound();
  EXPECT_EQ(Driver().Focus(), (TFocus{Form1->RotateRBox, 1}));
  Form1->RotateRBox->SetItemIndex(2);
  for (int i = 0; i < 4 && Driver().Focus() != TFocus{Form1->Memo1}; ++i) TabRound();
  ASSERT_EQ(Driver().Focus(), (TFocus{Form1->Memo1}));
  TabRound();
  EXPECT_EQ(Driver().Focus(), (TFocus{Form1->RotateRBox, 2}));
  EXPECT_EQ(Form1->Image1->Picture(), nullptr) << "choosing options draws nothing";
}

// The arrows go round an option group, as they do on the classic desktop: down or right from
// the last item to the first, up or left from the first to the last, the selection with them.
TEST_F(Backend, TheArrowsGoRoundAnOptionGroup) {
  for (Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
    SCOPED_TRACE(group->Name());
    group->SetFocus();
    ASSERT_EQ(Driver().Focus(), (TFocus{group, 0}));
    const int count = static_cast<int>(group->Items().Count());
    std::vector<std::pair<TKey, int>> steps;
    for (int i = 1; i <= count; ++i) steps.emplace_back(TKey::Down, i % count);
    steps.emplace_back(TKey::Up, count - 1);
    steps.emplace_back(TKey::Right, 0);
    steps.emplace_back(TKey::Left, count - 1);
    for (const auto& [key, index] : steps) {
      Driver().Press(key);
      EXPECT_EQ(Driver().Focus(), (TFocus{group, index}))
          << "key " << static_cast<int>(key) << " should reach item " << index;
      EXPECT_EQ(group->ItemIndex(), index) << "key " << static_cast<int>(key);
    }
  }
  EXPECT_EQ(Form1->Image1->Picture(), nullptr) << "choosing options draws nothing";
}

TEST_F(Backend, TheTabOrderFollowsTheControlsTabOrder) {
  if (!Driver().TabStaysInTheWindow())
    GTEST_SKIP() << "a page's Tab goes through every form on it, and on to the browser";
  // A second form whose tab order runs against the order its controls were made in.
  TForm1* form = nullptr;
  Application->CreateForm(form);
  const std::unique_ptr<TForm1> owner(form);
  const std::vector<Toolkit::TControl*> order{form->StyleBox, form->Memo1, form->DrawBtn,
                                              form->RotateRBox};
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i]->SetTabOrder(static_cast<std::int32_t>(i));
  form->Show();
  ASSERT_TRUE(Driver().WaitActive(*form));
  EXPECT_EQ(Driver().Focus(), (TFocus{form->StyleBox, 0}));
  const std::vector<TFocus> next{
      {form->Memo1}, {form->DrawBtn}, {form->RotateRBox, 0}, {form->StyleBox, 0}};
  for (const TFocus& focus : next) {
    Driver().Press(TKey::Tab);
    EXPECT_EQ(Driver().Focus(), focus);
  }
}

TEST_F(Backend, EditsOfTheMemoReachItsLines) {
  const std::vector<std::string> before = Form1->Memo1->Lines().Lines();
  ASSERT_FALSE(before.empty());
  Driver().PutCaretAtStart(*Form1->Memo1);
  Driver().Type("Hi ");
  // Return in the memo starts a new line there; it does not press the button.
  Driver().Press(TKey::Return);
  std::vector<std::string> expected{"Hi "};
  expected.insert(expected.end(), before.begin(), before.end());
  EXPECT_EQ(Form1->Memo1->Lines().Lines(), expected);
  EXPECT_EQ(Driver().TextOf(*Form1->Memo1), Joined(Form1->Memo1->Lines()));
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);
}

TEST_F(Backend, AClickOnAnItemSelectsItAndTheProgramsChoiceShows) {
  Driver().ClickItem(*Form1->StyleBox, 1);
  EXPECT_EQ(Form1->StyleBox->ItemIndex(), 1);
  EXPECT_TRUE(Driver().ItemChecked(*Form1->StyleBox, 1));
  EXPECT_FALSE(Driver().ItemChecked(*Form1->StyleBox, 0));
  Form1->RotateRBox->SetItemIndex(2);
  EXPECT_TRUE(Driver().ItemChecked(*Form1->RotateRBox, 2));
  EXPECT_FALSE(Driver().ItemChecked(*Form1->RotateRBox, 0));
}

// The button draws, whether clicked or pressed with the keyboard while it has the focus (as it
// has from the start), and the screen then shows the bitmap pixel for pixel.
class BackendDraws : public Backend, public testing::WithParamInterface<const char*> {};

TEST_P(BackendDraws, TheButtonDrawsWhatTheScreenShows) {
  const std::string way = GetParam();
  if (way == "click") {
    Driver().Click(*Form1->DrawBtn);
  } else {
    ASSERT_EQ(Driver().Focus(), (TFocus{Form1->DrawBtn}));
    Driver().Press(way == "Return" ? TKey::Return : way == "Enter" ? TKey::Enter : TKey::Space);
  }
  const Toolkit::TBitmap* picture = Form1->Image1->Picture();
  ASSERT_NE(picture, nullptr) << "nothing was drawn";
  EXPECT_EQ(PixelsOf(*picture), ReferencePicture(0, 0));
  Driver().Settle();
  EXPECT_EQ(Driver().ShownPixels(*Form1->Image1), PixelsOf(*picture))
      << "the screen does not show the bitmap";
}

INSTANTIATE_TEST_SUITE_P(Ways, BackendDraws, testing::Values("click", "Return", "Enter", "Space"),
                         [](const testing::TestParamInfo<const char*>& way) {
                           return std::string(way.param);
                         });

TEST_F(Backend, AnErrorFromAHandlerShowsTheStopBoxAndTheWindowGoesOn) {
  const Toolkit::TNotifyEvent onClick = Form1->DrawBtn->OnClick;
  Form1->DrawBtn->OnClick = [](Toolkit::TObject*) { throw Toolkit::ERangeError(); };
  const std::optional<BackendTest::TErrorBox> box =
      Driver().AnswerErrorBox([] { Driver().Click(*Form1->DrawBtn); });
  Form1->DrawBtn->OnClick = onClick;
  ASSERT_TRUE(box.has_value()) << "no error box showed";
  ASSERT_FALSE(Application->Title().empty());
  EXPECT_EQ(box->Title, Application->Title());
  EXPECT_EQ(box->Text, "Range check error.");
  EXPECT_TRUE(box->StopIcon);
  EXPECT_TRUE(box->OkButtonOnly);

  // The window is active again with the keyboard where it was, and goes on answering.
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Driver().WaitActive(*Form1));
  EXPECT_EQ(Driver().Focus(), (TFocus{Form1->DrawBtn}));
  Driver().Press(TKey::Space);
  EXPECT_NE(Form1->Image1->Picture(), nullptr);
}

TEST_F(Backend, ScrollsWhenSmallerThanItsControls) {
  const TPlace client = [] {
    const Toolkit::TPoint extent = Form1->ChildExtent();
    return TPlace{0, 0, extent.X, extent.Y};
  }();
  if (!Driver().ResizeClient(*Form1, 300, 200))
    GTEST_SKIP() << "this platform's form has no frame to resize";
  EXPECT_TRUE(SettleUntil([] { return Driver().Scrolls(*Form1); }));
  for (const Toolkit::TControl* control : ControlsOf(*Form1))
    EXPECT_EQ(BoundsOf(*control), Driver().PlaceOf(*control)) << "scrolling moves no control";
  // Made large again, the bars go, and every control is where the layout puts it.
  ASSERT_TRUE(Driver().ResizeClient(*Form1, client.Width + 16, client.Height + 16));
  EXPECT_TRUE(SettleUntil([] { return !Driver().Scrolls(*Form1); }));
  for (const Toolkit::TControl* control : ControlsOf(*Form1))
    EXPECT_EQ(Driver().PlaceOf(*control), BoundsOf(*control)) << control->Name();
}

// In a window smaller than its controls, the keyboard never moves onto a control that cannot
// be seen: the client area scrolls to show the control that Tab gives the focus, all of it
// where it fits and else its top left part.
TEST_F(Backend, TheFocusedControlScrollsIntoView) {
  if (!Driver().ResizeClient(*Form1, 300, 200))
    GTEST_SKIP() << "this platform's form has no frame to resize";
  ASSERT_TRUE(SettleUntil([] { return Driver().Scrolls(*Form1); }));
  const auto shows = [](const Toolkit::TControl& control) {
    const TPlace visible = Driver().VisiblePart(*Form1);
    const TPlace place = BoundsOf(control);
    const int width = std::min(place.Left + place.Width, visible.Left + visible.Width) -
                      std::max(place.Left, visible.Left);
    const int height = std::min(place.Top + place.Height, visible.Top + visible.Height) -
                       std::max(place.Top, visible.Top);
    return width == std::min(place.Width, visible.Width) &&
           height == std::min(place.Height, visible.Height) &&
           (place.Width <= visible.Width || visible.Left == place.Left) &&
           (place.Height <= visible.Height || visible.Top == place.Top);
  };
  // From the button at the start: the memo, taller than the window, both groups and the
  // button, last in the layout, twice round, so that the window scrolls back up as well.
  const std::vector<const Toolkit::TControl*> order{Form1->Memo1, Form1->RotateRBox,
                                                    Form1->StyleBox, Form1->DrawBtn};
  ASSERT_EQ(Driver().Focus(), (TFocus{Form1->DrawBtn}));
  for (int round = 0; round < 2; ++round) {
    for (const Toolkit::TControl* control : order) {
      Driver().Press(TKey::Tab);
      ASSERT_EQ(Driver().Focus().Control, control);
      EXPECT_TRUE(SettleUntil([&] { return shows(*control); }))
          << control->Name() << " is out of view at "
          << testing::PrintToString(Driver().VisiblePart(*Form1));
    }
  }
}

// A close that comes during a drawing marks the end, and the drawing goes on to its last seed
// with the window still up; the run then ends at once and frees the form and its windows.
TEST_F(Backend, ACloseDuringADrawingLetsItFinish) {
  if (!Driver().HasCloseButton()) GTEST_SKIP() << "this platform's windows have no close button";
  bool shownAtTheEnd = false;
  Form1->DrawBtn->OnClick = [&shownAtTheEnd](Toolkit::TObject* sender) {
    Driver().RequestClose(*Form1);
    Form1->DrawBtnClick(sender);
    shownAtTheEnd = Driver().IsShown(*Form1);
  };
  Driver().Click(*Form1->DrawBtn);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(shownAtTheEnd);
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  EXPECT_EQ(PixelsOf(*Form1->Image1->Picture()), ReferencePicture(0, 0));
  Application->Run();
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0u);
}

// Whether the backend serves the picture's commands; where it serves none, the picture has
// no menu, and neither shortcuts nor a focus of its own.
bool ServesThePicturesCommands() {
  Toolkit::TWidgetSet& widgets = Toolkit::Application->WidgetSet();
  return widgets.Serves(Toolkit::TCommandService::Clipboard) &&
         widgets.Serves(Toolkit::TCommandService::SaveFile);
}

// What a save of the picture kept: on a desktop the file its dialog was answered with (here in
// place of a person), in a browser the download the page handed over, which must be named
// sunflower.png.
class TSavedPicture {
 public:
  TSavedPicture() {
#if VANTRELLE_HAS_PICTURE_FILES
    const std::u8string name = FPath.u8string();
    Toolkit::SetSaveFileAnswer([name](const Toolkit::TSaveFileQuestion&) {
      return std::string(reinterpret_cast<const char*>(name.data()), name.size());
    });
#endif
    Forget();
  }
  ~TSavedPicture() {
#if VANTRELLE_HAS_PICTURE_FILES
    Toolkit::SetSaveFileAnswer({});
#endif
    Forget();
  }
  TSavedPicture(const TSavedPicture&) = delete;
  TSavedPicture& operator=(const TSavedPicture&) = delete;

  void Forget() {
    Driver().ClearDownloads();
    std::filesystem::remove(FPath);
  }
  /// The PNG file saved since the last Forget, "" for none.
  std::string Png() const {
    if (const auto download = Driver().LastDownload()) {
      if (!download->Png.empty()) {
        EXPECT_EQ(download->Name, "sunflower.png");
      }
      return download->Png;
    }
    return TestSupport::FileContents(FPath);
  }

 private:
  std::filesystem::path FPath =
      std::filesystem::temp_directory_path() / "vantrelle shortcut test.png";
};

// The picture's commands from the keyboard, without a click on the picture first and without a
// change to the tab order: Ctrl+C puts the picture on the clipboard and Ctrl+S saves it,
// wherever the focus is, the picture's own included; in the memo the keys are the memo's, and
// run neither.
TEST_F(Backend, TheShortCutsCopyAndSaveWhereverTheFocusIsButInTheMemo) {
  if (!ServesThePicturesCommands()) GTEST_SKIP() << "this backend serves no picture commands";
  TSavedPicture saved;
  Driver().ClearClipboard();
  Driver().PressShortCut(Toolkit::CtrlKey('S'));
  Driver().PressShortCut(Toolkit::CtrlKey('C'));
  EXPECT_EQ(saved.Png(), "") << "saved before the first drawing";
  EXPECT_EQ(Driver().ClipboardPng(), "") << "copied before the first drawing";

  Driver().Press(TKey::Space);
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  const std::vector<std::uint8_t> encoded = Toolkit::EncodePng(*Form1->Image1->Picture());
  const std::string png(encoded.begin(), encoded.end());
  struct TCase {
    const char* Where;
    std::function<void()> Focus;
    TFocus Focused;
    bool Runs;
  };
  const std::vector<TCase> cases{
      {"the button", [] {}, TFocus{Form1->DrawBtn}, true},
      {"an option group", [] { Driver().ClickItem(*Form1->StyleBox, 1); },
       TFocus{Form1->StyleBox, 1}, true},
      {"the picture", [] { Driver().Click(*Form1->Image1); }, TFocus{Form1->Image1}, true},
      {"the memo", [] { Driver().PutCaretAtStart(*Form1->Memo1); }, TFocus{Form1->Memo1}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    c.Focus();
    ASSERT_EQ(Driver().Focus(), c.Focused);
    saved.Forget();
    Driver().ClearClipboard();
    Driver().PressShortCut(Toolkit::CtrlKey('C'));
    Driver().PressShortCut(Toolkit::CtrlKey('S'));
    EXPECT_EQ(Driver().ClipboardPng(), c.Runs ? png : "");
    EXPECT_EQ(saved.Png(), c.Runs ? png : "");
    // The keys neither move the focus nor draw.
    EXPECT_EQ(Driver().Focus(), c.Focused);
  }
  EXPECT_EQ(Joined(Form1->Memo1->Lines()), Driver().TextOf(*Form1->Memo1))
      << "the memo's text is as it was";
}

// A picture with the focus shows it with a cue on the toolkit's focus rectangle, and only there;
// once the focus has gone, the screen shows the bitmap alone again.
TEST_F(Backend, ThePictureShowsItsFocus) {
  if (!ServesThePicturesCommands()) GTEST_SKIP() << "this backend serves no picture commands";
  Driver().Press(TKey::Space);
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  const std::vector<std::uint32_t> drawn = PixelsOf(*Form1->Image1->Picture());
  Driver().Click(*Form1->Image1);
  ASSERT_EQ(Driver().Focus(), (TFocus{Form1->Image1}));
  Driver().Settle();
  const std::vector<std::uint32_t> focused = Driver().ShownPixels(*Form1->Image1);
  ASSERT_EQ(focused.size(), drawn.size());
  const Toolkit::TRect cue = Toolkit::FocusCueRect(*Form1->Image1);
  // On the rectangle's edge, give or take the pixel a style may round its corners or lines by.
  const auto nearTheEdge = [&cue](int x, int y) {
    const auto near = [](int a, int b) { return a >= b - 1 && a <= b + 1; };
    const bool acrossX = x >= cue.Left - 1 && x <= cue.Right;
    const bool acrossY = y >= cue.Top - 1 && y <= cue.Bottom;
    return (acrossX && (near(y, cue.Top) || near(y, cue.Bottom - 1))) ||
           (acrossY && (near(x, cue.Left) || near(x, cue.Right - 1)));
  };
  int changed = 0;
  int elsewhere = 0;
  const int width = Form1->Image1->Width();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (focused[i] == drawn[i]) continue;
    ++changed;
    if (!nearTheEdge(static_cast<int>(i) % width, static_cast<int>(i) / width)) ++elsewhere;
  }
  EXPECT_GT(changed, cue.Width()) << "no focus cue";
  EXPECT_EQ(elsewhere, 0) << "the cue covers the picture beyond its rectangle";

  Driver().Press(TKey::Tab);
  ASSERT_NE(Driver().Focus().Control, Form1->Image1);
  Driver().Settle();
  EXPECT_EQ(Driver().ShownPixels(*Form1->Image1), drawn);
}

// On a dark colour scheme the window follows the desktop, while the memo's fixed yellow keeps
// its text readable: dark on it, not the scheme's light text colour. Controls on the desktop's
// own colours keep the desktop's text colour.
class BackendOnADarkDesktop : public Backend {
 protected:
  void SetUp() override {
    if (!Driver().UseDarkDesktop()) GTEST_SKIP() << "this platform's driver has no dark scheme";
    Backend::SetUp();
  }
};

TEST_F(BackendOnADarkDesktop, TextOnAFixedGroundStaysReadable) {
  const std::uint32_t desktopText = Driver().DesktopTextColour();
  const auto lightness = [](std::uint32_t colour) {
    return ((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3;
  };
  ASSERT_GT(lightness(desktopText), 160u) << "the scheme's text is not light";
  EXPECT_EQ(Driver().TextColour(*Form1->Memo1), 0x000000u);
  EXPECT_EQ(Driver().TextColour(*Form1->StyleBox), desktopText);
  // What the screen shows: dark text on the yellow, and nothing lighter than the yellow.
  int dark = 0;
  int lighter = 0;
  for (const std::uint32_t pixel : Driver().ShownPixels(*Form1->Memo1)) {
    dark += lightness(pixel) < 64 ? 1 : 0;
    lighter += (pixel & 0xFF) > 32 ? 1 : 0;
  }
  EXPECT_GT(dark, 500);
  EXPECT_EQ(lighter, 0);
}

// ---- The controls the main form does not use, on a form of their own ----

// A label, a check box, a one-line edit, a track bar over hundredths of a degree that shows
// degrees and a number edit, each event bound by name as the main form's are; the handlers note
// what they saw. The label keeps a fixed light ground, which its text must
// stay readable on whatever the desktop's scheme.
class TControlsForm : public Toolkit::TForm {
 public:
  using TForm::TForm;
  Toolkit::TLabel* Label1 = nullptr;
  Toolkit::TCheckBox* CheckBox1 = nullptr;
  Toolkit::TEdit* Edit1 = nullptr;
  std::vector<std::string> Seen;
  void CheckBox1Click(Toolkit::TObject* /*sender*/) {
    Seen.push_back(CheckBox1->Checked() ? "checked" : "unchecked");
  }
  void Edit1Change(Toolkit::TObject* /*sender*/) { Seen.push_back("text " + Edit1->Text()); }
  Toolkit::TTrackBar* TrackBar1 = nullptr;
  void TrackBar1Change(Toolkit::TObject* /*sender*/) {
    Seen.push_back("position " + std::to_string(TrackBar1->Position()));
  }
  Toolkit::TSpinEdit* SpinEdit1 = nullptr;
  void SpinEdit1Change(Toolkit::TObject* /*sender*/) {
    Seen.push_back("value " + std::to_string(SpinEdit1->Value()));
  }
  static const Toolkit::TFormClassInfo& ClassInfo();
};

constexpr std::string_view ControlsLayout = R"(object ControlsForm: TControlsForm
  Left = 40
  Top = 40
  Width = 320
  Height = 190
  Caption = 'Controls'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 200
    Height = 16
    Caption = 'Turn per seed, in ' + #176 + ':'
    Color = $00C0FFFF
    Font.Color = clWindowText
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 32
    Width = 160
    Height = 17
    Caption = 'Show spirals'
    Checked = True
    TabOrder = 0
    OnClick = CheckBox1Click
  end
  object Edit1: TEdit
    Left = 8
    Top = 56
    Width = 121
    Height = 21
    Text = '137.5'
    AccessibleName = 'Turn per seed'
    TabOrder = 1
    OnChange = Edit1Change
  end
  object TrackBar1: TTrackBar
    Left = 8
    Top = 88
    Width = 300
    Height = 28
    Max = 36000
    Position = 13750
    LineSize = 1
    PageSize = 100
    PositionsPerUnit = 100
    AccessibleName = 'Turn per seed, in degrees'
    TabOrder = 3
    OnChange = TrackBar1Change
  end
  object SpinEdit1: TSpinEdit
    Left = 8
    Top = 124
    Width = 121
    Height = 21
    Value = 901
    MinValue = -50
    MaxValue = 100000
    Increment = 5
    AccessibleName = 'Seeds'
    TabOrder = 2
    OnChange = SpinEdit1Change
  end
end
)";

const Toolkit::TFormClassInfo& TControlsForm::ClassInfo() {
  static const Toolkit::TFormClassInfo info{
      "TControlsForm",
      ControlsLayout,
      {Toolkit::PublishedField("Label1", &TControlsForm::Label1),
       Toolkit::PublishedField("CheckBox1", &TControlsForm::CheckBox1),
       Toolkit::PublishedField("Edit1", &TControlsForm::Edit1),
       Toolkit::PublishedField("TrackBar1", &TControlsForm::TrackBar1),
       Toolkit::PublishedField("SpinEdit1", &TControlsForm::SpinEdit1)},
      {Toolkit::PublishedMethod("CheckBox1Click", &TControlsForm::CheckBox1Click),
       Toolkit::PublishedMethod("Edit1Change", &TControlsForm::Edit1Change),
       Toolkit::PublishedMethod("TrackBar1Change", &TControlsForm::TrackBar1Change),
       Toolkit::PublishedMethod("SpinEdit1Change", &TControlsForm::SpinEdit1Change)}};
  return info;
}

TControlsForm* Controls = nullptr;

// A toolkit colour (lowest byte red, system colours resolved) as the driver's 0xRRGGBB.
std::uint32_t Rgb(Toolkit::TColor color) {
  const Toolkit::TColor resolved = Toolkit::ColorToRGB(color);
  return (resolved & 0xFFu) << 16 | (resolved & 0xFF00u) | (resolved >> 16 & 0xFFu);
}

std::uint32_t Lightness(std::uint32_t rgb) {
  return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3;
}

class BackendControls : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Controls);
    Controls->Show();
    ASSERT_TRUE(Driver().WaitActive(*Controls)) << "the window never became active";
    Driver().Settle();
  }
  void TearDown() override {
    if (Toolkit::TForm* form = Application->MainForm()) form->Close();
    Application->Run();
  }
};

TEST_F(BackendControls, ShowTheLayoutsStateInThePlatformsOwnWidgets) {
  for (const Toolkit::TControl* control : ControlsOf(*Controls)) {
    ASSERT_TRUE(Driver().HasWidget(*control)) << control->Name();
    EXPECT_EQ(Driver().PlaceOf(*control), BoundsOf(*control)) << control->Name();
  }
  EXPECT_EQ(Driver().TextOf(*Controls->Label1), "Turn per seed, in \u00b0:");
  EXPECT_EQ(Driver().TextOf(*Controls->CheckBox1), Controls->CheckBox1->Caption());
  EXPECT_TRUE(Driver().IsChecked(*Controls->CheckBox1));
  EXPECT_EQ(Driver().TextOf(*Controls->Edit1), "137.5");
  EXPECT_EQ(Driver().PositionOf(*Controls->TrackBar1), 13750);
  EXPECT_EQ(Driver().TextOf(*Controls->SpinEdit1), "901");
  // Where the platform shows the numbers as text, the bar's are degrees.
  using BackendTest::TShownRange;
  if (const std::optional<TShownRange> bar = Driver().ShownRange(*Controls->TrackBar1)) {
    EXPECT_EQ(*bar, (TShownRange{"0", "360", "0.01", "137.5"}));
  }
  if (const std::optional<TShownRange> box = Driver().ShownRange(*Controls->SpinEdit1)) {
    EXPECT_EQ(*box, (TShownRange{"-50", "100000", "5", "901"}));
  }
  EXPECT_TRUE(Controls->Seen.empty()) << "the layout's state ran a handler";
  // The label is no tab stop: the focus starts on the first control of the tab order.
  EXPECT_EQ(Driver().Focus(), (TFocus{Controls->CheckBox1}));
}

// What a person does, by keyboard and by mouse, reaches the control and runs its handler once
// for each change; what the program sets shows, and runs the handler too, but only for a
// change. Each step lists the handler's runs that a person's keys make on the desktop, one a
// key.
TEST_F(BackendControls, TheUsersAndTheProgramsChangesReachBothSides) {
  struct TStep {
    const char* What;
    std::function<void()> Act;
    bool Checked;
    std::string Text;
    std::vector<std::string> Seen;
  };
  const std::vector<TStep> steps{
      {"Space on the box", [] { Driver().Press(TKey::Space); }, false, "137.5", {"unchecked"}},
      {"a click on the box",
       [] { Driver().Click(*Controls->CheckBox1); },
       true,
       "137.5",
       {"checked"}},
      {"Tab to the edit, which selects its text, and two characters typed over it",
       [] {
         Driver().Press(TKey::Tab);
         ASSERT_EQ(Driver().Focus(), (TFocus{Controls->Edit1}));
         Driver().Type("13");
       },
       true,
       "13",
       {"text 1", "text 13"}},
      {"two more characters at the caret",
       [] { Driver().Type("/8"); },
       true,
       "13/8",
       {"text 13/", "text 13/8"}},
      {"Return in the edit", [] { Driver().Press(TKey::Return); }, true, "13/8", {}},
      {"the program's state and text",
       [] {
         Controls->CheckBox1->SetChecked(false);
         Controls->Edit1->SetText("21/34");
       },
       false,
       "21/34",
       {"unchecked", "text 21/34"}},
      {"the same state and text again",
       [] {
         Controls->CheckBox1->SetChecked(false);
         Controls->Edit1->SetText("21/34");
       },
       false,
       "21/34",
       {}},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    Controls->Seen.clear();
    step.Act();
    Driver().Settle();
    EXPECT_EQ(Controls->CheckBox1->Checked(), step.Checked);
    EXPECT_EQ(Driver().IsChecked(*Controls->CheckBox1), step.Checked);
    EXPECT_EQ(Controls->Edit1->Text(), step.Text);
    EXPECT_EQ(Driver().TextOf(*Controls->Edit1), step.Text);
    // Characters typed in one go may reach the program as fewer changes (a page takes them off
    // its queue when the program next handles messages, by when the field holds them all);
    // each change the program sees runs the handler once, and the last one sees the whole text.
    if (step.Seen.empty() || Controls->Seen.empty()) {
      EXPECT_EQ(Controls->Seen, step.Seen);
    } else {
      EXPECT_EQ(Controls->Seen.back(), step.Seen.back());
      auto next = step.Seen.begin();
      for (const std::string& seen : Controls->Seen) {
        next = std::find(next, step.Seen.end(), seen);
        ASSERT_NE(next, step.Seen.end()) << "a handler saw " << seen << ", out of turn";
        ++next;
      }
    }
  }
}

// Assistive technology reads each control by its caption or its accessible name, the edit's
// text as its value and the box's state, and follows their changes.
TEST_F(BackendControls, AssistiveTechnologyReadsNamesValuesAndStates) {
  using BackendTest::TAccessible;
  EXPECT_EQ(Driver().AccessibleOf(*Controls->Label1).Name, Controls->Label1->Caption());
  EXPECT_EQ(Driver().AccessibleOf(*Controls->CheckBox1), (TAccessible{"Show spirals", "", true}));
  EXPECT_EQ(Driver().AccessibleOf(*Controls->Edit1).Name, "Turn per seed");
  EXPECT_EQ(Driver().AccessibleOf(*Controls->Edit1).Value, "137.5");

  Driver().Press(TKey::Space);
  Controls->CheckBox1->SetAccessibleName("Spirals");
  Driver().Press(TKey::Tab);
  Driver().Type("1");
  Driver().Settle();
  EXPECT_EQ(Driver().AccessibleOf(*Controls->CheckBox1), (TAccessible{"Spirals", "", false}));
  EXPECT_EQ(Driver().AccessibleOf(*Controls->Edit1).Value, "1");
}

// The track bar moves by the toolkit's one rule on every backend, whatever the platform's
// widget does by itself (the system's trackbar goes down on Up and Page Up, a browser's range
// input a tenth of the range on Page Up): the arrows a line step, Page Up and Page Down a page
// step, Up and Right towards Max, Home and End to the ends, never past them. Each move runs
// the handler once; what the program sets shows, and assistive technology reads the position.
TEST_F(BackendControls, ATrackBarMovesByTheToolkitsKeysAndSteps) {
  Toolkit::TTrackBar& bar = *Controls->TrackBar1;
  ASSERT_EQ(Driver().PositionOf(bar), 13750);
  EXPECT_TRUE(Controls->Seen.empty()) << "the layout's position ran a handler";
  for (int i = 0; i < 3; ++i) Driver().Press(TKey::Tab);
  ASSERT_EQ(Driver().Focus(), (TFocus{&bar}));
  struct TStep {
    TKey Key;
    const char* Name;
    int Position;  // where the key leaves the bar, from where the step before left it
  };
  const TStep steps[] = {
      {TKey::Up, "Up", 13751},          {TKey::Right, "Right", 13752},
      {TKey::Down, "Down", 13751},      {TKey::Left, "Left", 13750},
      {TKey::PageUp, "Page Up", 13850}, {TKey::PageDown, "Page Down", 13750},
      {TKey::End, "End", 36000},        {TKey::PageUp, "Page Up at Max", 36000},
      {TKey::Up, "Up at Max", 36000},   {TKey::Home, "Home", 0},
      {TKey::Down, "Down at Min", 0},   {TKey::PageUp, "Page Up from Min", 100},
  };
  int before = bar.Position();
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    Controls->Seen.clear();
    Driver().Press(step.Key);
    Driver().Settle();
    EXPECT_EQ(bar.Position(), step.Position);
    EXPECT_EQ(Driver().PositionOf(bar), step.Position);
    EXPECT_EQ(Controls->Seen,
              step.Position == before
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{"position " + std::to_string(step.Position)});
    EXPECT_EQ(Driver().Focus(), (TFocus{&bar})) << "the key took the focus away";
    before = step.Position;
  }

  Controls->Seen.clear();
  bar.SetPosition(25000);
  bar.SetPosition(25000);
  Driver().Settle();
  EXPECT_EQ(Driver().PositionOf(bar), 25000);
  EXPECT_EQ(Controls->Seen, std::vector<std::string>{"position 25000"});
  // In the bar's units, as the page's input shows it too.
  const BackendTest::TAccessible seen = Driver().AccessibleOf(bar);
  EXPECT_EQ(seen.Name, "Turn per seed, in degrees");
  EXPECT_EQ(seen.Value, "250");
  bar.SetPosition(13751);
  Driver().Settle();
  EXPECT_EQ(Driver().AccessibleOf(bar).Value, "137.51");
  if (const std::optional<BackendTest::TShownRange> shown = Driver().ShownRange(bar)) {
    EXPECT_EQ(shown->Value, "137.51");
  }
  // A smaller range takes the thumb with it, on the widget as on the control.
  Controls->Seen.clear();
  bar.SetRange(0, 9000);
  Driver().Settle();
  EXPECT_EQ(Driver().PositionOf(bar), 9000);
  Driver().Press(TKey::PageDown);
  Driver().Settle();
  EXPECT_EQ(Driver().PositionOf(bar), 8900);
  EXPECT_EQ(Controls->Seen, (std::vector<std::string>{"position 9000", "position 8900"}));
}

// A click on the track beside the thumb moves it the platform's way, a page step on the
// desktop, to the point on the page, but always towards the click and no farther; the control
// takes whatever the widget shows, and the handler sees it.
TEST_F(BackendControls, AClickOnTheTrackMovesTheThumbTowardsIt) {
  Toolkit::TTrackBar& bar = *Controls->TrackBar1;
  // The middle of the track, where the click lands, is right of the thumb.
  const int middle = (bar.Min() + bar.Max()) / 2;
  ASSERT_LT(bar.Position(), middle);
  const int before = bar.Position();
  Driver().Click(bar);
  Driver().Settle();
  EXPECT_GT(bar.Position(), before);
  EXPECT_LE(bar.Position(), middle + (bar.Max() - bar.Min()) / 50);
  EXPECT_EQ(Driver().PositionOf(bar), bar.Position());
  ASSERT_FALSE(Controls->Seen.empty());
  EXPECT_EQ(Controls->Seen.back(), "position " + std::to_string(bar.Position()));
}

// The number edit steps by the toolkit's one rule on every backend, whatever the platform's
// widget does by itself (a browser's number input steps onto a grid from its min, and not at
// all on Page Up): Up and Down one increment, Page Up and Page Down ten, never past the range.
// Each change runs the handler once; what the program sets shows, and assistive technology
// reads the control's name and the number shown.
TEST_F(BackendControls, ANumberEditStepsByTheToolkitsKeys) {
  Toolkit::TSpinEdit& edit = *Controls->SpinEdit1;
  edit.SetFocus();
  Driver().Settle();
  ASSERT_EQ(Driver().Focus(), (TFocus{&edit}));
  struct TStep {
    const char* What;
    std::function<void()> Act;
    std::int32_t Value;  // where the step leaves the edit, from where the one before left it
  };
  const auto press = [](TKey key) { return [key] { Driver().Press(key); }; };
  const auto set = [&edit](std::int32_t value) { return [&edit, value] { edit.SetValue(value); }; };
  const std::vector<TStep> steps{
      {"Up", press(TKey::Up), 906},
      {"Down", press(TKey::Down), 901},
      {"Page Up", press(TKey::PageUp), 951},
      {"Page Down", press(TKey::PageDown), 901},
      {"the program's value", set(99990), 99990},
      {"Page Up to the greatest", press(TKey::PageUp), 100000},
      {"Up at the greatest", press(TKey::Up), 100000},
      {"the program's value again", set(-40), -40},
      {"Down", press(TKey::Down), -45},
      {"Page Down to the least", press(TKey::PageDown), -50},
      {"Down at the least", press(TKey::Down), -50},
      {"the same value", set(-50), -50},
  };
  std::int32_t before = edit.Value();
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    Controls->Seen.clear();
    step.Act();
    Driver().Settle();
    EXPECT_EQ(edit.Value(), step.Value);
    EXPECT_EQ(Driver().TextOf(edit), std::to_string(step.Value));
    EXPECT_EQ(Controls->Seen, step.Value == before ? std::vector<std::string>{}
                                                   : std::vector<std::string>{
                                                         "value " + std::to_string(step.Value)});
    EXPECT_EQ(Driver().Focus(), (TFocus{&edit})) << "the key took the focus away";
    before = step.Value;
  }
  // A smaller range takes the value with it.
  Controls->Seen.clear();
  edit.SetRange(0, 10);
  Driver().Settle();
  EXPECT_EQ(Driver().TextOf(edit), "0");
  EXPECT_EQ(Controls->Seen, std::vector<std::string>{"value 0"});
  const BackendTest::TAccessible seen = Driver().AccessibleOf(edit);
  EXPECT_EQ(seen.Name, "Seeds");
  EXPECT_EQ(seen.Value, "0");
}

// What the user types in the number edit becomes its value when the platform commits it, by
// Enter or the focus leaving, through the toolkit's one rule: a whole number, held to the range;
// any other text leaves the value as it was and the box shows it again. A step key commits the
// text first and steps from it.
TEST_F(BackendControls, TextTypedInANumberEditCommitsThroughTheToolkitsRule) {
  Toolkit::TSpinEdit& edit = *Controls->SpinEdit1;
  struct TStep {
    const char* What;
    std::string Typed;
    TKey Commit;
    std::int32_t Value;
    std::vector<std::string> Seen;
  };
  const std::vector<TStep> steps{
      {"a number, and Enter", "1234", TKey::Return, 1234, {"value 1234"}},
      {"a negative number, and the focus leaving", "-7", TKey::Tab, -7, {"value -7"}},
      {"a number past the greatest", "999999", TKey::Return, 100000, {"value 100000"}},
      {"a number past the least", "-999", TKey::Tab, -50, {"value -50"}},
      {"a fraction", "4.5", TKey::Return, -50, {}},
      {"a minus sign alone", "-", TKey::Tab, -50, {}},
      {"a number, and Up from it", "300", TKey::Up, 305, {"value 300", "value 305"}},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    // Tab into the box, which selects its text, from the control before it; Tab from the box
    // goes on to the track bar.
    Controls->Edit1->SetFocus();
    Driver().Settle();
    Driver().Press(TKey::Tab);
    ASSERT_EQ(Driver().Focus(), (TFocus{&edit}));
    Controls->Seen.clear();
    Driver().Type(step.Typed);
    EXPECT_TRUE(Controls->Seen.empty()) << "the typing changed the value before its commit";
    Driver().Press(step.Commit);
    Driver().Settle();
    EXPECT_EQ(edit.Value(), step.Value);
    EXPECT_EQ(Driver().TextOf(edit), std::to_string(step.Value));
    EXPECT_EQ(Controls->Seen, step.Seen);
  }
}

// A paced wait handles the messages that come while it waits: a click that comes during it runs
// its handler inside it, and a click whose handler ends the application ends the wait too,
// however long it was to be.
TEST_F(BackendControls, AWaitHandlesWhatComesAndEndsWithTheApplication) {
  Toolkit::TCheckBox& box = *Controls->CheckBox1;
  bool waiting = false;
  std::vector<std::string> seen;
  const auto wait = [&waiting](std::int32_t milliseconds) {
    waiting = true;
    Application->WaitMessages(milliseconds);
    waiting = false;
  };
  box.OnClick = [&](Toolkit::TObject*) { seen.push_back(waiting ? "in the wait" : "outside"); };
  wait(20);
  EXPECT_TRUE(seen.empty()) << "a wait with nothing to handle ran a handler";

  Driver().PostClick(box);
  EXPECT_TRUE(seen.empty()) << "the posted click was handled before the wait";
  wait(100);
  EXPECT_EQ(seen, std::vector<std::string>{"in the wait"});
  EXPECT_FALSE(box.Checked());
  EXPECT_FALSE(Application->Terminated());

  box.OnClick = [&](Toolkit::TObject*) {
    seen.push_back(waiting ? "ending in the wait" : "ending outside");
    Application->Terminate();
  };
  Driver().PostClick(box);
  const auto start = std::chrono::steady_clock::now();
  wait(40000);
  // Only a sanity bound, far beyond a busy machine's handling of one click.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
      << "the wait went on after the application ended";
  EXPECT_EQ(seen, (std::vector<std::string>{"in the wait", "ending in the wait"}));
  EXPECT_TRUE(Application->Terminated());
}

// On a dark scheme the label's fixed light ground keeps dark text, the check box on the
// desktop's colours takes the desktop's light text, and the edits show the scheme's own.
class BackendControlsOnADarkDesktop : public BackendControls {
 protected:
  void SetUp() override {
    if (!Driver().UseDarkDesktop()) GTEST_SKIP() << "this platform's driver has no dark scheme";
    BackendControls::SetUp();
  }
};

TEST_F(BackendControlsOnADarkDesktop, TextStaysReadableOnEachGround) {
  const std::uint32_t desktopText = Driver().DesktopTextColour();
  EXPECT_EQ(Driver().TextColour(*Controls->Label1), 0x000000u);
  EXPECT_EQ(Driver().TextColour(*Controls->CheckBox1), desktopText);
  for (const Toolkit::TControl* edit :
       std::vector<const Toolkit::TControl*>{Controls->Edit1, Controls->SpinEdit1}) {
    SCOPED_TRACE(edit->Name());
    EXPECT_EQ(Driver().TextColour(*edit), Rgb(edit->TextColor()));
    EXPECT_GT(Lightness(Driver().TextColour(*edit)), 160u)
        << "the edit's text is not the scheme's light text";
  }
  // What the screen shows of the label: its light ground, with dark text on it.
  int dark = 0;
  int ground = 0;
  for (const std::uint32_t pixel : Driver().ShownPixels(*Controls->Label1)) {
    dark += Lightness(pixel) < 96 ? 1 : 0;
    ground += pixel == Rgb(Controls->Label1->Color()) ? 1 : 0;
  }
  EXPECT_GT(dark, 20) << "no dark text on the label";
  EXPECT_GT(ground, 200) << "the label's ground is not its colour";
}

}  // namespace
