// The one-line edit: an EDIT in a sunken frame that scrolls its line sideways, on the control's
// colour. Every edit the user makes replaces the control's Text; a change of Text replaces the
// text shown unless it shows that already, so the caret stays where the user put it. Screen
// readers read it as editable text, named by the control's accessible name, its value the text.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32EditPeer : public TWin32ControlPeer {
 public:
  explicit TWin32EditPeer(Toolkit::TEdit& edit);
  ~TWin32EditPeer() override;
  TWin32EditPeer(const TWin32EditPeer&) = delete;
  TWin32EditPeer& operator=(const TWin32EditPeer&) = delete;
  void Command(HWND from, WORD code) override;
  HBRUSH ControlColor(HDC context) override { return OwnColors(context); }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TEdit& FEdit;
  bool FShowingText = false;
};

}  // namespace Win32Backend
