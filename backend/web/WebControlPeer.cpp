#include "WebBackend/WebControlPeer.h"

#include <algorithm>
#include <cstdio>

#include "Toolkit/Colors.h"
#include "Toolkit/StandInFaces.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {
namespace {

// Liberation Sans's ascent and descent together, in units of its em: a cell height (a
// positive Height) over this is the font size that CSS asks for.
constexpr double CellPerEm = (1854.0 + 434.0) / 2048.0;

// A face with a stand-in is shown in it; any other in itself where the visitor has it, and
// otherwise in the face the page carries, or for a face of fixed pitch in the visitor's own
// fixed-pitch face, so that a table keeps its columns.
std::string CssFamily(const std::string& name) {
  if (const Toolkit::TFaceStandIn* standIn = Toolkit::FaceStandIn(name))
    return "\"" + std::string(standIn->StandIn) + "\", sans-serif";
  if (Toolkit::FixedPitchFace(name)) return "\"" + name + "\", \"Liberation Mono\", monospace";
  return "\"" + name + "\", \"Liberation Sans\", sans-serif";
}

int ParentElement(const Toolkit::TControl& control) {
  const TWebControlPeer* parent = TWebControlPeer::Of(control.Parent());
  return parent != nullptr ? parent->Element() : Page::Root;
}

}  // namespace

using Toolkit::TPeerChange;

TCssFont CssFont(const Toolkit::TFont& font) {
  // A negative height is already the font size, so -11 gives 11 px, and 0 counts as -11. A
  // positive one is a cell height: 16 / 1.1172 comes out of Shorthand as 14.322px.
  const std::int32_t height = font.Height == 0 ? -11 : font.Height;
  TCssFont css{{}, height < 0 ? -height : height / CellPerEm, CssFamily(font.Name)};
  if ((font.Style & static_cast<Toolkit::TFontStyles>(Toolkit::TFontStyle::fsItalic)) != 0)
    css.Style += "italic ";
  if ((font.Style & static_cast<Toolkit::TFontStyles>(Toolkit::TFontStyle::fsBold)) != 0)
    css.Style += "bold ";
  return css;
}

std::string TCssFont::Shorthand() const {
  char size[32];
  std::snprintf(size, sizeof size, "%.3fpx ", PixelSize);
  // CSS wants style and weight before the size and the family last; Style and size each bring
  // their own trailing space.
  return Style + size + Family;
}

TWebControlPeer::TWebControlPeer(Toolkit::TControl& control, const std::string& tag)
    : FControl(control), FElement(Page::CreateElement(tag, ParentElement(control))) {
  Page::SetAttribute(FElement, "data-name", control.Name());
  // The form's shortcut keys are this control's own here (the memo's Ctrl+C copies its text).
  if (control.TakesShortCuts()) Page::SetAttribute(FElement, "data-own-shortcuts", "");
}

TWebControlPeer::~TWebControlPeer() {
  for (const int element : FListened) TheWidgetSet().Forget(element);
  Page::RemoveElement(FElement);
}

TWebControlPeer* TWebControlPeer::Of(const Toolkit::TControl* control) noexcept {
  // Gives nullptr for a null control, one without a peer, or a peer of another class.
  return control != nullptr ? dynamic_cast<TWebControlPeer*>(control->Peer()) : nullptr;
}

void TWebControlPeer::Changed(TPeerChange what) {
  ApplyChange(what);
}

void TWebControlPeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Bounds:
      Page::SetBounds(FElement, FControl.Left(), FControl.Top(), FControl.Width(),
                      FControl.Height());
      break;
    case TPeerChange::Font:
      // The font carries the text colour, so the colours are redone too.
      Page::SetStyle(FElement, "font", CssFont(FControl.Font()).Shorthand());
      [[fallthrough]];
    case TPeerChange::Color:
      Page::SetStyle(FElement, "background-color", Toolkit::ColorToHex(FControl.Color()));
      Page::SetStyle(
          FElement, "color",
          Toolkit::ColorToHex(Toolkit::ReadableTextColor(FControl.Font().Color, FControl.Color())));
      break;
    case TPeerChange::Accessibility:
      // Added to what the element says of itself (a button's caption, a group's legend), in
      // the attributes that screen readers read from a page.
      if (!FControl.AccessibleName().empty())
        Page::SetAttribute(FElement, "aria-label", FControl.AccessibleName());
      if (!FControl.AccessibleDescription().empty())
        Page::SetAttribute(FElement, "aria-description", FControl.AccessibleDescription());
      Page::SetAttribute(FElement, "aria-busy", FControl.Busy() ? "true" : "false");
      break;
    default:
      break;
  }
}

void TWebControlPeer::SetFocus() {
  Page::Focus(FocusElement());
}

void TWebControlPeer::Listen(int element, Page::TEventType type, std::function<void()> handler) {
  TheWidgetSet().Route(element, type, std::move(handler));
  if (std::find(FListened.begin(), FListened.end(), element) == FListened.end())
    FListened.push_back(element);
  Page::Listen(element, type);
}

void TWebControlPeer::PlaceInTabOrder() {
  // A tab index above 0 would put the page's own elements (the error box's button) after the
  // form's; the document's order keeps them all in one order.
  Page::SetTabOrder(FElement, FControl.TabOrder());
}

int TWebControlPeer::CreateChild(const std::string& tag, int parent) {
  return Page::CreateElement(tag, parent);
}

void TWebControlPeer::RemoveChild(int element) {
  const auto listened = std::find(FListened.begin(), FListened.end(), element);
  if (listened != FListened.end()) {
    TheWidgetSet().Forget(element);
    // Off the list, so the destructor doesn't forget this element again.
    FListened.erase(listened);
  }
  Page::RemoveElement(element);
}

}  // namespace WebBackend
