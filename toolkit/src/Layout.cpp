/*
 * Turns the text of a form layout into live controls, and converts single layout values for the
 * components that receive them. The reader works by recursive descent: a header names an object,
 * its body sets properties and makes children, and each child's body is read the same way until
 * its own 'end'. Along the way objects are bound to the form's published fields and events to its
 * methods. Components take a parsed value in ReadProperty and pass it to the converters at the
 * end, which check its kind and range. Mistakes are reported as an ELayoutError carrying a line of
 * the text.
 */
#include "Toolkit/Layout.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <utility>

#include "Toolkit/Colors.h"
#include "Toolkit/ControlClasses.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"

#include "LayoutLexer.h"

namespace Toolkit {
namespace {

using LayoutText::Describe;
using LayoutText::TLexer;
using LayoutText::TToken;
using LayoutText::TTokenKind;

// ---- The reader ----

class TLayoutReader {
 public:
  // The form and the class info are held by reference, so both must outlive the reader.
  // ReadFormLayout uses one reader for one layout.
  TLayoutReader(TForm& form, const TFormClassInfo& info)
      : FForm(form), FInfo(info), FLexer(info.LayoutText) {}

  void Read() {
    FLexer.SkipLineEnds();
    const TToken start = FLexer.Next();
    if (!start.IsWord("object")) {
      throw ELayoutError(start.Line, "a layout starts with 'object', found " + Describe(start));
    }
    const auto [name, className] = ReadHeader();
    // The class is checked before the form is touched, so a layout meant for another form changes
    // nothing.
    if (className != FInfo.ClassName) {
      throw ELayoutError(start.Line,
                         "the layout is of class " + className + ", not " + FInfo.ClassName);
    }
    FForm.SetName(name);
    // The form's own name counts as taken, so no child can repeat it.
    FNames.insert(name);
    const int endLine = ReadBody(FForm, name, className, start.Line);

    FLexer.SkipLineEnds();
    const TToken after = FLexer.Next();
    if (after.Kind != TTokenKind::End) {
      throw ELayoutError(after.Line, "text after the final 'end': " + Describe(after));
    }
    // This has to wait until the whole tree is read, since a field's object may sit at any depth.
    // A field left over would have nothing to point to, so the layout is refused.
    for (const TPublishedField& field : FInfo.Fields) {
      if (!FBoundFields.contains(field.Name)) {
        throw ELayoutError(endLine, "field " + field.Name + " of " + FInfo.ClassName +
                                        " has no object in the layout");
      }
    }
  }

 private:
  // After `object`: `Name: ClassName` and the end of the line.
  std::pair<std::string, std::string> ReadHeader() {
    const TToken name = FLexer.Next();
    // An identifier token may contain dots, as a property name can, but an object name may not.
    if (name.Kind != TTokenKind::Identifier || name.Text.find('.') != std::string::npos) {
      throw ELayoutError(name.Line, "expected an object name, found " + Describe(name));
    }
    const TToken colon = FLexer.Next();
    if (!colon.IsSymbol(':')) {
      throw ELayoutError(colon.Line,
                         "expected ':' after " + name.Text + ", found " + Describe(colon));
    }
    const TToken className = FLexer.Next();
    if (className.Kind != TTokenKind::Identifier) {
      throw ELayoutError(className.Line,
                         "expected the class of " + name.Text + ", found " + Describe(className));
    }
    ExpectLineEnd("the class of " + name.Text);
    return {name.Text, className.Text};
  }

  // Reads properties and children up to the object's `end`; returns the line of that `end`.
  int ReadBody(TControl& control, const std::string& name, const std::string& className,
               int headerLine) {
    // ReadBody and ReadChild call each other, one level for each nested object, and each level
    // consumes exactly one 'end'.
    for (;;) {
      FLexer.SkipLineEnds();
      const TToken token = FLexer.Next();
      // The object named is the one still open when the text runs out. A child without an 'end'
      // takes its parent's, so the report may name an enclosing object.
      if (token.Kind == TTokenKind::End) {
        throw ELayoutError(headerLine, "object " + name + " has no 'end'");
      }
      if (token.Kind != TTokenKind::Identifier) {
        throw ELayoutError(token.Line,
                           "expected a property, 'object' or 'end', found " + Describe(token));
      }
      if (token.Text == "end") {
        ExpectLineEnd("'end'");
        return token.Line;
      }
      if (token.Text == "object") {
        ReadChild(control, token.Line);
      } else {
        ReadPropertyLine(control, className, token);
      }
    }
  }

  void ReadChild(TControl& parent, int line) {
    const auto [name, className] = ReadHeader();
    const TControlClass* controlClass = FindControlClass(className);
    // A class can be listed without a Make function. Such a class cannot be created from a layout
    // and is reported like an unknown one.
    if (controlClass == nullptr || controlClass->Make == nullptr) {
      throw ELayoutError(line, "unknown class '" + className + "'");
    }
    // One set of names serves the whole form, so two objects in different parents cannot share a
    // name either.
    if (!FNames.insert(name).second) throw ELayoutError(line, "duplicate name '" + name + "'");

    // The form owns the children of every depth, while the parent is the control whose body is
    // being read. A button inside a panel thus has the form as owner and the panel as parent.
    TControl* child = controlClass->Make(&FForm);
    child->SetParent(&parent);
    child->SetName(name);
    // Binding comes before the body, so a field of the wrong type is reported before any property
    // of the child is read.
    BindField(*child, name, className, line);
    ReadBody(*child, name, className, line);
  }

  void BindField(TComponent& component, const std::string& name, const std::string& className,
                 int line) {
    const auto field = std::find_if(FInfo.Fields.begin(), FInfo.Fields.end(),
                                    [&name](const TPublishedField& f) { return f.Name == name; });
    // An object without a field of its name is still made; it just has no field to reach it.
    if (field == FInfo.Fields.end()) return;
    // Bind reports false when the field's type does not fit the object made. A success is noted
    // for the check at the end of Read.
    if (!field->Bind(FForm, component)) {
      throw ELayoutError(
          line, "field " + name + " of " + FInfo.ClassName + " cannot hold a " + className);
    }
    FBoundFields.insert(name);
  }

  void ReadPropertyLine(TComponent& component, const std::string& className,
                        const TToken& nameToken) {
    const std::string& name = nameToken.Text;
    const TToken equals = FLexer.Next();
    if (!equals.IsSymbol('=')) {
      throw ELayoutError(equals.Line, "expected '=' after " + name + ", found " + Describe(equals));
    }
    // The value and the end of its line are read before anything is applied, so a malformed line
    // leaves the component as it was.
    const TLayoutValue value = ReadValue(name);
    ExpectLineEnd("the value of " + name);

    // A name starting with "On" with an identifier as its value, such as OnClick = ButtonClick, is
    // an event and never reaches ReadProperty. With any other kind of value it is treated as an
    // ordinary property.
    if (name.starts_with("On") && value.Kind == TLayoutValue::TKind::Identifier) {
      BindEvent(component, className, name, value);
      return;
    }
    bool known = false;
    // Converters and setters know neither the property nor the class, so both are added here. An
    // ELayoutError keeps its own line; another Exception has none and gets the line of the value.
    try {
      known = component.ReadProperty(name, value);
    } catch (const ELayoutError& error) {
      throw ELayoutError(error.Line,
                         "bad value for " + name + " of " + className + ": " + error.Detail);
    } catch (const Exception& error) {
      throw ELayoutError(value.Line,
                         "bad value for " + name + " of " + className + ": " + error.Message());
    }
    if (!known) {
      throw ELayoutError(nameToken.Line, "unknown property '" + name + "' of " + className);
    }
  }

  void BindEvent(TComponent& component, const std::string& className, const std::string& event,
                 const TLayoutValue& value) {
    // The method is looked up first, so when both the method and the event are unknown, the method
    // is the one reported.
    const auto method =
        std::find_if(FInfo.Methods.begin(), FInfo.Methods.end(),
                     [&value](const TPublishedMethod& m) { return m.Name == value.Text; });
    if (method == FInfo.Methods.end()) {
      throw ELayoutError(value.Line,
                         FInfo.ClassName + " has no method '" + value.Text + "' for " + event);
    }
    // Make yields a handler tied to this form. ReadEvent returns false when the component has no
    // event of that name.
    if (!component.ReadEvent(event, method->Make(FForm))) {
      throw ELayoutError(value.Line, "unknown event '" + event + "' of " + className);
    }
  }

  TLayoutValue ReadValue(const std::string& property) {
    const TToken first = FLexer.Next();
    TLayoutValue value;
    // The line of the first token stands for the whole value, even for a list that runs over many
    // lines. The converters report their errors with it.
    value.Line = first.Line;
    switch (first.Kind) {
      case TTokenKind::Integer:
        value.Kind = TLayoutValue::TKind::Integer;
        value.Integer = first.Integer;
        return value;
      case TTokenKind::String:
        value.Kind = TLayoutValue::TKind::String;
        value.Text = ReadConcatenation(first);
        return value;
      case TTokenKind::Identifier:
        value.Kind = TLayoutValue::TKind::Identifier;
        value.Text = first.Text;
        return value;
      default:
        break;
    }
    if (first.IsSymbol('[')) {
      value.Kind = TLayoutValue::TKind::Set;
      ReadSet(value, property);
    } else if (first.IsSymbol('(')) {
      value.Kind = TLayoutValue::TKind::StringList;
      ReadList(value, property);
    } else {
      throw ELayoutError(first.Line,
                         "expected a value for " + property + ", found " + Describe(first));
    }
    return value;
  }

  // A string followed by `+ string` parts, which may go on over the following lines.
  std::string ReadConcatenation(const TToken& first) {
    std::string text = first.Text;
    // Peek leaves the line end unread for ExpectLineEnd when no '+' follows. The '+' must
    // therefore stand on the line where the string before it ends; only the next string may move
    // down.
    while (FLexer.Peek().IsSymbol('+')) {
      const TToken plus = FLexer.Next();
      FLexer.SkipLineEnds();
      const TToken part = FLexer.Next();
      if (part.Kind != TTokenKind::String) {
        throw ELayoutError(part.Kind == TTokenKind::End ? plus.Line : part.Line,
                           "expected a string after '+', found " + Describe(part));
      }
      text += part.Text;
    }
    return text;
  }

  void ReadSet(TLayoutValue& value, const std::string& property) {
    // An empty set is allowed, but ']' right after a comma is not: [] returns at once, while
    // [fsBold,] fails because a name must follow the comma.
    for (bool first = true;; first = false) {
      FLexer.SkipLineEnds();
      const TToken item = FLexer.Next();
      if (first && item.IsSymbol(']')) return;
      if (item.Kind != TTokenKind::Identifier) Unclosed(item, value, property, "a name", ']');
      value.Items.push_back(item.Text);
      FLexer.SkipLineEnds();
      const TToken separator = FLexer.Next();
      if (separator.IsSymbol(']')) return;
      if (!separator.IsSymbol(',')) Unclosed(separator, value, property, "',' or ']'", ']');
    }
  }

  void ReadList(TLayoutValue& value, const std::string& property) {
    for (;;) {
      FLexer.SkipLineEnds();
      const TToken item = FLexer.Next();
      if (item.IsSymbol(')')) return;
      if (item.Kind != TTokenKind::String) Unclosed(item, value, property, "a string or ')'", ')');
      // Items have no separator, and '+' joins strings within one item: ('a' 'b' + 'c') gives the
      // two items "a" and "bc".
      value.Items.push_back(ReadConcatenation(item));
    }
  }

  // A set or list that meets something it cannot hold; at the end of the text the fault is
  // named on the line that opened it.
  [[noreturn]] static void Unclosed(const TToken& token, const TLayoutValue& value,
                                    const std::string& property, const std::string& expected,
                                    char closer) {
    const std::string what = (closer == ']' ? "set" : "list");
    if (token.Kind == TTokenKind::End) {
      throw ELayoutError(value.Line, "the " + what + " of " + property + " has no '" +
                                         std::string(1, closer) + "'");
    }
    throw ELayoutError(token.Line, "expected " + expected + " in the " + what + " of " + property +
                                       " opened on line " + std::to_string(value.Line) +
                                       ", found " + Describe(token));
  }

  // The end of the text also counts, so the last line needs no line break. Callers ask for further
  // tokens afterwards, which relies on the lexer repeating its End token.
  void ExpectLineEnd(const std::string& after) {
    const TToken token = FLexer.Next();
    if (token.Kind != TTokenKind::LineEnd && token.Kind != TTokenKind::End) {
      throw ELayoutError(token.Line, "unexpected " + Describe(token) + " after " + after);
    }
  }

  TForm& FForm;
  const TFormClassInfo& FInfo;
  TLexer FLexer;
  // Names used so far in this layout, the form's included.
  std::set<std::string> FNames;
  // Names of the published fields that have received their object; Read compares them with
  // FInfo.Fields.
  std::set<std::string> FBoundFields;
};

// ---- Values ----

std::string DescribeValue(const TLayoutValue& value) {
  switch (value.Kind) {
    case TLayoutValue::TKind::Integer:
      return std::to_string(value.Integer);
    case TLayoutValue::TKind::String:
      // Up to 40 bytes are quoted; longer text would swamp the message.
      return value.Text.size() <= 40 ? "'" + value.Text + "'" : "a string";
    case TLayoutValue::TKind::Identifier:
      return value.Text;
    case TLayoutValue::TKind::Set:
      return "a set";
    case TLayoutValue::TKind::StringList:
      break;
  }
  return "a list of strings";
}

[[noreturn]] void WrongKind(const TLayoutValue& value, const std::string& expected) {
  throw ELayoutError(value.Line, "expected " + expected + ", found " + DescribeValue(value));
}

bool IsIdentifier(const TLayoutValue& value) {
  return value.Kind == TLayoutValue::TKind::Identifier;
}

}  // namespace

std::int32_t LayoutInteger(const TLayoutValue& value) {
  if (value.Kind != TLayoutValue::TKind::Integer) WrongKind(value, "an integer");
  // The parsed number is wider than the result, so it is checked before narrowing: 2147483648 is
  // refused instead of turning negative.
  if (value.Integer < std::numeric_limits<std::int32_t>::min() ||
      value.Integer > std::numeric_limits<std::int32_t>::max()) {
    throw ELayoutError(value.Line, std::to_string(value.Integer) + " is out of the 32-bit range");
  }
  return static_cast<std::int32_t>(value.Integer);
}

std::string LayoutString(const TLayoutValue& value) {
  if (value.Kind != TLayoutValue::TKind::String) WrongKind(value, "a string");
  return value.Text;
}

std::uint32_t LayoutColor(const TLayoutValue& value) {
  static constexpr std::array<std::pair<std::string_view, TColor>, 7> names{{
      {"clBlack", clBlack},
      {"clWhite", clWhite},
      {"clYellow", clYellow},
      {"clRed", clRed},
      {"clBtnFace", clBtnFace},
      {"clWindowText", clWindowText},
      {"clWindow", clWindow},
  }};
  if (value.Kind == TLayoutValue::TKind::Integer) {
    // Colours come as signed words (system colours are negative) or as unsigned hex words.
    if (value.Integer < std::numeric_limits<std::int32_t>::min() ||
        value.Integer > std::numeric_limits<std::uint32_t>::max()) {
      throw ELayoutError(value.Line, std::to_string(value.Integer) + " is not a colour");
    }
    // The mask keeps the low 32 bits, so both spellings of a colour give one word: -2147483633 and
    // 2147483663 both become 0x8000000F.
    return static_cast<std::uint32_t>(value.Integer & 0xFFFFFFFF);
  }
  if (!IsIdentifier(value)) WrongKind(value, "a colour");
  // Names must match exactly, including upper and lower case.
  for (const auto& [name, color] : names) {
    if (name == value.Text) return color;
  }
  throw ELayoutError(value.Line, "unknown colour '" + value.Text + "'");
}

std::vector<std::string> LayoutStrings(const TLayoutValue& value) {
  if (value.Kind != TLayoutValue::TKind::StringList) WrongKind(value, "a list of strings");
  return value.Items;
}

std::uint8_t LayoutFontStyles(const TLayoutValue& value) {
  static constexpr std::array<std::pair<std::string_view, TFontStyle>, 4> names{{
      {"fsBold", TFontStyle::fsBold},
      {"fsItalic", TFontStyle::fsItalic},
      {"fsUnderline", TFontStyle::fsUnderline},
      {"fsStrikeOut", TFontStyle::fsStrikeOut},
  }};
  if (value.Kind != TLayoutValue::TKind::Set) WrongKind(value, "a set of font styles");
  // Styles are combined with OR, so their order does not matter and a repeated name changes
  // nothing. An empty set gives 0.
  std::uint8_t styles = 0;
  for (const std::string& item : value.Items) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&item](const auto& entry) { return entry.first == item; });
    if (found == names.end()) throw ELayoutError(value.Line, "unknown font style '" + item + "'");
    styles = static_cast<std::uint8_t>(styles | static_cast<std::uint8_t>(found->second));
  }
  return styles;
}

std::int32_t LayoutCharset(const TLayoutValue& value) {
  // The single known name is handled first; everything else must be a number.
  if (IsIdentifier(value)) {
    if (value.Text == "DEFAULT_CHARSET") return DEFAULT_CHARSET;
    throw ELayoutError(value.Line, "unknown charset '" + value.Text + "'");
  }
  if (value.Kind != TLayoutValue::TKind::Integer) WrongKind(value, "a charset");
  // A charset is one byte.
  if (value.Integer < 0 || value.Integer > 255) {
    throw ELayoutError(value.Line, std::to_string(value.Integer) + " is not a charset");
  }
  return static_cast<std::int32_t>(value.Integer);
}

bool LayoutBoolean(const TLayoutValue& value) {
  if (IsIdentifier(value) && value.Text == "True") return true;
  if (IsIdentifier(value) && value.Text == "False") return false;
  // WrongKind never returns, so no result is needed here. A quoted 'True' is a string and ends up
  // here too.
  WrongKind(value, "True or False");
}

void ReadFormLayout(TForm& form, const TFormClassInfo& info) {
  // An error leaves the form partly built, with the objects made so far still in it.
  // InitializeFromLayout calls this before Loaded, so no component is told it is loaded after a
  // failed read.
  TLayoutReader(form, info).Read();
}

}  // namespace Toolkit
