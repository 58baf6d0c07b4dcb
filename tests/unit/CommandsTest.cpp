// The commands of a control's menu, above the seam: the picture's two commands and their state,
// which of them a backend is offered by the services it serves, the shortcut rule (anywhere in
// the form but in a control that keeps the keys), a command the program adds, and the rules of
// the save's question (its name with the extension, the folder it remembers). The headless
// backend serves what a test lets it and notes what reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NamedCase.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Commands.h"
#include "Toolkit/Forms.h"
#include "Toolkit/HeadlessWidgetSet.h"

namespace {

using namespace Toolkit;

constexpr auto Ctrl = static_cast<TShortCutModifiers>(TShortCutModifier::Ctrl);
constexpr auto Shift = static_cast<TShortCutModifiers>(TShortCutModifier::Shift);
constexpr auto Alt = static_cast<TShortCutModifiers>(TShortCutModifier::Alt);

class Commands : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(FForm);
    FOwner.reset(FForm);
    Headless().CopiedPictures.clear();
    Headless().SaveQuestions.clear();
  }
  void TearDown() override {
    Headless().Services = {TCommandService::Clipboard, TCommandService::SaveFile};
    ForgetSaveFolder();
  }
  static THeadlessWidgetSet& Headless() { return HeadlessWidgetSet(); }
  const std::vector<TCommand>& PictureCommands() const { return *FForm->Image1->Commands(); }

  TForm1* FForm = nullptr;
  std::unique_ptr<TForm1> FOwner;
};

TEST_F(Commands, ThePictureCopiesAndSavesOnlyOnceItHoldsADrawing) {
  const std::vector<TCommand>& commands = PictureCommands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].Caption, "Copy Picture");
  EXPECT_EQ(commands[0].ShortCut, (TShortCut{Ctrl, 'C'}));
  EXPECT_EQ(commands[1].Caption, "Save Picture As\u2026");
  EXPECT_EQ(commands[1].ShortCut, (TShortCut{Ctrl, 'S'}));

  for (const TCommand& command : commands) {
    EXPECT_TRUE(CommandOffered(command)) << command.Caption;
    EXPECT_FALSE(CommandEnabled(command)) << command.Caption << " before the first drawing";
    EXPECT_FALSE(RunCommand(command)) << command.Caption;
  }
  EXPECT_TRUE(Headless().CopiedPictures.empty());
  EXPECT_TRUE(Headless().SaveQuestions.empty());

  FForm->DrawBtnClick(nullptr);
  for (const TCommand& command : commands) EXPECT_TRUE(CommandEnabled(command));
  EXPECT_TRUE(RunCommand(commands[0]));
  EXPECT_EQ(Headless().CopiedPictures, std::vector<const TBitmap*>{FForm->Image1->Picture()});
  EXPECT_TRUE(RunCommand(commands[1]));
  ASSERT_EQ(Headless().SaveQuestions.size(), 1u);
  const TSaveFileQuestion& asked = Headless().SaveQuestions.front();
  EXPECT_EQ(asked.Title, "Save Picture As");
  EXPECT_EQ(asked.TypeName, "PNG pictures");
  EXPECT_EQ(asked.Extension, "png");
  EXPECT_EQ(asked.InitialPath(), "sunflower.png") << "no folder before the first save";
}

// A backend is offered the commands whose service it serves, and no other: the page, which
// serves neither, gets no menu at all.
TEST_F(Commands, ABackendIsOfferedOnlyWhatItServes) {
  struct TCase {
    std::vector<TCommandService> Served;
    bool CopyOffered;
    bool SaveOffered;
  };
  const std::vector<TCase> cases{
      {{}, false, false},
      {{TCommandService::Clipboard}, true, false},
      {{TCommandService::SaveFile}, false, true},
      {{TCommandService::Clipboard, TCommandService::SaveFile}, true, true}};
  FForm->DrawBtnClick(nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Served.size() << " services, copy " << c.CopyOffered);
    Headless().Services = c.Served;
    Headless().CopiedPictures.clear();
    Headless().SaveQuestions.clear();
    EXPECT_EQ(CommandOffered(PictureCommands()[0]), c.CopyOffered);
    EXPECT_EQ(CommandOffered(PictureCommands()[1]), c.SaveOffered);
    // Neither the menu nor a shortcut reaches a service that is not served.
    EXPECT_EQ(RunCommand(PictureCommands()[0]), c.CopyOffered);
    EXPECT_EQ(RunShortCut(*FForm, nullptr, CtrlKey('s')), c.SaveOffered);
    EXPECT_EQ(Headless().CopiedPictures.size(), c.CopyOffered ? 1u : 0u);
    EXPECT_EQ(Headless().SaveQuestions.size(), c.SaveOffered ? 1u : 0u);
  }
}

// A shortcut runs its command wherever the focus is in the form, the picture's own included,
// but not in the memo, whose Ctrl+C copies its text; keys that are no command's do nothing.
TEST_F(Commands, ShortCutsRunAnywhereButInTheMemo) {
  FForm->DrawBtnClick(nullptr);
  struct TCase {
    const char* Where;
    const TControl* Focused;
    TShortCut Key;
    std::size_t Copies;
    std::size_t Saves;
  };
  const std::vector<TCase> cases{
      {"no focus", nullptr, CtrlKey('C'), 1, 0},
      {"button", FForm->DrawBtn, CtrlKey('c'), 1, 0},
      {"button", FForm->DrawBtn, CtrlKey('S'), 0, 1},
      {"option group", FForm->RotateRBox, CtrlKey('S'), 0, 1},
      {"picture", FForm->Image1, CtrlKey('C'), 1, 0},
      {"memo", FForm->Memo1, CtrlKey('C'), 0, 0},
      {"memo", FForm->Memo1, CtrlKey('S'), 0, 0},
      {"button, other modifiers", FForm->DrawBtn, TShortCut{Ctrl | Shift, 'C'}, 0, 0},
      {"button, Alt", FForm->DrawBtn, TShortCut{Alt, 'S'}, 0, 0},
      {"button, the letter alone", FForm->DrawBtn, TShortCut{0, 'C'}, 0, 0},
      {"button, no key", FForm->DrawBtn, TShortCut{Ctrl, 0}, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Where) + " " + c.Key.Text());
    Headless().CopiedPictures.clear();
    Headless().SaveQuestions.clear();
    EXPECT_EQ(RunShortCut(*FForm, c.Focused, c.Key), c.Copies + c.Saves > 0);
    EXPECT_EQ(Headless().CopiedPictures.size(), c.Copies);
    EXPECT_EQ(Headless().SaveQuestions.size(), c.Saves);
  }
  // Before a drawing the shortcuts find their commands greyed, and do nothing.
  TForm1* fresh = nullptr;
  Application->CreateForm(fresh);
  const std::unique_ptr<TForm1> owner(fresh);
  Headless().CopiedPictures.clear();
  EXPECT_FALSE(RunShortCut(*fresh, fresh->DrawBtn, CtrlKey('C')));
  EXPECT_TRUE(Headless().CopiedPictures.empty());
}

// A command of the program's own, after the picture's, needs no service: every backend is
// offered it, its shortcut works as theirs do, and it runs as an event handler.
TEST_F(Commands, AProgramAddsACommandOfItsOwn) {
  Headless().Services.clear();
  int explored = 0;
  int depth = 0;
  FForm->Image1->AddCommand(TCommand{"Explore\u2026", CtrlKey('E'), std::nullopt, {}, [&] {
                                       ++explored;
                                       depth = Application->HandlerDepth();
                                     }});
  const std::vector<const TCommand*> all = CommandsWithin(*FForm);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.back()->Caption, "Explore\u2026");
  EXPECT_TRUE(CommandOffered(*all.back()));
  EXPECT_TRUE(CommandEnabled(*all.back()));
  EXPECT_TRUE(RunShortCut(*FForm, FForm->DrawBtn, CtrlKey('E')));
  EXPECT_FALSE(RunShortCut(*FForm, FForm->Memo1, CtrlKey('E')));
  EXPECT_TRUE(RunCommand(*all.back()));
  EXPECT_EQ(explored, 2);
  EXPECT_EQ(depth, 1) << "run through CallHandler";
}

struct TShortCutText : NamedCase::TNamedCase {
  TShortCut Key;
  const char* Text;
};

class ShortCutText : public testing::TestWithParam<TShortCutText> {};

TEST_P(ShortCutText, IsWhatTheMenuShows) {
  EXPECT_EQ(GetParam().Key.Text(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortCutText,
    testing::Values(TShortCutText{{"CtrlLetter"}, CtrlKey('c'), "Ctrl+C"},
                    TShortCutText{{"CtrlShift"}, TShortCut{Ctrl | Shift, 'S'}, "Ctrl+Shift+S"},
                    TShortCutText{{"AltDigit"}, TShortCut{Alt, '1'}, "Alt+1"},
                    TShortCutText{{"None"}, TShortCut{}, ""}),
    NamedCase::CaseName<TShortCutText>);

struct TExtensionCase : NamedCase::TNamedCase {
  const char* Chosen;
  const char* Saved;
};

class SavedName : public testing::TestWithParam<TExtensionCase> {};

// As a save dialog does with a name typed in it: the file type's extension is added unless the
// name already ends in it, whatever its case; a name of another type keeps its own before it.
TEST_P(SavedName, EndsInTheFileTypesExtension) {
  EXPECT_EQ(PathWithExtension(GetParam().Chosen, "png"), GetParam().Saved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SavedName,
    testing::Values(TExtensionCase{{"Bare"}, "c", "c.png"},
                    TExtensionCase{{"OtherType"}, "c.jpg", "c.jpg.png"},
                    TExtensionCase{{"Png"}, "dir/c.png", "dir/c.png"},
                    TExtensionCase{{"UpperCase"}, "C.PNG", "C.PNG"},
                    TExtensionCase{{"PngInside"}, "c.png.bak", "c.png.bak.png"},
                    TExtensionCase{{"PngWithoutDot"}, "cpng", "cpng.png"},
                    TExtensionCase{{"FullStopAtTheEnd"}, "dir/c.", "dir/c.png"}),
    NamedCase::CaseName<TExtensionCase>);

TEST(SaveFolder, TheQuestionStartsWhereTheLastSaveWent) {
  ForgetSaveFolder();
  EXPECT_EQ(PictureSaveQuestion().InitialPath(), "sunflower.png");
  RememberSaveFolder("/home/me/pictures/first.png");
  EXPECT_EQ(PictureSaveQuestion().Folder, "/home/me/pictures/");
  EXPECT_EQ(PictureSaveQuestion().InitialPath(), "/home/me/pictures/sunflower.png");
  RememberSaveFolder("/second.png");
  EXPECT_EQ(PictureSaveQuestion().InitialPath(), "/sunflower.png");
  // A name without a folder was saved in the platform's own choice, which it is again.
  RememberSaveFolder("third.png");
  EXPECT_EQ(PictureSaveQuestion().InitialPath(), "sunflower.png");
  ForgetSaveFolder();
}

}  // namespace
