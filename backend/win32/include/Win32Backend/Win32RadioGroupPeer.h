// The option group: a group box with the control's caption and one auto radio button per item
// in one column, evenly spread over the room below the caption. The buttons form one dialog
// group: Tab reaches it at the selected button, the arrows move the selection, and a click or
// an arrow sets the control's ItemIndex, so that exactly one item stays selected once one is.
// The group box is subclassed to hand its buttons' notifications to this peer, since a group
// box drops them.
#pragma once

#include <vector>

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32RadioGroupPeer : public TWin32ControlPeer {
 public:
  explicit TWin32RadioGroupPeer(Toolkit::TRadioGroup& group);
  ~TWin32RadioGroupPeer() override;
  TWin32RadioGroupPeer(const TWin32RadioGroupPeer&) = delete;
  TWin32RadioGroupPeer& operator=(const TWin32RadioGroupPeer&) = delete;

  void SetFocus() override;
  void Command(HWND from, WORD code) override;
  HBRUSH ControlColor(HDC context) override;
  /// An arrow key on one of the item buttons: Down and Right select the next item, Up and Left
  /// the one before, wrapping round at either end, and the focus goes with the selection.
  /// False, and nothing done, for another window or key.
  bool ArrowKey(HWND button, WPARAM key);
  /// The item buttons, in the order of the items.
  const std::vector<HWND>& Buttons() const noexcept { return FButtons; }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  static LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  void MakeButtons();
  /// Gives each button the group's font for its text.
  void ShowItemFonts();
  void PlaceButtons();
  void CheckItemIndex();

  Toolkit::TRadioGroup& FGroup;
  std::vector<HWND> FButtons;
  bool FShowingItemIndex = false;
};

}  // namespace Win32Backend
