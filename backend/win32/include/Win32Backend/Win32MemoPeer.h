// The memo: a multiline EDIT that wraps its lines and has no scroll bars, in the control's
// colour. Enter starts a new line and Tab leaves it for the next control; Tab into it selects
// nothing and scrolls nothing, the caret where it was (at the start until the user moves it).
// Every edit replaces the control's Lines, and a change of Lines replaces the text shown.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32MemoPeer : public TWin32ControlPeer {
 public:
  explicit TWin32MemoPeer(Toolkit::TMemo& memo);
  ~TWin32MemoPeer() override;
  TWin32MemoPeer(const TWin32MemoPeer&) = delete;
  TWin32MemoPeer& operator=(const TWin32MemoPeer&) = delete;
  void Command(HWND from, WORD code) override;
  HBRUSH ControlColor(HDC context) override;

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data);
  /// Lets the blanks at the ends of the lines reach past the right edge instead of wrapping.
  void HangTrailingBlanks();

  Toolkit::TMemo& FMemo;
  bool FShowingLines = false;
};

}  // namespace Win32Backend
