// The seam between the toolkit and a backend, seen from the headless backend's recording peers:
// which change each setter sends to which peer, how a new peer learns the control's state, how
// fonts are inherited, the scaling for the screen, the option group's index, and the order in
// which controls, peers and the backend go. The test form nests a button inside an option group
// inside the form, since nesting is where a rule that only looks at the form's children fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Toolkit/ControlClasses.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/HeadlessWidgetSet.h"

namespace Toolkit {

// Readable failure messages for the event lists below.
void PrintTo(const TPeerEvent& event, std::ostream* out) {
  static const char* const kinds[] = {"Made", "Changed", "Focused", "Freed"};
  static const char* const changes[] = {
      "Bounds",  "Caption", "Color",         "Font",    "Items", "ItemIndex", "Lines",
      "Picture", "Visible", "Accessibility", "Checked", "Text",  "Range",     "Position"};
  *out << event.Control << ' ' << kinds[static_cast<int>(event.Kind)];
  if (event.Kind == TPeerEvent::TKind::Changed) {
    *out << ' ' << changes[static_cast<int>(event.Change)];
  }
}

}  // namespace Toolkit

namespace {

using namespace Toolkit;
using TKind = TPeerEvent::TKind;

class TSeamForm : public TForm {
 public:
  using TForm::TForm;
  TRadioGroup* Group1 = nullptr;
  TButton* Button1 = nullptr;  // inside Group1
  TMemo* Memo1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TEdit* Edit1 = nullptr;
  // What the check box's and the edit's handlers, bound by name, saw at each run.
  std::vector<std::string> Seen;
  void CheckBox1Click(TObject* /*sender*/) {
    Seen.push_back(CheckBox1->Checked() ? "checked" : "unchecked");
  }
  void Edit1Change(TObject* /*sender*/) { Seen.push_back("text " + Edit1->Text()); }
  void Group1Click(TObject* /*sender*/) {
    Seen.push_back("item " + std::to_string(Group1->ItemIndex()));
  }
  static const TFormClassInfo& ClassInfo();
};

// Bounds in multiples of 13 where the scaling tables want round numbers, and one that is not.
constexpr std::string_view SeamLayout = R"(object Form1: TSeamForm
  Left = 4
  Top = 12
  Width = 400
  Height = 300
  Caption = 'Seam'
  Font.Height = -11
  PixelsPerInch = 96
  TextHeight = 13
  object Group1: TRadioGroup
    Left = 13
    Top = 26
    Width = 130
    Height = 65
    Caption = 'Group'
    Items.Strings = (
      'a'
      'b'
      'c')
    ItemIndex = 1
    TabOrder = 1
    OnClick = Group1Click
    object Button1: TButton
      Left = 7
      Top = 13
      Width = 52
      Height = 26
      Caption = 'Press'
      TabOrder = 0
    end
  end
  object Memo1: TMemo
    Left = 156
    Top = 26
    Width = 104
    Height = 39
    TabOrder = 0
  end
  object Image1: TImage
    Left = 273
    Top = 0
    Width = 26
    Height = 26
  end
  object Label1: TLabel
    Left = 13
    Top = 104
    Width = 65
    Height = 13
    Caption = 'Label'
  end
  object CheckBox1: TCheckBox
    Left = 13
    Top = 130
    Width = 65
    Height = 13
    Caption = 'Box'
    Checked = True
    TabOrder = 2
    OnClick = CheckBox1Click
  end
  object Edit1: TEdit
    Left = 13
    Top = 156
    Width = 65
    Height = 26
    Text = 'Line'
    TabOrder = 3
    OnChange = Edit1Change
  end
end
)";

const TFormClassInfo& TSeamForm::ClassInfo() {
  static const TFormClassInfo info{
      "TSeamForm",
      SeamLayout,
      {PublishedField("Group1", &TSeamForm::Group1), PublishedField("Button1", &TSeamForm::Button1),
       PublishedField("Memo1", &TSeamForm::Memo1), PublishedField("Image1", &TSeamForm::Image1),
       PublishedField("Label1", &TSeamForm::Label1),
       PublishedField("CheckBox1", &TSeamForm::CheckBox1),
       PublishedField("Edit1", &TSeamForm::Edit1)},
      {PublishedMethod("CheckBox1Click", &TSeamForm::CheckBox1Click),
       PublishedMethod("Edit1Change", &TSeamForm::Edit1Change),
       PublishedMethod("Group1Click", &TSeamForm::Group1Click)}};
  return info;
}

TPeerEvent Changed(const std::string& control, TPeerChange what) {
  return {TKind::Changed, control, what};
}

// Every test leaves the headless screen as it found it and sees only its own peers' events.
class Seam : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Form.reset();
    Reset();
  }
  static void Reset() {
    HeadlessWidgetSet().PixelsPerInch = 96;
    HeadlessWidgetSet().LineHeight = 0;
    HeadlessWidgetSet().PeerEvents.clear();
  }
  static std::vector<TPeerEvent>& Events() { return HeadlessWidgetSet().PeerEvents; }

  // Builds the form the way the application does, scaled for the screen as it is set now.
  TSeamForm& MakeForm() {
    TSeamForm* form = nullptr;
    Application->CreateForm(form);
    Form.reset(form);
    return *form;
  }
  // Builds and shows the form, then forgets what showing it sent.
  TSeamForm& ShownForm() {
    TSeamForm& form = MakeForm();
    form.Show();
    Events().clear();
    return form;
  }

  std::unique_ptr<TSeamForm> Form;
};

// ---- What reaches the peers ----

TEST_F(Seam, ShowingMakesEveryPeerParentsFirstAndTellsItTheWholeState) {
  TSeamForm& form = MakeForm();
  EXPECT_TRUE(Events().empty()) << "a form that is not shown has no peers";
  form.Show();

  std::vector<TPeerEvent> expected;
  for (const char* name :
       {"Form1", "Group1", "Button1", "Memo1", "Image1", "Label1", "CheckBox1", "Edit1"}) {
    expected.push_back({TKind::Made, name});
    for (const TPeerChange what : InitialPeerChanges) expected.push_back(Changed(name, what));
  }
  // The window shows, then the first control in the tab order takes the focus.
  expected.push_back(Changed("Form1", TPeerChange::Visible));
  expected.push_back({TKind::Focused, "Memo1"});
  EXPECT_EQ(Events(), expected);
}

struct TSetterCase {
  const char* Setter;
  std::function<void(TSeamForm& form)> Before;  // not recorded
  std::function<void(TSeamForm& form)> Act;
  std::vector<TPeerEvent> Expected;
};

TEST_F(Seam, EachSetterSendsItsChangeToTheRightPeers) {
  TFont bigger;
  bigger.Height = -20;
  TStrings four;
  four.Assign({"w", "x", "y", "z"});
  TStrings one;
  one.Assign({"only"});
  const auto none = [](TSeamForm&) {};

  const std::vector<TSetterCase> cases{
      {"SetBounds",
       none,
       [](TSeamForm& f) { f.Button1->SetBounds(1, 2, 3, 4); },
       {Changed("Button1", TPeerChange::Bounds)}},
      {"SetCaption",
       none,
       [](TSeamForm& f) { f.Group1->SetCaption("Other"); },
       {Changed("Group1", TPeerChange::Caption)}},
      {"SetColor",
       none,
       [](TSeamForm& f) { f.Memo1->SetColor(clYellow); },
       {Changed("Memo1", TPeerChange::Color)}},
      {"SetLines",
       none,
       [one](TSeamForm& f) { f.Memo1->SetLines(one); },
       {Changed("Memo1", TPeerChange::Lines)}},
      {"SetItems keeping the index",
       none,
       [four](TSeamForm& f) { f.Group1->SetItems(four); },
       {Changed("Group1", TPeerChange::Items)}},
      {"SetItems below the index",
       none,
       [one](TSeamForm& f) { f.Group1->SetItems(one); },
       {Changed("Group1", TPeerChange::Items), Changed("Group1", TPeerChange::ItemIndex)}},
      {"SetItemIndex",
       none,
       [](TSeamForm& f) { f.Group1->SetItemIndex(2); },
       {Changed("Group1", TPeerChange::ItemIndex)}},
      {"first use of the canvas",
       none,
       [](TSeamForm& f) { f.Image1->Canvas(); },
       {Changed("Image1", TPeerChange::Picture)}},
      {"a drawing call",
       [](TSeamForm& f) { f.Image1->Canvas(); },
       [](TSeamForm& f) { f.Image1->Canvas().Ellipse(2, 2, 9, 9); },
       {Changed("Image1", TPeerChange::Picture)}},
      {"SetAccessibleName",
       none,
       [](TSeamForm& f) { f.Memo1->SetAccessibleName("Notes"); },
       {Changed("Memo1", TPeerChange::Accessibility)}},
      {"SetAccessibleDescription",
       none,
       [](TSeamForm& f) { f.Image1->SetAccessibleDescription("Empty"); },
       {Changed("Image1", TPeerChange::Accessibility)}},
      {"SetBusy",
       none,
       [](TSeamForm& f) { f.Image1->SetBusy(true); },
       {Changed("Image1", TPeerChange::Accessibility)}},
      {"SetFocus", none, [](TSeamForm& f) { f.Group1->SetFocus(); }, {{TKind::Focused, "Group1"}}},
      {"SetCaption on the label",
       none,
       [](TSeamForm& f) { f.Label1->SetCaption("Seeds"); },
       {Changed("Label1", TPeerChange::Caption)}},
      {"SetChecked",
       none,
       [](TSeamForm& f) { f.CheckBox1->SetChecked(false); },
       {Changed("CheckBox1", TPeerChange::Checked)}},
      {"SetChecked to the state it has",
       none,
       [](TSeamForm& f) { f.CheckBox1->SetChecked(true); },
       {}},
      {"SetText",
       none,
       [](TSeamForm& f) { f.Edit1->SetText("21/34"); },
       {Changed("Edit1", TPeerChange::Text)}},
      {"SetText to the text it has", none, [](TSeamForm& f) { f.Edit1->SetText("Line"); }, {}},
      // A font reaches every control that shows it, the grandchild inside the group included.
      {"SetFont on the form",
       none,
       [bigger](TSeamForm& f) { f.SetFont(bigger); },
       {Changed("Form1", TPeerChange::Font), Changed("Group1", TPeerChange::Font),
        Changed("Button1", TPeerChange::Font), Changed("Memo1", TPeerChange::Font),
        Changed("Image1", TPeerChange::Font), Changed("Label1", TPeerChange::Font),
        Changed("CheckBox1", TPeerChange::Font), Changed("Edit1", TPeerChange::Font)}},
      {"SetFont on the group",
       none,
       [bigger](TSeamForm& f) { f.Group1->SetFont(bigger); },
       {Changed("Group1", TPeerChange::Font), Changed("Button1", TPeerChange::Font)}},
      // A control with a font of its own, and what lies inside it, no longer follow the form.
      {"SetFont on the form past a group with its own font",
       [bigger](TSeamForm& f) { f.Group1->SetFont(bigger); },
       [bigger](TSeamForm& f) { f.SetFont(bigger); },
       {Changed("Form1", TPeerChange::Font), Changed("Memo1", TPeerChange::Font),
        Changed("Image1", TPeerChange::Font), Changed("Label1", TPeerChange::Font),
        Changed("CheckBox1", TPeerChange::Font), Changed("Edit1", TPeerChange::Font)}},
  };
  for (const TSetterCase& setter : cases) {
    SCOPED_TRACE(setter.Setter);
    TSeamForm& form = ShownForm();
    setter.Before(form);
    Events().clear();
    setter.Act(form);
    EXPECT_EQ(Events(), setter.Expected);
  }
}

// The check box's and the edit's handlers, bound by name from the layout, run once for each
// change of state or text, whoever makes it, and not for the layout's own values; an edit holds
// one line, the text up to its first break.
TEST_F(Seam, ACheckBoxAndAnEditRunTheirHandlerOnceForEachChange) {
  struct TCase {
    const char* What;
    std::function<void(TSeamForm& form)> Act;
    bool Checked;
    std::string Text;
    std::vector<std::string> Seen;
  };
  const std::vector<TCase> cases{
      {"nothing: the layout's values", [](TSeamForm&) {}, true, "Line", {}},
      {"unchecked",
       [](TSeamForm& f) { f.CheckBox1->SetChecked(false); },
       false,
       "Line",
       {"unchecked"}},
      {"checked as it is", [](TSeamForm& f) { f.CheckBox1->SetChecked(true); }, true, "Line", {}},
      {"unchecked and checked again",
       [](TSeamForm& f) {
         f.CheckBox1->SetChecked(false);
         f.CheckBox1->SetChecked(true);
       },
       true,
       "Line",
       {"unchecked", "checked"}},
      {"a new text", [](TSeamForm& f) { f.Edit1->SetText("phi"); }, true, "phi", {"text phi"}},
      {"the text it has", [](TSeamForm& f) { f.Edit1->SetText("Line"); }, true, "Line", {}},
      {"an empty text", [](TSeamForm& f) { f.Edit1->SetText(""); }, true, "", {"text "}},
      {"a text of two lines",
       [](TSeamForm& f) { f.Edit1->SetText("21/34\r\n13/21"); },
       true,
       "21/34",
       {"text 21/34"}},
      {"a text after a line feed",
       [](TSeamForm& f) { f.Edit1->SetText("\nLine"); },
       true,
       "",
       {"text "}},
      {"the first line the same as the text",
       [](TSeamForm& f) { f.Edit1->SetText("Line\rmore"); },
       true,
       "Line",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSeamForm& form = ShownForm();
    c.Act(form);
    EXPECT_EQ(form.CheckBox1->Checked(), c.Checked);
    EXPECT_EQ(form.Edit1->Text(), c.Text);
    EXPECT_EQ(form.Seen, c.Seen);
  }
}

TEST_F(Seam, AnOptionGroupRunsItsHandlerOnceForEachChangeOfItsIndex) {
  const auto items = [](std::size_t count) {
    TStrings strings;
    strings.Assign(std::vector<std::string>(count, "item"));
    return strings;
  };
  const struct {
    const char* What;
    std::function<void(TSeamForm& form)> Act;
    std::int32_t Index;
    std::vector<std::string> Seen;
  } cases[] = {
      {"nothing: the layout's index", [](TSeamForm&) {}, 1, {}},
      {"another item", [](TSeamForm& f) { f.Group1->SetItemIndex(2); }, 2, {"item 2"}},
      {"the item it has", [](TSeamForm& f) { f.Group1->SetItemIndex(1); }, 1, {}},
      {"past the items, held to the last",
       [](TSeamForm& f) { f.Group1->SetItemIndex(9); },
       2,
       {"item 2"}},
      {"none", [](TSeamForm& f) { f.Group1->SetItemIndex(-1); }, -1, {"item -1"}},
      {"items too few for the index",
       [&](TSeamForm& f) { f.Group1->SetItems(items(1)); },
       0,
       {"item 0"}},
      {"more items", [&](TSeamForm& f) { f.Group1->SetItems(items(5)); }, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TSeamForm& form = ShownForm();
    c.Act(form);
    EXPECT_EQ(form.Group1->ItemIndex(), c.Index);
    EXPECT_EQ(form.Seen, c.Seen);
  }
}

// A form other than the main one goes from the screen on Close and comes back on Show, its
// peers kept; the application goes on.
TEST_F(Seam, AnotherFormHidesOnCloseAndShowsAgain) {
  TSeamForm& main = MakeForm();
  ASSERT_EQ(Application->MainForm(), &main);
  TSeamForm* made = nullptr;
  Application->CreateForm(made);
  const std::unique_ptr<TSeamForm> other(made);
  EXPECT_FALSE(other->Visible());
  other->Show();
  EXPECT_TRUE(other->Visible());
  Events().clear();
  other->Close();
  EXPECT_FALSE(other->Visible());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(Events(), std::vector<TPeerEvent>{Changed("Form1", TPeerChange::Visible)});
  ASSERT_NE(other->Peer(), nullptr);
  Events().clear();
  other->Close();
  EXPECT_TRUE(Events().empty());
  other->Show();
  EXPECT_TRUE(other->Visible());
  EXPECT_EQ(Events().front(), Changed("Form1", TPeerChange::Visible));
}

// A layout's values for the new properties are read as their types, and refused otherwise with
// the line.
TEST_F(Seam, ALayoutsCheckedAndTextAreReadAsTheirTypes) {
  struct TCase {
    const char* Property;
    const char* Error;  // nullptr: read
    bool Checked;
    std::string Text;
  };
  const std::vector<TCase> cases{
      {"Checked = False", nullptr, false, ""},
      {"Checked = True", nullptr, true, ""},
      {"Text = 'a' + #13#10 + 'b'", nullptr, false, "a"},
      {"Checked = 1", "line 3", false, ""},
      {"Text = 7", "line 3", false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Property);
    const std::string owner = std::string(c.Property).starts_with("Text") ? "TEdit" : "TCheckBox";
    const std::string text =
        "object Form1: TForm\n  object Box1: " + owner + "\n  " + c.Property + "\n  end\nend\n";
    const TFormClassInfo info{"TForm", text, {}, {}};
    TForm form(nullptr);
    if (c.Error != nullptr) {
      try {
        ReadFormLayout(form, info);
        ADD_FAILURE() << "read";
      } catch (const ELayoutError& error) {
        EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
      }
      continue;
    }
    ReadFormLayout(form, info);
    ASSERT_EQ(form.ControlCount(), 1u);
    if (const auto* box = dynamic_cast<const TCheckBox*>(form.Controls(0))) {
      EXPECT_EQ(box->Checked(), c.Checked);
    } else {
      EXPECT_EQ(dynamic_cast<const TEdit&>(*form.Controls(0)).Text(), c.Text);
    }
  }
}

// A track bar read from a layout, with its handler bound by name: Min, Max and Position in
// whatever order the layout gives them, and the steps of a turn in hundredths of a degree.
class TTrackForm : public TForm {
 public:
  using TForm::TForm;
  TTrackBar* TrackBar1 = nullptr;
  std::vector<std::int32_t> Seen;
  void TrackBar1Change(TObject* /*sender*/) { Seen.push_back(TrackBar1->Position()); }
  static const TFormClassInfo& ClassInfo();
};

constexpr std::string_view TrackLayout = R"(object Form1: TTrackForm
  object TrackBar1: TTrackBar
    Position = 13750
    Max = 36000
    LineSize = 1
    PageSize = 100
    PositionsPerUnit = 100
    OnChange = TrackBar1Change
  end
end
)";

const TFormClassInfo& TTrackForm::ClassInfo() {
  static const TFormClassInfo info{
      "TTrackForm",
      TrackLayout,
      {PublishedField("TrackBar1", &TTrackForm::TrackBar1)},
      {PublishedMethod("TrackBar1Change", &TTrackForm::TrackBar1Change)}};
  return info;
}

// Every key moves the bar by the one rule, from where it is, and never off the track; each
// change runs the handler once, a key that moves nothing runs none.
TEST(TrackBarTest, KeysMoveByTheStepsWithinTheRange) {
  TTrackForm form(nullptr);
  ReadFormLayout(form, TTrackForm::ClassInfo());
  TTrackBar& bar = *form.TrackBar1;
  ASSERT_EQ(bar.Position(), 13750) << "the layout's Position was cut by the default range";
  EXPECT_EQ(bar.Max(), 36000);
  EXPECT_EQ(bar.PositionsPerUnit(), 100);
  EXPECT_TRUE(form.Seen.empty()) << "the layout's values ran the handler";
  struct TCase {
    TTrackKey Key;
    std::int32_t From;
    std::int32_t To;
  };
  const std::vector<TCase> cases{
      {TTrackKey::Up, 13750, 13751},     {TTrackKey::Right, 13750, 13751},
      {TTrackKey::Down, 13750, 13749},   {TTrackKey::Left, 13750, 13749},
      {TTrackKey::PageUp, 13750, 13850}, {TTrackKey::PageDown, 13750, 13650},
      {TTrackKey::Home, 13750, 0},       {TTrackKey::End, 13750, 36000},
      {TTrackKey::PageUp, 35950, 36000}, {TTrackKey::Up, 36000, 36000},
      {TTrackKey::PageDown, 50, 0},      {TTrackKey::Left, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.Key) << " from " << c.From);
    bar.SetPosition(c.From);
    form.Seen.clear();
    bar.SetPosition(bar.KeyPosition(c.Key));
    EXPECT_EQ(bar.Position(), c.To);
    EXPECT_EQ(form.Seen, c.From == c.To ? std::vector<std::int32_t>{} : std::vector{c.To});
  }
}

// A position beyond the range, a range that shrinks past the thumb and steps or a range given
// the wrong way round are held to a track the thumb stays on.
TEST(TrackBarTest, ThePositionStaysOnTheTrack) {
  TTrackForm form(nullptr);
  ReadFormLayout(form, TTrackForm::ClassInfo());
  TTrackBar& bar = *form.TrackBar1;
  bar.SetPosition(40000);
  EXPECT_EQ(bar.Position(), 36000);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(form.Seen, (std::vector<std::int32_t>{36000, 0}));

  form.Seen.clear();
  bar.SetPosition(30000);
  bar.SetRange(100, 200);
  EXPECT_EQ(bar.Position(), 200);
  EXPECT_EQ(form.Seen, (std::vector<std::int32_t>{30000, 200})) << "the range's move is a change";
  bar.SetRange(500, 300);
  EXPECT_EQ(bar.Min(), 500);
  EXPECT_EQ(bar.Max(), 500);
  EXPECT_EQ(bar.Position(), 500);
  bar.SetRange(-36000, 36000);
  bar.SetSteps(0, -3);
  EXPECT_EQ(bar.LineSize(), 1);
  EXPECT_EQ(bar.PageSize(), 1);
  EXPECT_EQ(bar.KeyPosition(TTrackKey::PageUp), 501);
  // A step that would run past the type's own range stops at the track's end.
  bar.SetRange(0, std::numeric_limits<std::int32_t>::max());
  bar.SetSteps(1, std::numeric_limits<std::int32_t>::max());
  bar.SetPosition(bar.KeyPosition(TTrackKey::End));
  EXPECT_EQ(bar.KeyPosition(TTrackKey::PageUp), std::numeric_limits<std::int32_t>::max());
}

// What the platform shows of a bar over hundredths is degrees, and what it reads back from the
// user is held to whole positions on the track; other units alike.
TEST(TrackBarTest, ThePlatformShowsAndReadsPositionsInUnits) {
  TTrackBar bar(nullptr);
  bar.SetRange(-36000, 36000);
  struct TShown {
    std::int32_t PerUnit;
    std::int64_t Positions;
    std::string Text;
  };
  const std::vector<TShown> shown{
      {100, 13750, "137.5"},  {100, 13751, "137.51"},
      {100, 1, "0.01"},       {100, 36000, "360"},
      {100, -1, "-0.01"},     {100, 0, "0"},
      {1, 13750, "13750"},    {8, 3, "0.375"},
      {3, 1, "0.333333"},     {3, 2, "0.666667"},
      {3, -2, "-0.666667"},   {1024, 1, "0.000976563"},
      {100, 99999, "999.99"}, {1000000, 1999999, "1.999999"},
      {7, 999999, "142857"},  {2000000000, 1, "0.0000000005"},
  };
  for (const TShown& c : shown) {
    SCOPED_TRACE(testing::Message() << c.Positions << " at " << c.PerUnit);
    bar.SetPositionsPerUnit(c.PerUnit);
    EXPECT_EQ(bar.UnitText(c.Positions), c.Text);
    if (c.Positions >= bar.Min() && c.Positions <= bar.Max()) {
      EXPECT_EQ(bar.PositionFromUnitText(c.Text), c.Positions) << "the text does not read back";
    }
  }
  bar.SetPositionsPerUnit(100);
  struct TRead {
    std::string Text;
    std::optional<std::int32_t> Position;
  };
  const std::vector<TRead> read{
      {"137.50776", 13751},
      {"-0.004", 0},
      {"400", 36000},
      {"-1e9", std::nullopt},
      {"1e2", std::nullopt},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"12x", std::nullopt},
      {"99999999999999999999", 36000},
      {"-99999999999999999999", -36000},
      {".5", 50},
      {"7.", 700},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"+5", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const TRead& c : read) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(bar.PositionFromUnitText(c.Text), c.Position);
  }
  bar.SetPositionsPerUnit(0);
  EXPECT_EQ(bar.PositionsPerUnit(), 1);
}

// A number edit read from a layout, with its handler bound by name: the value before the range
// that lets it through.
class TSpinForm : public TForm {
 public:
  using TForm::TForm;
  TSpinEdit* SpinEdit1 = nullptr;
  std::vector<std::int32_t> Seen;
  // The values the edit had when it said that a typed number was held at an end.
  std::vector<std::int32_t> Held;
  void SpinEdit1Change(TObject* /*sender*/) { Seen.push_back(SpinEdit1->Value()); }
  void SpinEdit1Held(TObject* /*sender*/) { Held.push_back(SpinEdit1->Value()); }
  static const TFormClassInfo& ClassInfo();
};

constexpr std::string_view SpinLayout = R"(object Form1: TSpinForm
  object SpinEdit1: TSpinEdit
    Value = -250
    MinValue = -1000
    MaxValue = 1000
    Increment = 5
    OnChange = SpinEdit1Change
    OnHeld = SpinEdit1Held
  end
end
)";

const TFormClassInfo& TSpinForm::ClassInfo() {
  static const TFormClassInfo info{"TSpinForm",
                                   SpinLayout,
                                   {PublishedField("SpinEdit1", &TSpinForm::SpinEdit1)},
                                   {PublishedMethod("SpinEdit1Change", &TSpinForm::SpinEdit1Change),
                                    PublishedMethod("SpinEdit1Held", &TSpinForm::SpinEdit1Held)}};
  return info;
}

// Every key steps the value by the one rule, from where it is, and never out of the range; each
// change runs the handler once, a key that changes nothing runs none.
TEST(SpinEditTest, KeysStepByTheIncrementWithinTheRange) {
  TSpinForm form(nullptr);
  ReadFormLayout(form, TSpinForm::ClassInfo());
  TSpinEdit& edit = *form.SpinEdit1;
  ASSERT_EQ(edit.Value(), -250) << "the layout's Value was cut by the default range";
  EXPECT_EQ(edit.MinValue(), -1000);
  EXPECT_EQ(edit.MaxValue(), 1000);
  EXPECT_EQ(edit.Increment(), 5);
  EXPECT_TRUE(form.Seen.empty()) << "the layout's values ran the handler";
  struct TCase {
    TSpinKey Key;
    std::int32_t From;
    std::int32_t To;
  };
  const std::vector<TCase> cases{
      {TSpinKey::Up, 0, 5},           {TSpinKey::Down, 0, -5},
      {TSpinKey::PageUp, 0, 50},      {TSpinKey::PageDown, 0, -50},
      {TSpinKey::Up, 998, 1000},      {TSpinKey::Up, 1000, 1000},
      {TSpinKey::PageUp, 980, 1000},  {TSpinKey::PageDown, -960, -1000},
      {TSpinKey::Down, -1000, -1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.Key) << " from " << c.From);
    edit.SetValue(c.From);
    form.Seen.clear();
    edit.SetValue(edit.KeyValue(c.Key));
    EXPECT_EQ(edit.Value(), c.To);
    EXPECT_EQ(form.Seen, c.From == c.To ? std::vector<std::int32_t>{} : std::vector{c.To});
  }
}

// What the user types becomes the value when the platform commits it: a whole number, signed or
// not, with spaces around it, held to the range (which the edit then says, after the change); any
// other text changes nothing, and the peer is told to show the value again in its place, as it is
// for a number the value already has.
TEST(SpinEditTest, TypedTextBecomesTheValueByOneRule) {
  TSpinForm form(nullptr);
  ReadFormLayout(form, TSpinForm::ClassInfo());
  TSpinEdit& edit = *form.SpinEdit1;
  form.CreateHandles(Application->WidgetSet());
  struct TCase {
    std::string Text;
    std::optional<std::int32_t> Value;  // none: not a number
    bool Held = false;                  // a number beyond the range
  };
  const std::vector<TCase> cases{
      {"42", 42},
      {"  -17 ", -17},
      {"+8", 8},
      {"\t3\t", 3},
      {"0007", 7},
      {"-0", 0},
      {"5000", 1000, true},
      {"-99999999999999999999999", -1000, true},
      {"1000", 1000},
      {"-1000", -1000},
      {"-1001", -1000, true},
      {"7", 7},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"4.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"12a", std::nullopt},
      {"\xd9\xa3", std::nullopt},  // an Arabic-Indic three
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    edit.SetValue(7);
    form.Seen.clear();
    form.Held.clear();
    HeadlessWidgetSet().PeerEvents.clear();
    EXPECT_EQ(edit.ValueFromText(c.Text), c.Value);
    edit.CommitText(c.Text);
    const std::int32_t expected = c.Value.value_or(7);
    EXPECT_EQ(edit.Value(), expected);
    EXPECT_EQ(form.Seen, expected == 7 ? std::vector<std::int32_t>{} : std::vector{expected});
    EXPECT_EQ(form.Held, c.Held ? std::vector{expected} : std::vector<std::int32_t>{});
    // Whatever the text, the peer shows the value once afterwards: as the change, or again.
    EXPECT_EQ(HeadlessWidgetSet().PeerEvents,
              (std::vector<TPeerEvent>{{TKind::Changed, "SpinEdit1", TPeerChange::Position}}));
  }
  HeadlessWidgetSet().PeerEvents.clear();
}

// Each setter of the number edit, and the track bar's unit, tells the peer once of what it
// changed, and nothing of what it left as it was.
TEST(SpinEditTest, EachSetterTellsThePeerWhatChanged) {
  struct TCase {
    const char* What;
    std::function<void(TSpinForm&)> Act;
    std::vector<TPeerChange> Changes;
  };
  const std::vector<TCase> cases{
      {"SetValue", [](TSpinForm& f) { f.SpinEdit1->SetValue(5); }, {TPeerChange::Position}},
      {"SetValue to the value it has", [](TSpinForm& f) { f.SpinEdit1->SetValue(-250); }, {}},
      {"SetRange past the value",
       [](TSpinForm& f) { f.SpinEdit1->SetRange(0, 10); },
       {TPeerChange::Range, TPeerChange::Position}},
      {"SetRange round the value",
       [](TSpinForm& f) { f.SpinEdit1->SetRange(-300, 300); },
       {TPeerChange::Range}},
      {"SetRange to the range it has",
       [](TSpinForm& f) { f.SpinEdit1->SetRange(-1000, 1000); },
       {}},
      {"SetIncrement", [](TSpinForm& f) { f.SpinEdit1->SetIncrement(7); }, {TPeerChange::Range}},
      {"SetIncrement to the one it has", [](TSpinForm& f) { f.SpinEdit1->SetIncrement(5); }, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSpinForm form(nullptr);
    ReadFormLayout(form, TSpinForm::ClassInfo());
    form.CreateHandles(Application->WidgetSet());
    HeadlessWidgetSet().PeerEvents.clear();
    c.Act(form);
    std::vector<TPeerEvent> expected;
    for (const TPeerChange change : c.Changes)
      expected.push_back({TKind::Changed, "SpinEdit1", change});
    EXPECT_EQ(HeadlessWidgetSet().PeerEvents, expected);
    HeadlessWidgetSet().PeerEvents.clear();
  }
  TTrackForm form(nullptr);
  ReadFormLayout(form, TTrackForm::ClassInfo());
  form.CreateHandles(Application->WidgetSet());
  HeadlessWidgetSet().PeerEvents.clear();
  form.TrackBar1->SetPositionsPerUnit(100);
  EXPECT_TRUE(HeadlessWidgetSet().PeerEvents.empty()) << "the unit it has was sent again";
  form.TrackBar1->SetPositionsPerUnit(10);
  EXPECT_EQ(HeadlessWidgetSet().PeerEvents,
            (std::vector<TPeerEvent>{{TKind::Changed, "TrackBar1", TPeerChange::Range}}));
  HeadlessWidgetSet().PeerEvents.clear();
}

// A value beyond the range, a range that shrinks past the value or is given the wrong way round,
// and an increment below one are held to a range the value stays in.
TEST(SpinEditTest, TheValueStaysInTheRange) {
  TSpinForm form(nullptr);
  ReadFormLayout(form, TSpinForm::ClassInfo());
  TSpinEdit& edit = *form.SpinEdit1;
  edit.SetValue(4000);
  edit.SetValue(-4000);
  EXPECT_EQ(form.Seen, (std::vector<std::int32_t>{1000, -1000}));

  form.Seen.clear();
  edit.SetValue(900);
  edit.SetRange(100, 200);
  EXPECT_EQ(edit.Value(), 200);
  EXPECT_EQ(form.Seen, (std::vector<std::int32_t>{900, 200})) << "the range's move is a change";
  edit.SetRange(500, 300);
  EXPECT_EQ(edit.MinValue(), 500);
  EXPECT_EQ(edit.MaxValue(), 500);
  EXPECT_EQ(edit.Value(), 500);
  edit.SetIncrement(0);
  EXPECT_EQ(edit.Increment(), 1);
  // Steps that would run past the type's own range stop at the range's end.
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  edit.SetRange(least, most);
  edit.SetIncrement(most);
  edit.SetValue(most - 1);
  EXPECT_EQ(edit.KeyValue(TSpinKey::PageUp), most);
  edit.SetValue(least + 1);
  EXPECT_EQ(edit.KeyValue(TSpinKey::PageDown), least);
  EXPECT_EQ(edit.StepValue(std::numeric_limits<std::int64_t>::max()), most);
  EXPECT_EQ(edit.StepValue(std::numeric_limits<std::int64_t>::min()), least);
  EXPECT_EQ(edit.ValueFromText(std::to_string(least)), least);
}

TEST_F(Seam, ControlsShowTheFontOfTheNearestAncestorWithOneOfItsOwn) {
  TSeamForm& form = MakeForm();
  TFont groupFont = form.Font();
  groupFont.Name = "Group face";
  TFont formFont = form.Font();
  formFont.Name = "Form face";

  form.Group1->SetFont(groupFont);
  form.SetFont(formFont);
  EXPECT_EQ(form.Button1->Font(), groupFont);
  EXPECT_EQ(form.Memo1->Font(), formFont);
  EXPECT_EQ(form.Image1->Font(), formFont);

  // A layout can hand a control's font back to its parent.
  Form.reset();
  const std::string layout(SeamLayout);
  const std::string marker = "      Caption = 'Press'\n";
  std::string edited = layout;
  edited.insert(edited.find(marker) + marker.size(), "      ParentFont = False\n");
  TSeamForm own(nullptr);
  TFormClassInfo info = TSeamForm::ClassInfo();
  info.LayoutText = edited;
  ReadFormLayout(own, info);
  formFont.Name = "Changed later";
  own.SetFont(formFont);
  EXPECT_EQ(own.Group1->Font(), formFont);
  EXPECT_NE(own.Button1->Font(), formFont) << "a control with ParentFont off keeps its own";
}

TEST_F(Seam, AControlClassWithoutAPeerIsRefusedByName) {
  class TGauge : public TControl {
   public:
    using TControl::TControl;
    std::string_view PeerClass() const noexcept override { return "TGauge"; }
  };
  TSeamForm& form = MakeForm();
  auto* gauge = new TGauge(&form);
  gauge->SetName("Gauge1");
  gauge->SetParent(&form);
  try {
    form.Show();
    ADD_FAILURE() << "a control without a peer was shown";
  } catch (const Exception& error) {
    EXPECT_NE(error.Message().find("TGauge"), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find("Gauge1"), std::string::npos) << error.Message();
  }
}

// A backend that misses a class of the toolkit's list is refused when it is made, by the class's
// name, before any form could need the peer.
TEST(PeerClasses, AWidgetSetWithoutAPeerForEveryControlClassIsRefused) {
  class TPartialWidgetSet : public Toolkit::TWidgetSet {
   public:
    explicit TPartialWidgetSet(std::string_view missing) {
      for (const Toolkit::TControlClass& controlClass : Toolkit::ControlClasses()) {
        if (controlClass.Name == missing) continue;
        RegisterPeer(controlClass.Name,
                     [](TControl&) -> std::unique_ptr<TControlPeer> { return nullptr; });
      }
    }
    void ProcessMessages() override {}
    void HandleMessage() override {}
    void WaitMessages(std::int32_t) override {}
    void ShowErrorBox(const std::string&, const std::string&) override {}
    std::int32_t ScreenPixelsPerInch() override { return 96; }
    std::int32_t MeasureTextHeight(const Toolkit::TFont&) override { return 13; }
    bool Serves(Toolkit::TCommandService) const noexcept override { return false; }
  };
  EXPECT_NO_THROW(TPartialWidgetSet("").CheckPeerClasses());
  for (const Toolkit::TControlClass& controlClass : Toolkit::ControlClasses()) {
    const std::string name(controlClass.Name);
    try {
      TPartialWidgetSet(controlClass.Name).CheckPeerClasses();
      ADD_FAILURE() << "a widget set without a peer for " << name << " passed";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), "The widget set has no peer for class " + name);
    }
  }
  // The form comes first, and every class but the form can be named in a layout.
  ASSERT_FALSE(Toolkit::ControlClasses().empty());
  EXPECT_EQ(Toolkit::ControlClasses().front().Name, Toolkit::TForm::ClassName);
  for (const Toolkit::TControlClass& controlClass : Toolkit::ControlClasses().subspan(1)) {
    EXPECT_NE(controlClass.Make, nullptr) << controlClass.Name;
    EXPECT_EQ(Toolkit::FindControlClass(controlClass.Name), &controlClass);
  }
  EXPECT_EQ(Toolkit::FindControlClass("TGauge"), nullptr);
}

// ---- The scaling for the screen ----

struct TBox {
  std::int32_t Left, Top, Width, Height;
  friend bool operator==(const TBox&, const TBox&) = default;
  friend void PrintTo(const TBox& box, std::ostream* out) {
    *out << '(' << box.Left << ", " << box.Top << ", " << box.Width << ", " << box.Height << ')';
  }
};

TBox BoxOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

struct TScalingCase {
  const char* Screen;
  std::int32_t PixelsPerInch;
  std::int32_t LineHeight;  // 0: the headless proportion, 13 for characters 11 high
  std::int32_t FontHeight;
  TBox Group;
  TBox Button;  // inside the group
};

TEST_F(Seam, TheFontFollowsTheDotsPerInchAndTheControlsFollowTheLine) {
  const std::vector<TScalingCase> cases{
      {"the layout's own screen", 96, 0, -11, {13, 26, 130, 65}, {7, 13, 52, 26}},
      // 16.5 pixels round away from zero to 17, whose line is 20 pixels: × 20/13.
      {"144 dpi", 144, 0, -17, {20, 40, 200, 100}, {11, 20, 80, 40}},
      {"144 dpi, a line of 13", 144, 13, -17, {13, 26, 130, 65}, {7, 13, 52, 26}},
      {"96 dpi, a line of 26", 96, 26, -11, {26, 52, 260, 130}, {14, 26, 104, 52}},
      // 13.75 pixels round to 14, whose line is 17 pixels: × 17/13.
      {"120 dpi", 120, 0, -14, {17, 34, 170, 85}, {9, 17, 68, 34}},
  };
  for (const TScalingCase& screen : cases) {
    SCOPED_TRACE(screen.Screen);
    HeadlessWidgetSet().PixelsPerInch = screen.PixelsPerInch;
    HeadlessWidgetSet().LineHeight = screen.LineHeight;
    const TSeamForm& form = MakeForm();
    EXPECT_EQ(form.Font().Height, screen.FontHeight);
    EXPECT_EQ(BoxOf(*form.Group1), screen.Group);
    EXPECT_EQ(BoxOf(*form.Button1), screen.Button) << "a control nested in another";
    // The window's own outer size is the layout's on every screen.
    EXPECT_EQ(BoxOf(form), (TBox{4, 12, 400, 300}));
  }
}

// ---- The option group's index ----

TEST_F(Seam, TheItemIndexIsClampedIntoTheItems) {
  struct TCase {
    std::size_t Items;
    std::int32_t Set;
    std::int32_t Expected;
  };
  const std::vector<TCase> cases{{3, 1, 1},   {3, 2, 2},   {3, 3, 2},  {3, 99, 2},
                                 {3, -1, -1}, {3, -7, -1}, {0, 0, -1}, {0, 5, -1}};
  TRadioGroup group(nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE("items " + std::to_string(c.Items) + ", set " + std::to_string(c.Set));
    TStrings items;
    items.Assign(std::vector<std::string>(c.Items, "item"));
    group.SetItems(items);
    group.SetItemIndex(c.Set);
    EXPECT_EQ(group.ItemIndex(), c.Expected);
  }
}

// A form of one option group, whose layout each case sets.
class TGroupForm : public TForm {
 public:
  using TForm::TForm;
  static inline std::string Properties;
  static const TFormClassInfo& ClassInfo() {
    static TFormClassInfo info;
    static std::string text;
    text = "object Form1: TGroupForm\n  object Group1: TRadioGroup\n" + Properties + "  end\nend\n";
    info = TFormClassInfo{"TGroupForm", text, {}, {}};
    return info;
  }
};

TEST_F(Seam, ALayoutMayNameTheIndexBeforeTheItems) {
  struct TCase {
    const char* Order;
    const char* Properties;
    std::int32_t Expected;
  };
  const std::vector<TCase> cases{
      {"index first", "ItemIndex = 2\nItems.Strings = ('a' 'b' 'c')\n", 2},
      {"items first", "Items.Strings = ('a' 'b' 'c')\nItemIndex = 2\n", 2},
      {"index past the items, first", "ItemIndex = 7\nItems.Strings = ('a' 'b' 'c')\n", 2},
      {"no items", "ItemIndex = 0\n", -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Order);
    TGroupForm::Properties = c.Properties;
    TGroupForm* made = nullptr;
    Application->CreateForm(made);
    const std::unique_ptr<TGroupForm> form(made);
    const auto* group = dynamic_cast<const TRadioGroup*>(form->Controls(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ItemIndex(), c.Expected);
  }
}

// The rule both backends place an option group's buttons by: equal rows that tile the room,
// each item in the middle of its row and never taller than it.
TEST(RadioGroupItems, ShareTheRoomInEqualRowsEachItemInTheMiddleOfItsRow) {
  using Toolkit::Rect;
  using Toolkit::TRadioGroup;
  struct TCase {
    Toolkit::TRect Room;
    std::int32_t Count;
    std::int32_t ItemHeight;
    std::vector<Toolkit::TRect> Expected;
  };
  const std::vector<TCase> cases{
      {Rect(8, 15, 141, 75),
       3,
       6,
       {Rect(8, 22, 141, 28), Rect(8, 42, 141, 48), Rect(8, 62, 141, 68)}},
      {Rect(0, 0, 50, 31), 3, 7, {Rect(0, 1, 50, 8), Rect(0, 11, 50, 18), Rect(0, 22, 50, 29)}},
      {Rect(0, 10, 40, 30), 2, 25, {Rect(0, 10, 40, 20), Rect(0, 20, 40, 30)}},
      {Rect(5, 0, 2, 10), 1, 4, {Rect(5, 3, 5, 7)}},
  };
  for (const TCase& c : cases) {
    for (std::int32_t i = 0; i < c.Count; ++i) {
      EXPECT_EQ(TRadioGroup::ItemBounds(c.Room, i, c.Count, c.ItemHeight),
                c.Expected[static_cast<std::size_t>(i)])
          << "item " << i << " of " << c.Count << ", height " << c.ItemHeight;
    }
  }
}

// How both backends turn a memo's lines into their edit box's text and back: each break of the
// platform's kind ends a line, whatever the line holds (blanks, a lone line feed).
TEST(MemoText, JoinsAndSplitsTheLinesAtThePlatformsBreak) {
  struct TCase {
    const char* LineBreak;
    std::vector<std::string> Lines;
    std::string Text;
  };
  const std::vector<TCase> cases{
      {"\n", {"A Fibonacci ", "series"}, "A Fibonacci \nseries"},
      {"\r\n", {"A Fibonacci ", "series"}, "A Fibonacci \r\nseries"},
      {"\n", {""}, ""},
      {"\r\n", {"", ""}, "\r\n"},
      {"\n", {"last", ""}, "last\n"},
      {"\r\n", {"a\nb", "c\r"}, "a\nb\r\nc\r"},
      {"\n", {"", "", "x"}, "\n\nx"},
  };
  for (const TCase& c : cases) {
    Toolkit::TStrings lines;
    lines.Assign(c.Lines);
    EXPECT_EQ(Toolkit::JoinLines(lines, c.LineBreak), c.Text);
    EXPECT_EQ(Toolkit::SplitLines(c.Text, c.LineBreak).Lines(), c.Lines) << c.Text;
  }
  EXPECT_EQ(Toolkit::JoinLines(Toolkit::TStrings(), "\n"), "");
}

// The room a form's controls take, by which both backends decide when the window scrolls: only
// the direct children count, nested ones lie inside their parents.
TEST(ChildExtent, ReachesTheFarthestRightAndBottomEdgesOfTheChildren) {
  Toolkit::TRadioGroup parent(nullptr);
  EXPECT_EQ(parent.ChildExtent(), (Toolkit::TPoint{0, 0}));
  Toolkit::TImage wide(nullptr);
  Toolkit::TButton tall(nullptr);
  Toolkit::TButton nested(nullptr);
  wide.SetParent(&parent);
  tall.SetParent(&parent);
  nested.SetParent(&wide);
  wide.SetBounds(256, 8, 425, 425);
  tall.SetBounds(8, 432, 99, 25);
  nested.SetBounds(900, 900, 10, 10);
  EXPECT_EQ(parent.ChildExtent(), (Toolkit::TPoint{681, 457}));
  tall.SetBounds(-20, 600, 5, 5);
  EXPECT_EQ(parent.ChildExtent(), (Toolkit::TPoint{681, 605}));
}

// The toolkit scales bounds by it and the Qt style scales its metrics by it: halves round away
// from zero on both sides of it, and a product beyond 32 bits still divides exactly.
TEST(MulDiv, RoundsToTheNearestHalvesAwayFromZero) {
  struct TCase {
    std::int32_t A, B, C, Expected;
  };
  const TCase cases[] = {
      {-11, 144, 96, -17}, {11, 144, 96, 17},
      {13, 20, 13, 20},    {1, 1, 2, 1},
      {-1, 1, 2, -1},      {1, 1, 3, 0},
      {5, 20, 13, 8},      {0, 7, 3, 0},
      {425, 20, 13, 654},  {2000000000, 3, 4, 1500000000},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Toolkit::MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
  }
}

// ---- Ownership and the order of freeing ----

TEST_F(Seam, FreeingAFormFreesEveryPeerBeforeItsParentsPeer) {
  TSeamForm& form = ShownForm();
  EXPECT_EQ(form.Button1->Owner(), &form) << "the form owns every control, nested or not";
  EXPECT_EQ(form.Button1->Parent(), form.Group1);
  Form.reset();
  const std::vector<TPeerEvent> expected{{TKind::Freed, "Button1"}, {TKind::Freed, "Group1"},
                                         {TKind::Freed, "Memo1"},   {TKind::Freed, "Image1"},
                                         {TKind::Freed, "Label1"},  {TKind::Freed, "CheckBox1"},
                                         {TKind::Freed, "Edit1"},   {TKind::Freed, "Form1"}};
  EXPECT_EQ(Events(), expected);
}

#if GTEST_HAS_DEATH_TEST
// The run ends the program's use of the toolkit, so it runs in a process of its own.
TEST(SeamRunDeathTest, TheRunFreesTheFormsThenTheBackend) {
  // Leaves a mark with the backend as it is made, and looks for it there as it is freed: a
  // backend that is gone, or made anew, has no mark.
  class TWitness : public TComponent {
   public:
    explicit TWitness(TComponent* owner) : TComponent(owner) {
      HeadlessWidgetSet().PeerEvents.push_back(Mark);
    }
    ~TWitness() override {
      // An exception out of a destructor ends the process, which the test sees.
      const std::vector<TPeerEvent>& events = HeadlessWidgetSet().PeerEvents;
      const bool marked = std::find(events.begin(), events.end(), Mark) != events.end();
      std::fputs(marked ? "freed before the backend\n" : "freed with another backend\n", stderr);
    }

   private:
    const TPeerEvent Mark{TKind::Focused, "witness"};
  };
  const auto run = [] {
    TSeamForm* form = nullptr;
    Application->CreateForm(form);
    new TWitness(form);
    // Headless, the run's first wait for a message ends it.
    Application->Run();
    if (Application->MainForm() != nullptr || Application->ComponentCount() != 0) std::exit(2);
    try {
      Application->WidgetSet();
      std::exit(3);
    } catch (const Exception&) {
      std::exit(Application->Finished() ? 0 : 4);
    }
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "freed before the backend");
}
#endif

}  // namespace
