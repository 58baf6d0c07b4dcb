// The common part of every Win32 peer: the control's window, which the peer makes and destroys,
// its place, font and colour, and the link from a window back to its peer, so that the parent
// window can hand a child's notifications (WM_COMMAND, WM_CTLCOLOR*) to the child's peer.
// Positions are the control's own, in pixels of its parent's client area, less the parent's
// scroll position.
#pragma once

#include "Win32Backend/Win32Api.h"

#include <string>

#include "Toolkit/Controls.h"
#include "Toolkit/WidgetSet.h"

namespace Win32Backend {

class TWin32ControlPeer : public Toolkit::TControlPeer {
 public:
  /// Takes the control's window, made by the derived peer; the toolkit then sends the new peer
  /// every change once.
  TWin32ControlPeer(Toolkit::TControl& control, HWND window);
  ~TWin32ControlPeer() override;
  TWin32ControlPeer(const TWin32ControlPeer&) = delete;
  TWin32ControlPeer& operator=(const TWin32ControlPeer&) = delete;

  void Changed(Toolkit::TPeerChange what) override;
  void SetFocus() override;

  HWND Handle() const noexcept { return FWindow; }
  Toolkit::TControl& Control() const noexcept { return FControl; }

  /// A notification that the control's window sent its parent (BN_CLICKED, EN_CHANGE...).
  virtual void Command(HWND /*from*/, WORD /*code*/) {}
  /// A WM_NOTIFY that a window of the peer's own sent its parent, and the answer to it.
  virtual LRESULT Notify(const NMHDR& /*header*/) { return 0; }
  /// The brush a WM_CTLCOLOR* message asks for, its colours set on the device context; nullptr
  /// for the system's default.
  virtual HBRUSH ControlColor(HDC /*context*/) { return nullptr; }
  /// Tells a container that one of its children moved, so that it can size its scroll range.
  virtual void ChildBoundsChanged() {}
  /// Where the children of this control start: less than 0 once it is scrolled.
  virtual POINT ScrollOrigin() const { return {0, 0}; }

  /// The peer of a window this backend made, or nullptr.
  static TWin32ControlPeer* OfWindow(HWND window) noexcept;
  /// The peer of a control, or nullptr while it has none.
  static TWin32ControlPeer* Of(const Toolkit::TControl* control) noexcept;
  /// The window that a new child of the control's parent belongs in.
  static HWND ParentHandle(const Toolkit::TControl& control) noexcept;
  /// A new child window's identifier, unique in the process.
  static int NextControlId() noexcept;

 protected:
  /// Shows one kind of change; the derived peers handle their own and pass the rest on.
  virtual void ApplyChange(Toolkit::TPeerChange what);
  /// Gives the window (the control's own or one of its parts) the font of the control that
  /// shows the text, unless it has that font already; whether that is another face than the
  /// control's own, for letters its face lacks.
  bool ShowFontFor(HWND window, const std::string& text) const;
  /// Has a button that a theme would draw in the theme's font (an option button, a check box,
  /// a group box) drawn without the theme, in the window's font; another window stays as it is.
  static void DrawInItsFont(HWND window);
  /// The brush of a solid colour, kept by the peer until the colour changes.
  HBRUSH SolidBrush(COLORREF color);
  /// The answer to WM_CTLCOLOR* for a window that shows its control's own colour with the
  /// control's text colour on it.
  HBRUSH OwnColors(HDC context);

 private:
  Toolkit::TControl& FControl;
  HWND FWindow;
  HBRUSH FBrush = nullptr;
  COLORREF FBrushColor = 0;
};

/// The Windows colour of a toolkit colour, system colours resolved.
COLORREF ToColorRef(Toolkit::TColor color);

}  // namespace Win32Backend
