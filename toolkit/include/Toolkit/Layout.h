// Reading a form from its layout text. A layout describes one object tree in a small text
// format (an `object Name: TClass` block per component, `Property = value` lines, nested
// blocks for children). The reader makes each child by class name, owned by the form and
// parented to the object around it, sets its properties, binds it to the form field of its
// name and binds each event to the form method of the name given. A layout it cannot read is
// refused with ELayoutError, whose message names the line.
//
// Values are integers (decimal or $hex, optionally negative), strings ('...' with '' for a
// quote, #NNN for a character code written as UTF-8, parts joined with + across lines),
// identifiers, sets [a, b] and string lists ( 'line' 'line' ) that may span lines. Quoted
// text comes through byte for byte; names, keywords and values are case-sensitive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/Types.h"

namespace Toolkit {

class TComponent;
class TForm;

/// One property value of a layout.
struct TLayoutValue {
  enum class TKind { Integer, String, Identifier, Set, StringList };
  TKind Kind = TKind::Integer;
  std::int64_t Integer = 0;
  std::string Text;                // String and Identifier
  std::vector<std::string> Items;  // Set (identifiers) and StringList (strings)
  int Line = 0;                    // where the value starts, for messages
};

/// A published field of a form class: binds the component of its name.
struct TPublishedField {
  std::string Name;
  /// Stores the component in the field; returns false when its class does not fit the field.
  std::function<bool(TForm& form, TComponent& component)> Bind;
};

/// A published method of a form class, bindable to an event by name.
struct TPublishedMethod {
  std::string Name;
  std::function<TNotifyEvent(TForm& form)> Make;
};

/// What the reader knows of a form class: its name, its layout and its published members.
struct TFormClassInfo {
  std::string ClassName;
  std::string_view LayoutText;
  std::vector<TPublishedField> Fields;
  std::vector<TPublishedMethod> Methods;
};

/// Field binder for a member `T* Field` of form class F.
template <class F, class T>
TPublishedField PublishedField(std::string name, T* F::*field) {
  return TPublishedField{std::move(name), [field](TForm& form, TComponent& component) {
                           T* typed = dynamic_cast<T*>(&component);
                           if (typed == nullptr) return false;
                           static_cast<F&>(form).*field = typed;
                           return true;
                         }};
}

/// Method binder for a handler `void Method(TObject*)` of form class F.
template <class F>
TPublishedMethod PublishedMethod(std::string name, void (F::*method)(TObject*)) {
  return TPublishedMethod{
      std::move(name), [method](TForm& form) {
        F* self = &static_cast<F&>(form);
        return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
      }};
}

/// Reading one value as a property's type; a value of another kind, or out of the type's
/// range, raises ELayoutError with the value's line. Integers must fit 32 bits; colours are a
/// signed or unsigned 32-bit word or a colour name (clBlack, clBtnFace, ...); font styles a
/// set of fsBold, fsItalic, fsUnderline and fsStrikeOut; charsets 0 to 255 or DEFAULT_CHARSET;
/// booleans True or False.
std::int32_t LayoutInteger(const TLayoutValue& value);
std::string LayoutString(const TLayoutValue& value);
std::uint32_t LayoutColor(const TLayoutValue& value);
std::vector<std::string> LayoutStrings(const TLayoutValue& value);
std::uint8_t LayoutFontStyles(const TLayoutValue& value);
std::int32_t LayoutCharset(const TLayoutValue& value);
bool LayoutBoolean(const TLayoutValue& value);

/// Builds the form's children and properties from info.LayoutText; the outer object must be
/// of class info.ClassName and names the form. An object without a field of its name is made
/// all the same; a field that no object binds is reported on the line of the outer `end`, and
/// an object left open at the end of the text on its `object` line. Throws ELayoutError; the
/// components made before the fault stay owned by the form.
void ReadFormLayout(TForm& form, const TFormClassInfo& info);

}  // namespace Toolkit
