#include "Toolkit/Component.h"

#include <algorithm>

namespace Toolkit {

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  if (FOwner != nullptr) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go last made first; each one leaves this list as it is freed.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner != nullptr) {
    auto& siblings = FOwner->FComponents;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

bool TComponent::ReadProperty(const std::string& /*name*/, const TLayoutValue& /*value*/) {
  return false;
}

// The handler is taken by value so that the classes that keep it can move it in.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool TComponent::ReadEvent(const std::string& /*name*/, TNotifyEvent /*handler*/) {
  return false;
}

}  // namespace Toolkit
