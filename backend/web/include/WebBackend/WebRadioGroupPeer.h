// The option group's peer: a fieldset with its caption as the legend and one radio input per
// item, placed in one column by the toolkit's TRadioGroup::ItemBounds. The inputs share a
// name, so the browser moves the selection with the arrows and Tab reaches the selected one.
#pragma once

#include <vector>

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebRadioGroupPeer : public TWebControlPeer {
 public:
  explicit TWebRadioGroupPeer(Toolkit::TRadioGroup& group);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  int FocusElement() const noexcept override;

 private:
  struct TItem {
    int Label;
    int Input;
  };
  void MakeItems();
  void PlaceItems();
  void CheckItemIndex();

  Toolkit::TRadioGroup& FGroup;
  int FLegend;
  std::vector<TItem> FItems;
};

}  // namespace WebBackend
