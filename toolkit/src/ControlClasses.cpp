/*
 * Ties the name of each control class in one constant table to a function that makes such a
 * control for an owner, so callers can list the classes or find one by its exact name.
 */
#include "Toolkit/ControlClasses.h"

#include <array>

#include "Toolkit/Controls.h"
#include "Toolkit/Forms.h"

namespace Toolkit {
namespace {

template <class T>
constexpr TControlClass ChildClass() {
  return {T::ClassName, [](TComponent* owner) -> TControl* { return new T(owner); }};
}

// The form's entry has a null maker, so check it before calling.
constexpr std::array Classes{
    TControlClass{TForm::ClassName, nullptr},
    ChildClass<TImage>(),
    ChildClass<TButton>(),
    ChildClass<TMemo>(),
    ChildClass<TRadioGroup>(),
    ChildClass<TLabel>(),
    ChildClass<TCheckBox>(),
    ChildClass<TEdit>(),
    ChildClass<TTrackBar>(),
    ChildClass<TSpinEdit>(),
};

}  // namespace

std::span<const TControlClass> ControlClasses() noexcept {
  return Classes;
}

const TControlClass* FindControlClass(std::string_view name) noexcept {
  for (const TControlClass& controlClass : Classes) {
    if (controlClass.Name == name) return &controlClass;
  }
  return nullptr;
}

}  // namespace Toolkit
