// The toolkit's control classes, listed once. The layout reader makes a layout's controls by
// these names, the headless widget set gives each of them a recording peer, and every widget
// set is held, when the application makes it, to having a peer for each one. A new control
// class is one line here (see docs/architecture.md).
#pragma once

#include <span>
#include <string_view>

namespace Toolkit {

class TComponent;
class TControl;

struct TControlClass {
  /// The class's ClassName, as a layout names it and a peer table knows it.
  std::string_view Name;
  /// Makes a control of the class, owned by `owner`; nullptr for a class that a layout cannot
  /// name inside a form (the form itself, which the program's own class makes).
  TControl* (*Make)(TComponent* owner);
};

/// Every control class, the form first.
std::span<const TControlClass> ControlClasses() noexcept;

/// The class of that name, or nullptr when there is none.
const TControlClass* FindControlClass(std::string_view name) noexcept;

}  // namespace Toolkit
