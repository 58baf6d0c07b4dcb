// The check box: a BS_AUTOCHECKBOX button with the caption beside its box, on the control's
// colour. A click or Space turns it over, and the new state goes to the control through the
// application's handler call; the program's changes only show (BM_SETCHECK sends no click).
// Screen readers read it as a check box, named by its caption or the control's accessible
// name, checked as the control is.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32CheckBoxPeer : public TWin32ControlPeer {
 public:
  explicit TWin32CheckBoxPeer(Toolkit::TCheckBox& box);
  ~TWin32CheckBoxPeer() override;
  TWin32CheckBoxPeer(const TWin32CheckBoxPeer&) = delete;
  TWin32CheckBoxPeer& operator=(const TWin32CheckBoxPeer&) = delete;
  void Command(HWND from, WORD code) override;
  HBRUSH ControlColor(HDC context) override { return OwnColors(context); }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TCheckBox& FBox;
};

}  // namespace Win32Backend
