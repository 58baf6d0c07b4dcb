// The form's top-level window: a sizeable frame with the system menu and the minimise and
// maximise buttons, its outer size and place the form's own. It acts as the dialog of its
// controls: it answers DM_GETDEFID with the focused button and WM_NEXTDLGCTL with the next
// control in the tab order, hands its children's notifications to their peers, scrolls its
// controls when it is made smaller than they need (and to show the control that takes the
// focus, wherever it is outside the part that shows), and keeps the focus across activations,
// giving it to the first control of the tab order when it first becomes active. A close request
// only asks the form to close, which for the main form marks the application as ending.
#pragma once

#include "Toolkit/Forms.h"
#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32FormPeer : public TWin32ControlPeer {
 public:
  explicit TWin32FormPeer(Toolkit::TForm& form);

  void ChildBoundsChanged() override;
  POINT ScrollOrigin() const override { return {-FScroll.x, -FScroll.y}; }

  /// Puts a control's focus request off until the window is active, when the focus goes to it.
  void FocusWhenActive(HWND control) noexcept { FFocus = control; }
  /// Scrolls the control that holds the window `focus` into view, if it is one of the form's.
  void ScrollToFocus(HWND focus);

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowWindowAsStarted();
  /// Puts the controls' windows in the form's tab order, which Tab follows: the dialog keys
  /// go from window to window in the order of their places among their siblings.
  void SetTabOrder();
  void UpdateScrollBars();
  void ScrollTo(LONG x, LONG y);
  void Scroll(int bar, WORD request);

  Toolkit::TForm& FForm;
  SIZE FExtent{0, 0};
  POINT FScroll{0, 0};
  HWND FFocus = nullptr;
  bool FUpdatingScrollBars = false;
};

}  // namespace Win32Backend
