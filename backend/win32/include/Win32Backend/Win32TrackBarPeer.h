// The track bar: a horizontal TRACKBAR_CLASS window over the control's range, on the control's
// colour. The system's trackbar goes towards its least position on Up and Page Up; here the
// arrows, Page Up, Page Down, Home and End move it by the toolkit's rule instead
// (TTrackBar::KeyPosition), as on every backend, and a drag or a click on the channel as the
// system does. Either way the new position goes to the control through the application's
// handler call; the program's changes only show (TBM_SETPOS sends no notification). Screen
// readers read it as a slider, named by the control's accessible name, its value the position in
// the bar's units (degrees for hundredths of a degree).
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32TrackBarPeer : public TWin32ControlPeer {
 public:
  explicit TWin32TrackBarPeer(Toolkit::TTrackBar& bar);
  ~TWin32TrackBarPeer() override;
  TWin32TrackBarPeer(const TWin32TrackBarPeer&) = delete;
  TWin32TrackBarPeer& operator=(const TWin32TrackBarPeer&) = delete;
  /// A WM_HSCROLL notification, its code the scroll request (TB_THUMBTRACK, TB_PAGEDOWN...).
  void Command(HWND from, WORD code) override;
  HBRUSH ControlColor(HDC context) override { return OwnColors(context); }

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  static LRESULT CALLBACK KeyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR peer);
  Toolkit::TTrackBar& FBar;
};

}  // namespace Win32Backend
