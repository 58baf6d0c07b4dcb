// The common part of every web peer: the control's element, which the peer makes inside its
// parent's element and takes off the page when it goes, its place, font and colours, and the
// DOM events it listens to. Positions are the control's own, in pixels of the parent's inner
// box. A listened event reaches the handler given here only when the widget set takes it off
// the page's queue, never from inside the browser's listener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Toolkit/Controls.h"
#include "Toolkit/WidgetSet.h"
#include "WebBackend/WebPage.h"

namespace WebBackend {

class TWebControlPeer : public Toolkit::TControlPeer {
 public:
  /// Makes the control's element of the tag in its parent's element.
  TWebControlPeer(Toolkit::TControl& control, const std::string& tag);
  ~TWebControlPeer() override;
  TWebControlPeer(const TWebControlPeer&) = delete;
  TWebControlPeer& operator=(const TWebControlPeer&) = delete;

  void Changed(Toolkit::TPeerChange what) override;
  void SetFocus() override;

  int Element() const noexcept { return FElement; }
  Toolkit::TControl& Control() const noexcept { return FControl; }

  /// The peer of a control, or nullptr while it has none.
  static TWebControlPeer* Of(const Toolkit::TControl* control) noexcept;

 protected:
  /// Shows one kind of change; the derived peers handle their own and pass the rest on. The
  /// base places the element, sets its font, and its ground and readable text colour.
  virtual void ApplyChange(Toolkit::TPeerChange what);
  /// The element that takes the focus.
  virtual int FocusElement() const noexcept { return FElement; }
  /// Runs the handler whenever the widget set takes an event of the type on the element off
  /// the queue; the listening ends with the peer.
  void Listen(int element, Page::TEventType type, std::function<void()> handler);
  /// Puts the control's element at its place in the tab order, which is the document's order
  /// among its siblings.
  void PlaceInTabOrder();
  /// Makes an element inside this peer's, taken off the page with the peer.
  int CreateChild(const std::string& tag, int parent);
  /// Takes a child made with CreateChild off the page before the peer goes.
  void RemoveChild(int element);

 private:
  Toolkit::TControl& FControl;
  int FElement;
  std::vector<int> FListened;
};

/// A toolkit font (its Height already in pixels) in CSS's terms; the classic sans serif face
/// is shown in the Liberation Sans the page carries.
struct TCssFont {
  std::string Style;  // "italic bold " or a part of it
  double PixelSize;
  std::string Family;
  /// The CSS font shorthand.
  std::string Shorthand() const;
};
TCssFont CssFont(const Toolkit::TFont& font);

}  // namespace WebBackend
