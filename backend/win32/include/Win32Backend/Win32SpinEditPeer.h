// The number edit: an EDIT in a sunken frame on the control's colour, with an up-down control
// at its right edge, the two together filling the control's bounds. The up-down's arrows, Up,
// Down, Page Up and Page Down in the edit step the value by the toolkit's rule
// (TSpinEdit::StepValue) from the text as typed, in place of the up-down's own count; the text
// the user types is the edit's until Enter or the focus leaving commits it through
// TSpinEdit::CommitText. The edit takes any character (ES_NUMBER would refuse a minus sign),
// since the rule answers whatever is typed. Screen readers read the edit as editable text,
// named by the control's accessible name, the number shown as its value.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32SpinEditPeer : public TWin32ControlPeer {
 public:
  explicit TWin32SpinEditPeer(Toolkit::TSpinEdit& edit);
  ~TWin32SpinEditPeer() override;
  TWin32SpinEditPeer(const TWin32SpinEditPeer&) = delete;
  TWin32SpinEditPeer& operator=(const TWin32SpinEditPeer&) = delete;
  void Command(HWND from, WORD code) override;
  LRESULT Notify(const NMHDR& header) override;
  HBRUSH ControlColor(HDC context) override { return OwnColors(context); }
  /// The up-down control beside the edit.
  HWND Arrows() const noexcept { return FArrows; }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  static LRESULT CALLBACK KeyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR peer);
  /// Commits the text as typed and steps from it, in one handler call.
  void Step(std::int64_t steps);
  void Commit();
  void ShowValue();

  Toolkit::TSpinEdit& FEdit;
  HWND FArrows = nullptr;
};

}  // namespace Win32Backend
