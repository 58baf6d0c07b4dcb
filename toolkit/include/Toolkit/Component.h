// Component ownership: a component made with an owner is freed by that owner, and freeing a
// component first frees everything it owns, last made first. A component freed on its own
// leaves its owner's list, so nothing is freed twice.
#pragma once

#include <string>
#include <vector>

#include "Toolkit/Types.h"

namespace Toolkit {

struct TLayoutValue;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const noexcept { return FOwner; }
  const std::string& Name() const noexcept { return FName; }
  void SetName(const std::string& name) { FName = name; }

  std::size_t ComponentCount() const noexcept { return FComponents.size(); }
  TComponent* Components(std::size_t index) const { return FComponents.at(index); }

  /// Sets a property named in a layout. Returns false for a name this class does not have;
  /// throws Exception for a value of the wrong kind. Each class handles its own and defers
  /// the rest to its base.
  virtual bool ReadProperty(const std::string& name, const TLayoutValue& value);
  /// Binds an event named in a layout (such as OnClick); false for a name this class lacks.
  virtual bool ReadEvent(const std::string& name, TNotifyEvent handler);
  /// Called once the whole layout has been read, so that properties that depend on each
  /// other (a selected item and the items) can be settled.
  virtual void Loaded() {}

 private:
  TComponent* FOwner;
  std::string FName;
  std::vector<TComponent*> FComponents;
};

}  // namespace Toolkit
