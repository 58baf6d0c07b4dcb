// The option group of a TRadioGroup: a group box titled with the caption and one radio button
// per item in a single column, spread evenly over the box below its title, at most one of them
// checked (the one at ItemIndex). The user's choice, by click or arrow key, goes to the
// control's SetItemIndex. Only the checked button is a tab stop; the arrows move within the
// group and round it, from the last item to the first and back.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtRadioGroupPeer : public TQtPeer<Toolkit::TRadioGroup, QGroupBox> {
 public:
  explicit TQtRadioGroupPeer(Toolkit::TRadioGroup& group);

  std::vector<QWidget*> FocusWidgets() const override;
  void SetFocus() override;
  const std::vector<QRadioButton*>& Buttons() const noexcept { return FButtons; }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  void MakeButtons();
  void PlaceButtons();
  void CheckItemIndex();
  void ItemClicked(int index);
  /// An arrow key on the item `from`: one step (+1 down or right, -1 up or left) round the group.
  void Arrow(int from, int step);

  QButtonGroup* FButtonGroup;
  std::vector<QRadioButton*> FButtons;
  bool FShowingItemIndex = false;
};

}  // namespace QtBackend
