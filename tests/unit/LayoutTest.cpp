// The layout reader: what the program relies on in its own layout, a table of broken layouts
// that must each be refused on the right line, and the value forms whose quoting and numbers
// are easy to get wrong.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/Layout.h"

namespace {

using namespace Toolkit;

// Gives the strings as a plain vector, so that EXPECT_EQ can compare them with a literal list and
// print both on a mismatch.
std::vector<std::string> Lines(const TStrings& strings) {
  return strings.Lines();
}

// ---- The program's layout ----
//
// What the program and the toolkit rely on when they read it: the controls' ownership, their
// binding to the form's fields and handler by name, and option groups that offer exactly the
// choices the drawing knows. The values that only show (bounds, captions, texts) are checked
// where they show, against the widgets, by the window tests.

class RealLayoutTest : public testing::Test {
 protected:
  // Each test gets a form of its own. Constructing it and reading the layout into it are separate
  // steps, and the tests look at the form only after both.
  void SetUp() override {
    Form.reset(new TForm1(Application));
    ReadFormLayout(*Form, TForm1::ClassInfo());
  }
  std::unique_ptr<TForm1> Form;
};

// Ownership and parenthood are separate lists, Components and Controls, and both must follow the
// order of the layout. The form's field must hold the very same object as the two lists.
TEST_F(RealLayoutTest, ControlsAreOwnedParentedAndBoundInLayoutOrder) {
  const std::vector<TControl*> fields{Form->Image1, Form->DrawBtn, Form->Memo1, Form->RotateRBox,
                                      Form->StyleBox};
  const std::vector<std::string> names{"Image1", "DrawBtn", "Memo1", "RotateRBox", "StyleBox"};
  EXPECT_EQ(Form->Name(), "Form1");
  // These counts are asserted rather than expected, because the loop below indexes both lists up
  // to names.size().
  ASSERT_EQ(Form->ControlCount(), names.size());
  ASSERT_EQ(Form->ComponentCount(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_NE(fields[i], nullptr);
    EXPECT_EQ(fields[i]->Name(), names[i]);
    EXPECT_EQ(Form->Controls(i), fields[i]);
    EXPECT_EQ(Form->Components(i), fields[i]);
    EXPECT_EQ(fields[i]->Owner(), Form.get());
    EXPECT_EQ(fields[i]->Parent(), Form.get());
    EXPECT_EQ(fields[i]->ControlCount(), 0u);
  }
}

// The picture is null until the click, so one that exists afterwards must come from the handler
// that the layout bound to OnClick. Its size must match the image control's.
TEST_F(RealLayoutTest, TheButtonsClickDrawsIntoThisFormsPicture) {
  EXPECT_EQ(Form->Image1->Picture(), nullptr);
  ASSERT_TRUE(Form->DrawBtn->OnClick);
  Form->DrawBtn->Click();
  ASSERT_NE(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->Image1->Picture()->Width(), Form->Image1->Width());
  EXPECT_EQ(Form->Image1->Picture()->Height(), Form->Image1->Height());
}

TEST_F(RealLayoutTest, OptionGroupsOfferTheDrawingsChoicesWithTheFirstSelected) {
  // A step angle is needed before a seed can be asked for. Choice 0 supplies it, and the
  // dereference relies on that choice existing.
  const double theta = *SeedGeometry::AngleStep(0, SeedGeometry::GoldenRatio());
  const struct {
    const TRadioGroup* Group;
    std::function<bool(std::int32_t)> Known;
  } groups[] = {
      {Form->RotateRBox,
       [](std::int32_t i) {
         return SeedGeometry::AngleStep(i, SeedGeometry::GoldenRatio()).has_value();
       }},
      {Form->StyleBox,
       [theta](std::int32_t i) { return SeedGeometry::SeedFor(i, 1, theta).has_value(); }},
  };
  for (const auto& [group, known] : groups) {
    SCOPED_TRACE(group->Name());
    const auto count = static_cast<std::int32_t>(group->Items().Count());
    // Without this an empty group would skip the loop below and have only the two checks after it.
    ASSERT_GT(count, 0);
    for (std::int32_t i = 0; i < count; ++i) EXPECT_TRUE(known(i)) << "item " << i;
    // Items are numbered from 0, so count is the first index past the group. With three items, 0
    // to 2 must be known and 3 must not, which catches a choice added to the drawing but not to
    // the layout.
    EXPECT_FALSE(known(count)) << "the drawing knows a choice that the group does not offer";
    EXPECT_EQ(group->ItemIndex(), 0);
  }
}

// ---- Broken layouts ----

class TTestForm : public TForm {
 public:
  using TForm::TForm;
  // The fields start as null, so a non-null value after reading shows that the reader bound them
  // by name.
  TButton* Button1 = nullptr;
  TMemo* Memo1 = nullptr;
  void Button1Click(TObject* /*sender*/) {}
};

// The class name, layout text, fields and methods together are what the reader matches a layout
// against. Only the text varies from test to test; the names in the two tables must agree with
// GoodTestLayout.
TFormClassInfo TestFormInfo(const std::string& text) {
  return TFormClassInfo{
      "TTestForm",
      text,
      {PublishedField("Button1", &TTestForm::Button1), PublishedField("Memo1", &TTestForm::Memo1)},
      {PublishedMethod("Button1Click", &TTestForm::Button1Click)}};
}

// The cases below address these lines by number, so adding or removing one here shifts the First,
// Last and Line of the cases after it.
const std::vector<std::string> GoodTestLayout{
    "object Form1: TTestForm",     // 1
    "  Caption = 'Test'",          // 2
    "  object Button1: TButton",   // 3
    "    Left = 8",                // 4
    "    OnClick = Button1Click",  // 5
    "  end",                       // 6
    "  object Memo1: TMemo",       // 7
    "    Lines.Strings = (",       // 8
    "      'one'",                 // 9
    "      'two')",                // 10
    "  end",                       // 11
    "end",                         // 12
};

// The good layout with lines First..Last (1-based, inclusive) replaced by `replacement`.
std::string EditedLayout(int first, int last, const std::vector<std::string>& replacement) {
  std::vector<std::string> lines = GoodTestLayout;
  // The range is half-open: 9 to 12 erases indexes 8 to 11. When last is first - 1 nothing is
  // erased, so (1, 0) with no replacement keeps the layout whole and (13, 12) appends after the
  // final line.
  lines.erase(lines.begin() + first - 1, lines.begin() + last);
  lines.insert(lines.begin() + first - 1, replacement.begin(), replacement.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The baseline for the broken cases: since the unedited layout reads without error, a refusal
// there comes from the edit.
TEST(LayoutErrorTest, GoodLayoutReads) {
  const std::string text = EditedLayout(1, 0, {});
  TTestForm form(nullptr);
  ReadFormLayout(form, TestFormInfo(text));
  ASSERT_NE(form.Button1, nullptr);
  ASSERT_NE(form.Memo1, nullptr);
  EXPECT_TRUE(form.Button1->OnClick);
  EXPECT_EQ(form.Button1->Left(), 8);
  EXPECT_EQ(Lines(form.Memo1->Lines()), (std::vector<std::string>{"one", "two"}));
}

// First, Last and Replacement go to EditedLayout as they are. Line is where the error must be
// reported, counted in the edited text, and Says is a piece of the message that must appear.
struct TBrokenLayout {
  const char* Fault;
  int First;
  int Last;
  std::vector<std::string> Replacement;
  int Line;
  const char* Says;
};

TEST(LayoutErrorTest, BrokenLayoutsNameTheirLine) {
  const std::vector<TBrokenLayout> cases{
      {"outer class", 1, 1, {"object Form1: TOtherForm"}, 1, "TOtherForm, not TTestForm"},
      {"unknown class", 3, 3, {"  object Button1: TGauge"}, 3, "unknown class 'TGauge'"},
      // A form is a class of the toolkit's, but it is the program's class that makes one.
      {"form inside a form", 3, 3, {"  object Button1: TForm"}, 3, "unknown class 'TForm'"},
      {"unknown property", 4, 4, {"    Widht = 8"}, 4, "unknown property 'Widht' of TButton"},
      {"string for integer", 4, 4, {"    Left = 'eight'"}, 4, "expected an integer"},
      {"integer for string", 2, 2, {"  Caption = 12"}, 2, "expected a string"},
      {"integer overflow", 4, 4, {"    Left = 2147483648"}, 4, "2147483648"},
      {"malformed number", 4, 4, {"    Left = 8px"}, 4, "malformed number '8px'"},
      {"missing value", 4, 4, {"    Left ="}, 4, "expected a value for Left"},
      {"two values", 4, 4, {"    Left = 8 9"}, 4, "unexpected 9"},
      {"unknown colour", 2, 2, {"  Color = clPurple"}, 2, "unknown colour 'clPurple'"},
      {"unknown font style",
       2,
       2,
       {"  Font.Style = [fsBold, fsBlink]"},
       2,
       "unknown font style 'fsBlink'"},
      {"unknown method", 5, 5, {"    OnClick = Button1Clik"}, 5, "no method 'Button1Clik'"},
      {"unknown event", 5, 5, {"    OnDblClick = Button1Click"}, 5, "unknown event 'OnDblClick'"},
      {"field of another class", 3, 3, {"  object Button1: TMemo"}, 3, "cannot hold a TMemo"},
      {"duplicate name", 7, 7, {"  object Button1: TMemo"}, 7, "duplicate name 'Button1'"},
      {"unterminated string", 2, 2, {"  Caption = 'Test"}, 2, "unterminated string"},
      {"unclosed list", 10, 10, {"      'two'"}, 11, "list of Lines.Strings opened on line 8"},
      {"list at end of text", 9, 12, {"      'one'"}, 8, "has no ')'"},
      {"missing end", 12, 12, {}, 1, "object Form1 has no 'end'"},
      {"inner end missing", 6, 6, {}, 1, "object Form1 has no 'end'"},
      {"text after end", 13, 12, {"object Extra: TButton"}, 13, "text after the final 'end'"},
      {"unbound field", 7, 11, {}, 7, "field Memo1 of TTestForm has no object"},
  };
  for (const TBrokenLayout& broken : cases) {
    SCOPED_TRACE(broken.Fault);
    const std::string text = EditedLayout(broken.First, broken.Last, broken.Replacement);
    // A new form for each case, so that nothing a refused read had already created can disturb the
    // next one.
    TTestForm form(nullptr);
    try {
      ReadFormLayout(form, TestFormInfo(text));
      ADD_FAILURE() << "read without error:\n" << text;
    } catch (const ELayoutError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.Line, broken.Line) << message;
      EXPECT_NE(message.find("line " + std::to_string(broken.Line) + ":"), std::string::npos)
          << message;
      EXPECT_NE(message.find(broken.Says), std::string::npos) << message;
    }
  }
}

// ---- Value forms ----

// Takes every property of the outer object as it comes, to show what the reader made of it.
class TProbeForm : public TForm {
 public:
  using TForm::TForm;
  // Keeps the value unconverted under its name, so the test sees the kind, text and line that the
  // reader produced. A name given twice would keep the later value.
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override {
    Values[name] = value;
    return true;
  }
  std::map<std::string, TLayoutValue> Values;
};

TEST(LayoutValueTest, StringsAndIntegersAsWritten) {
  const std::string text =
      "object Probe: TProbeForm\n"
      "  Quote = 'it''s'\n"
      "  Code = 'a'#39'b'#233\n"
      "  Joined = 'left ' +\n"
      "    'right'\n"
      "  Spaces = '  two  '   \n"
      "  Negative = -11\n"
      "  Hex = $1F\n"
      "  Name = Font.Name\n"
      "  Styles = [fsBold, fsItalic]\n"
      "  List = (\n"
      "    ''''\n"
      "    'a b ' + 'c'\n"
      "    'say \"fee\".  '\n"
      "    ''\n"
      "    '')\n"
      "end\n";
  TProbeForm form(nullptr);
  ReadFormLayout(form, TFormClassInfo{"TProbeForm", text, {}, {}});
  // Indexing the map adds an entry for a missing name, so a property that never arrived is
  // compared as a default value instead of ending the test.
  auto& v = form.Values;
  using K = TLayoutValue::TKind;

  EXPECT_EQ(v["Quote"].Text, "it's");
  // #39 is an apostrophe and #233 is U+00E9, which takes the two bytes C3 A9 in UTF-8. Codes and
  // quoted parts run together into one string.
  EXPECT_EQ(v["Code"].Text, "a'b\xC3\xA9");
  EXPECT_EQ(v["Joined"].Text, "left right");
  EXPECT_EQ(v["Joined"].Line, 4);
  // Spaces inside the quotes are kept, while those after the closing quote are not part of the
  // value.
  EXPECT_EQ(v["Spaces"].Text, "  two  ");
  EXPECT_EQ(v["Spaces"].Kind, K::String);
  EXPECT_EQ(v["Negative"].Integer, -11);
  EXPECT_EQ(v["Hex"].Integer, 31);
  EXPECT_EQ(v["Hex"].Kind, K::Integer);
  EXPECT_EQ(v["Name"].Kind, K::Identifier);
  EXPECT_EQ(v["Name"].Text, "Font.Name");
  EXPECT_EQ(v["Styles"].Kind, K::Set);
  EXPECT_EQ(v["Styles"].Items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(v["List"].Kind, K::StringList);
  // Four quotes are one apostrophe: the outer two delimit and the inner pair stands for one. The +
  // joins two pieces into a single item, and empty strings at the end still count, which makes
  // five items.
  EXPECT_EQ(v["List"].Items, (std::vector<std::string>{"'", "a b c", "say \"fee\".  ", "", ""}));
  EXPECT_EQ(v["List"].Line, 11);
}

TLayoutValue Value(TLayoutValue::TKind kind, std::int64_t integer, std::string text = {},
                   std::vector<std::string> items = {}) {
  return TLayoutValue{kind, integer, std::move(text), std::move(items), 7};
}

TEST(LayoutValueTest, HelpersConvertAndRefuse) {
  using K = TLayoutValue::TKind;
  // -2147483633 is -2^31 + 15, whose 32 bits are 8000000F. The signed spelling and the unsigned
  // one on the next line must therefore give the same colour.
  EXPECT_EQ(LayoutColor(Value(K::Integer, -2147483633)), clBtnFace);
  EXPECT_EQ(LayoutColor(Value(K::Integer, 0x8000000F)), clBtnFace);
  EXPECT_EQ(LayoutColor(Value(K::Identifier, 0, "clWindow")), clWindow);
  // Each style is one bit: fsBold gives 1 and fsStrikeOut gives 8, together 9, in whatever order
  // the set names them.
  EXPECT_EQ(LayoutFontStyles(Value(K::Set, 0, {}, {"fsStrikeOut", "fsBold"})), 9);
  EXPECT_EQ(LayoutCharset(Value(K::Integer, 0)), 0);
  EXPECT_EQ(LayoutCharset(Value(K::Identifier, 0, "DEFAULT_CHARSET")), DEFAULT_CHARSET);
  EXPECT_TRUE(LayoutBoolean(Value(K::Identifier, 0, "True")));
  EXPECT_FALSE(LayoutBoolean(Value(K::Identifier, 0, "False")));
  // The lowest 32-bit integer is still accepted. The expected side is written as a subtraction
  // because 2147483648 does not fit an int.
  EXPECT_EQ(LayoutInteger(Value(K::Integer, -2147483648LL)), -2147483647 - 1);

  // The first three lie just past a limit: one below the lowest 32-bit integer, a colour that
  // needs 33 bits, and a charset one above 255. The others are of a kind that the helper does not
  // take.
  const std::vector<std::function<void()>> refused{
      [] { LayoutInteger(Value(K::Integer, -2147483649LL)); },
      [] { LayoutColor(Value(K::Integer, 0x100000000LL)); },
      [] { LayoutCharset(Value(K::Integer, 256)); },
      [] { LayoutBoolean(Value(K::Integer, 1)); },
      [] { LayoutStrings(Value(K::String, 0, "one")); },
      [] { LayoutFontStyles(Value(K::StringList, 0)); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    // The try stands inside the loop, so a value wrongly accepted is recorded and the remaining
    // ones are still tested.
    try {
      refused[i]();
      ADD_FAILURE() << "accepted";
    } catch (const ELayoutError& error) {
      EXPECT_EQ(error.Line, 7);
    }
  }
}

}  // namespace
