/*
 * Keeps the state of the controls and passes each change on to the peer that shows it, if there is
 * one. A setter brings its argument into range, stores it, tells the peer, and then runs the
 * program's handler where the value really changed. Layout properties and events go to the most
 * derived class first and on to its base when the name is not its own; values read this way run no
 * handler. Peers are made from the parent down and start by being sent the whole state, so changes
 * made before that need no record.
 */
#include "Toolkit/Controls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Toolkit/Forms.h"
#include "Toolkit/Layout.h"

namespace Toolkit {

// The break goes between lines only, not after the last. An empty list and a list of one empty
// line both give an empty text.
std::string JoinLines(const TStrings& lines, std::string_view lineBreak) {
  std::string text;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += lineBreak;
    text += lines[i];
  }
  return text;
}

// Every break ends a line, so the result has one line more than the text has breaks: with "\n" as
// the break, "a\nb\n" gives "a", "b" and an empty line, and an empty text gives one empty line.
TStrings SplitLines(std::string_view text, std::string_view lineBreak) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    // An empty break would be found at `start` each time and the loop would not advance, so the
    // text is then kept whole as one line.
    const std::size_t end =
        lineBreak.empty() ? std::string_view::npos : text.find(lineBreak, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + lineBreak.size();
  }
  TStrings strings;
  strings.Assign(std::move(lines));
  return strings;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Peers go first, while the tree is still whole. The children are then cut loose rather than
// freed, since freeing belongs to their owner, and a child that outlives this control must not
// reach back into its list.
TControl::~TControl() {
  DestroyHandles();
  for (TControl* child : FControls) child->FParent = nullptr;
  SetParent(nullptr);
}

// Frees the peers of the children before the control's own, the reverse of the order in
// CreateHandles. The controls keep their state, so CreateHandles can make new peers later.
void TControl::DestroyHandles() noexcept {
  for (TControl* child : FControls) child->DestroyHandles();
  FPeer.reset();
}

// Keeps both sides of the link in step: FParent here and the parent's FControls. The control joins
// the end of the new parent's list, and the early return keeps it from being listed twice. No peer
// is told, and the owner is not touched.
void TControl::SetParent(TControl* parent) {
  if (parent == FParent) return;
  if (FParent != nullptr) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  FParent = parent;
  if (FParent != nullptr) FParent->FControls.push_back(this);
}

// A negative size becomes 0, while a negative position is kept. The peer is told even when nothing
// changed.
void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) {
  FLeft = left;
  FTop = top;
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  NotifyPeer(TPeerChange::Bounds);
}

// The extent starts at (0, 0), so children placed wholly to the left or above do not make it
// negative. Children at 10 with width 50 and at 40 with width 30 give an X of 70. Nothing here
// leaves out hidden children.
TPoint TControl::ChildExtent() const noexcept {
  TPoint extent;
  for (const TControl* child : FControls) {
    extent.X = std::max(extent.X, child->Left() + child->Width());
    extent.Y = std::max(extent.Y, child->Top() + child->Height());
  }
  return extent;
}

void TControl::SetCaption(const std::string& caption) {
  FCaption = caption;
  NotifyPeer(TPeerChange::Caption);
}

void TControl::SetColor(TColor color) {
  FColor = color;
  NotifyPeer(TPeerChange::Color);
}

void TControl::SetAccessibleName(const std::string& name) {
  FAccessibleName = name;
  NotifyPeer(TPeerChange::Accessibility);
}

void TControl::SetAccessibleDescription(const std::string& description) {
  FAccessibleDescription = description;
  NotifyPeer(TPeerChange::Accessibility);
}

void TControl::SetBusy(bool busy) {
  FBusy = busy;
  NotifyPeer(TPeerChange::Accessibility);
}

// Climbs through the parents until it meets a control with a font of its own or one without a
// parent, so an inherited font is looked up each time and needs no copy in the children.
const TFont& TControl::Font() const noexcept {
  return FParentFont && FParent != nullptr ? FParent->Font() : FFont;
}

// Setting a font ends inheritance for this control, and the children that inherit from it must be
// told as well, since their Font() now gives a different result.
void TControl::SetFont(const TFont& font) {
  FFont = font;
  FParentFont = false;
  NotifyPeer(TPeerChange::Font);
  NotifyInheritedFont();
}

void TControl::NotifyInheritedFont() {
  for (TControl* child : FControls) {
    // A child with its own font also shields everything below it, so its whole branch is skipped.
    if (!child->FParentFont) continue;
    child->NotifyPeer(TPeerChange::Font);
    child->NotifyInheritedFont();
  }
}

// The control gets its peer before its children do, because CreatePeer needs the parent's peer to
// exist. A control that already has one is not sent its state again, but its children are still
// visited, so calling this again makes peers just for controls added since.
void TControl::CreateHandles(const TWidgetSet& widgetSet) {
  if (!FPeer) {
    FPeer = widgetSet.CreatePeer(*this);
    for (const TPeerChange what : InitialPeerChanges) FPeer->Changed(what);
  }
  for (TControl* child : FControls) child->CreateHandles(widgetSet);
}

void TControl::SetFocus() {
  if (FPeer) FPeer->SetFocus();
}

// Does nothing before CreateHandles or after DestroyHandles. The stored state is enough, because a
// new peer is sent InitialPeerChanges.
void TControl::NotifyPeer(TPeerChange what) {
  if (FPeer) FPeer->Changed(what);
}

// Each side of the bounds is set with the other three as they stand, so the layout may give them
// in any order. The result is false for a name that neither this class nor its base knows.
bool TControl::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Left") {
    SetBounds(LayoutInteger(value), FTop, FWidth, FHeight);
  } else if (name == "Top") {
    SetBounds(FLeft, LayoutInteger(value), FWidth, FHeight);
  } else if (name == "Width") {
    SetBounds(FLeft, FTop, LayoutInteger(value), FHeight);
  } else if (name == "Height") {
    SetBounds(FLeft, FTop, FWidth, LayoutInteger(value));
  } else if (name == "Caption") {
    SetCaption(LayoutString(value));
  } else if (name == "Color") {
    SetColor(LayoutColor(value));
  } else if (name == "TabOrder") {
    SetTabOrder(LayoutInteger(value));
  } else if (name == "AccessibleName") {
    SetAccessibleName(LayoutString(value));
  } else if (name == "AccessibleDescription") {
    SetAccessibleDescription(LayoutString(value));
  } else if (name == "ParentFont") {
    FParentFont = LayoutBoolean(value);
  } else if (name.starts_with("Font.")) {
    // Starts from the font in effect, which may be the parent's, and changes one part of it.
    // SetFont then makes the result the control's own, so the next "Font." property builds on it:
    // after "Font.Height", "Font.Name" keeps that height.
    TFont font = Font();
    const std::string part = name.substr(5);
    if (part == "Charset") {
      font.Charset = LayoutCharset(value);
    } else if (part == "Color") {
      font.Color = LayoutColor(value);
    } else if (part == "Height") {
      font.Height = LayoutInteger(value);
    } else if (part == "Name") {
      font.Name = LayoutString(value);
    } else if (part == "Style") {
      font.Style = LayoutFontStyles(value);
    } else {
      // Leaves before SetFont, so an unknown part neither changes the font nor ends its
      // inheritance.
      return false;
    }
    SetFont(font);
  } else {
    return TComponent::ReadProperty(name, value);
  }
  return true;
}

// Gives every image its copy and save commands, which are enabled once there is a picture. They
// capture `this`, so they must not outlive the image.
TImage::TImage(TComponent* owner) : TControl(owner) {
  const auto drawn = [this] { return FPicture != nullptr; };
  FCommands.push_back(
      TCommand{"Copy Picture", CtrlKey('C'), TCommandService::Clipboard, drawn, [this] {
                 // CallHandler may run the command later than CanRun was asked, so the picture is
                 // checked again.
                 if (FPicture) Application->WidgetSet().CopyPicture(*FPicture);
               }});
  FCommands.push_back(
      TCommand{"Save Picture As\u2026", CtrlKey('S'), TCommandService::SaveFile, drawn, [this] {
                 if (FPicture) {
                   Application->WidgetSet().SavePicture(*FPicture, PictureSaveQuestion());
                 }
               }});
}

// Added commands come after the two built in. RunShortCut stops at the first match, so giving an
// added command Ctrl+C or Ctrl+S does not replace the built-in one.
void TImage::AddCommand(TCommand command) {
  FCommands.push_back(std::move(command));
}

// The bitmap is made on the first call, at the size the control has then, so set the bounds before
// drawing. Later calls return the canvas of the same bitmap.
TCanvas& TImage::Canvas() {
  if (!FPicture) {
    FPicture = std::make_unique<TBitmap>(Width(), Height());
    // From here on, each change the bitmap reports reaches the peer without the drawing code
    // having to ask for it.
    FPicture->OnChange = [this](TObject*) { NotifyPeer(TPeerChange::Picture); };
    NotifyPeer(TPeerChange::Picture);
  }
  return FPicture->Canvas();
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

bool TButton::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnClick") return TControl::ReadEvent(name, std::move(handler));
  OnClick = std::move(handler);
  return true;
}

TMemo::TMemo(TComponent* owner) : TControl(owner) {
  SetColor(clWindow);
}

void TMemo::SetLines(const TStrings& lines) {
  FLines = lines;
  NotifyPeer(TPeerChange::Lines);
}

bool TMemo::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name != "Lines.Strings") return TControl::ReadProperty(name, value);
  TStrings lines;
  lines.Assign(LayoutStrings(value));
  SetLines(lines);
  return true;
}

// The peer gets the items before any new index, so that the index refers to the list it shows. An
// index past the new end is pulled in and counts as a change: with index 2 of three items, a list
// of two selects 1 and runs OnClick, and an empty list gives -1.
void TRadioGroup::SetItems(const TStrings& items) {
  FItems = items;
  NotifyPeer(TPeerChange::Items);
  if (FItemIndex >= static_cast<std::int32_t>(FItems.Count())) SetItemIndex(FItemIndex);
}

// The index is held between -1, which means no selection, and the last item. The peer is told even
// when the index stays the same, but OnClick runs just for a real change.
void TRadioGroup::SetItemIndex(std::int32_t index) {
  const auto last = static_cast<std::int32_t>(FItems.Count()) - 1;
  const std::int32_t before = FItemIndex;
  FItemIndex = std::clamp(index, -1, std::max(last, -1));
  NotifyPeer(TPeerChange::ItemIndex);
  if (FItemIndex != before && OnClick) OnClick(this);
}

bool TRadioGroup::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Items.Strings") {
    TStrings items;
    items.Assign(LayoutStrings(value));
    SetItems(items);
  } else if (name == "ItemIndex") {
    // A layout may name the selected item before the items; Loaded() settles it.
    FItemIndex = LayoutInteger(value);
  } else {
    return TControl::ReadProperty(name, value);
  }
  return true;
}

bool TRadioGroup::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnClick") return TControl::ReadEvent(name, std::move(handler));
  OnClick = std::move(handler);
  return true;
}

void TRadioGroup::Loaded() {
  // Where the layout starts the group: no handler runs, as the form is still being read.
  const TNotifyEvent handler = std::exchange(OnClick, nullptr);
  // Brings the index read from the layout into the range of the items, now that both are known.
  // With OnClick set aside, a correction here changes the selection silently.
  SetItemIndex(FItemIndex);
  OnClick = handler;
}

// Splits the room into `count` rows and centres the item in its row. Count must not be 0.
TRect TRadioGroup::ItemBounds(const TRect& room, std::int32_t index, std::int32_t count,
                              std::int32_t itemHeight) noexcept {
  // Both edges come from the whole height, not from a rounded row height, so rows meet without
  // gaps and the last ends at the room's bottom. A height of 100 with three items gives rows 0 to
  // 33, 33 to 66 and 66 to 100; an item 20 high then lies at 6 to 26 in the first.
  const std::int32_t rowTop = room.Top + room.Height() * index / count;
  const std::int32_t rowBottom = room.Top + room.Height() * (index + 1) / count;
  const std::int32_t height = std::min(itemHeight, rowBottom - rowTop);
  const std::int32_t top = rowTop + (rowBottom - rowTop - height) / 2;
  return Rect(room.Left, top, room.Left + std::max(room.Width(), 0), top + height);
}

// The new state is stored before the peer and the handler hear of it, so a nested call with the
// same state, such as a peer reporting it back, ends at the first check.
void TCheckBox::SetChecked(bool checked) {
  if (checked == FChecked) return;
  FChecked = checked;
  NotifyPeer(TPeerChange::Checked);
  if (OnClick) OnClick(this);
}

bool TCheckBox::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name != "Checked") return TControl::ReadProperty(name, value);
  // The layout's state is where the box starts, not a change: no handler runs for it, since
  // the form it would see is still being read.
  FChecked = LayoutBoolean(value);
  NotifyPeer(TPeerChange::Checked);
  return true;
}

bool TCheckBox::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnClick") return TControl::ReadEvent(name, std::move(handler));
  OnClick = std::move(handler);
  return true;
}

TEdit::TEdit(TComponent* owner) : TControl(owner) {
  SetColor(clWindow);
}

// Cuts at the first carriage return or line feed: "one\r\ntwo" gives "one", and a text that begins
// with a break gives an empty one.
std::string TEdit::OneLine(std::string_view text) {
  return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// The text is cut before it is compared, so OnChange runs only when the line that is kept differs.
void TEdit::SetText(const std::string& text) {
  std::string line = OneLine(text);
  if (line == FText) return;
  FText = std::move(line);
  NotifyPeer(TPeerChange::Text);
  if (OnChange) OnChange(this);
}

bool TEdit::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name != "Text") return TControl::ReadProperty(name, value);
  // As a check box's state: where the edit starts, with no handler run.
  FText = OneLine(LayoutString(value));
  NotifyPeer(TPeerChange::Text);
  return true;
}

bool TEdit::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnChange") return TControl::ReadEvent(name, std::move(handler));
  OnChange = std::move(handler);
  return true;
}

// Takes 64 bits so that callers can pass sums that would overflow a position. std::clamp needs
// FMin <= FMax, which SetRange and ReadProperty ensure by raising the maximum.
std::int32_t TTrackBar::Clamped(std::int64_t position) const noexcept {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, FMin, FMax));
}

// A maximum below the minimum is raised to it. The peer learns the range before the position:
// going from 0..10 at 8 to 0..5 sends Range, then Position 5, and runs OnChange.
void TTrackBar::SetRange(std::int32_t min, std::int32_t max) {
  max = std::max(max, min);
  if (min == FMin && max == FMax) return;
  FMin = min;
  FMax = max;
  NotifyPeer(TPeerChange::Range);
  // The thumb stays on the track, and a move that this makes is a change like any other.
  SetPosition(FPosition);
}

void TTrackBar::SetSteps(std::int32_t lineSize, std::int32_t pageSize) {
  lineSize = std::max(lineSize, 1);
  pageSize = std::max(pageSize, 1);
  if (lineSize == FLineSize && pageSize == FPageSize) return;
  FLineSize = lineSize;
  FPageSize = pageSize;
  NotifyPeer(TPeerChange::Range);
}

// At least 1, because UnitText divides by it.
void TTrackBar::SetPositionsPerUnit(std::int32_t positions) {
  positions = std::max(positions, 1);
  if (positions == FPositionsPerUnit) return;
  FPositionsPerUnit = positions;
  NotifyPeer(TPeerChange::Range);
}

// Long division, one decimal digit at a time. With 100 positions to the unit, 250 gives whole 2
// and remainder 50, then digit 5 and remainder 0, so "2.5"; -1 gives "-0.01".
std::string TTrackBar::UnitText(std::int64_t positions) const {
  // Worked out in whole numbers, so that the text is the same on every platform and in every
  // locale: the quotient's decimals exactly where they end soon (hundredths by 100), else
  // rounded to as many as read back as the same position (at least six).
  const std::int64_t perUnit = FPositionsPerUnit;
  const bool negative = positions < 0;
  // Held inside what the arithmetic below can take; no bar has positions near it.
  constexpr std::int64_t most = std::int64_t{1} << 62;
  // The clamp comes before the sign change, because the least 64-bit number has no positive
  // counterpart.
  const std::int64_t magnitude = std::clamp(positions, -most, most) * (negative ? -1 : 1);
  std::int64_t whole = magnitude / perUnit;
  std::int64_t left = magnitude % perUnit;
  // Six places, and one more for each power of ten up to twice the unit: a unit of 3 gets 6
  // places, a unit of 100 gets 8.
  int places = 6;
  for (std::int64_t reach = 10; reach <= 2 * perUnit; reach *= 10) ++places;
  std::string decimals;
  // The remainder is below the unit, so each quotient is one digit from 0 to 9. For 1 of 8 the
  // remainders 1, 2 and 4 give the digits 1, 2 and 5, and the loop ends early at remainder 0.
  for (int i = 0; i < places && left != 0; ++i) {
    left *= 10;
    decimals += static_cast<char>('0' + left / perUnit);
    left %= perUnit;
  }
  // A remainder is left here only when the places ran out. For 2 of 3 the digits are 666666 with
  // remainder 2; twice that reaches 3, so the last digit becomes 7.
  if (left * 2 >= perUnit) {
    // Rounded half up, carrying through the decimals into the whole number.
    std::size_t at = decimals.size();
    while (at > 0 && decimals[at - 1] == '9') decimals[--at] = '0';
    // Every decimal was a 9 and is now 0, so the carry goes to the whole number.
    if (at == 0) {
      ++whole;
    } else {
      ++decimals[at - 1];
    }
  }
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  std::string text;
  // No sign is written when all the digits are zero, so the text cannot read "-0".
  if (negative && (whole != 0 || !decimals.empty())) text += '-';
  text += std::to_string(whole);
  if (!decimals.empty()) {
    text += '.';
    text += decimals;
  }
  return text;
}

// Reads back what UnitText writes: with 100 positions to the unit, "-1.25" gives -125, which is
// then held in the range. ".5" and "5." are accepted; a lone "-" or ".", a plus sign, spaces and a
// comma give nothing.
std::optional<std::int32_t> TTrackBar::PositionFromUnitText(std::string_view text) const noexcept {
  // A decimal number: an optional minus sign, digits, and a full stop with more digits.
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  // Without a full stop this is the whole text. A second full stop ends up in the fraction, where
  // the digit check refuses it.
  const std::string_view wholeDigits = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((wholeDigits.empty() && fraction.empty()) || !digits(wholeDigits) || !digits(fraction)) {
    return std::nullopt;
  }
  // A whole part this large is past any range whatever the unit, and is held at its end.
  constexpr std::int64_t beyond = std::int64_t{1} << 32;
  std::int64_t whole = 0;
  for (const char c : wholeDigits) whole = std::min(whole * 10 + (c - '0'), beyond);
  // The fraction's part of a position is below PositionsPerUnit, which a double holds to far
  // better than the half a position that the rounding needs.
  double part = 0;
  double scale = 1;
  // Digits past the eighteenth are ignored, being far too small to move the position by half a
  // step.
  for (const char c : fraction.substr(0, 18)) {
    scale /= 10;
    part += (c - '0') * scale;
  }
  // The magnitude is rounded before the sign is applied, so halves go away from zero on both
  // sides: with a unit of 1, "0.5" gives 1 and "-0.5" gives -1. Even with the whole part at its
  // cap and the largest unit, the sum fits in 64 bits.
  const std::int64_t positions =
      whole * FPositionsPerUnit + static_cast<std::int64_t>(std::round(part * FPositionsPerUnit));
  return Clamped(negative ? -positions : positions);
}

// The position is compared after clamping, so pushing against the end of the track tells nobody.
// It is stored before OnChange runs, so the handler reads the new one.
void TTrackBar::SetPosition(std::int32_t position) {
  position = Clamped(position);
  if (position == FPosition) return;
  FPosition = position;
  NotifyPeer(TPeerChange::Position);
  if (OnChange) OnChange(this);
}

// Works out where a key would take the thumb but does not move it; pass the result to SetPosition.
// At 98 with a page of 10 and a maximum of 100, PageUp gives 100.
std::int32_t TTrackBar::KeyPosition(TTrackKey key) const noexcept {
  // Held in 64 bits so that adding a step near the end of the 32-bit range cannot overflow before
  // Clamped sees it.
  const std::int64_t at = FPosition;
  switch (key) {
    case TTrackKey::Up:
    case TTrackKey::Right:
      return Clamped(at + FLineSize);
    case TTrackKey::Down:
    case TTrackKey::Left:
      return Clamped(at - FLineSize);
    case TTrackKey::PageUp:
      return Clamped(at + FPageSize);
    case TTrackKey::PageDown:
      return Clamped(at - FPageSize);
    case TTrackKey::Home:
      return FMin;
    case TTrackKey::End:
      return FMax;
  }
  return FPosition;
}

bool TTrackBar::ReadProperty(const std::string& name, const TLayoutValue& value) {
  // As a check box's state, the layout's values are where the bar starts: no handler runs. A
  // layout may name Min, Max and Position in any order, so only the range keeps the position
  // on the track, once the range is read whole (the layout's Max after a Position above the
  // default Max would otherwise have cut it).
  if (name == "Min" || name == "Max") {
    (name == "Min" ? FMin : FMax) = LayoutInteger(value);
    FMax = std::max(FMax, FMin);
    // Remembers the position as the layout gave it, or the present one if it has given none, so
    // that each range property clamps from that and not from an earlier cut. If Position 50 is
    // read while the maximum is 10, FPosition is 10 for now; a Max of 80 then brings it back to
    // 50.
    FLayoutPosition = FLayoutPosition.value_or(FPosition);
    FPosition = Clamped(*FLayoutPosition);
    NotifyPeer(TPeerChange::Range);
  } else if (name == "Position") {
    FLayoutPosition = LayoutInteger(value);
    FPosition = Clamped(*FLayoutPosition);
  } else if (name == "LineSize") {
    FLineSize = std::max(LayoutInteger(value), 1);
    NotifyPeer(TPeerChange::Range);
  } else if (name == "PageSize") {
    FPageSize = std::max(LayoutInteger(value), 1);
    NotifyPeer(TPeerChange::Range);
  } else if (name == "PositionsPerUnit") {
    FPositionsPerUnit = std::max(LayoutInteger(value), 1);
    NotifyPeer(TPeerChange::Range);
  } else {
    return TControl::ReadProperty(name, value);
  }
  // Reached for every property handled above, since a new range or unit can also change what the
  // peer shows for the position.
  NotifyPeer(TPeerChange::Position);
  return true;
}

bool TTrackBar::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name != "OnChange") return TControl::ReadEvent(name, std::move(handler));
  OnChange = std::move(handler);
  return true;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TControl(owner) {
  SetColor(clWindow);
}

std::int32_t TSpinEdit::Clamped(std::int64_t value) const noexcept {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, FMinValue, FMaxValue));
}

void TSpinEdit::SetRange(std::int32_t min, std::int32_t max) {
  max = std::max(max, min);
  if (min == FMinValue && max == FMaxValue) return;
  FMinValue = min;
  FMaxValue = max;
  NotifyPeer(TPeerChange::Range);
  // The value stays in the range, and a move that this makes is a change like any other.
  SetValue(FValue);
}

// At least 1, so that a positive step count in StepValue cannot lower the value or leave it stuck
// at 0 change.
void TSpinEdit::SetIncrement(std::int32_t increment) {
  increment = std::max(increment, 1);
  if (increment == FIncrement) return;
  FIncrement = increment;
  NotifyPeer(TPeerChange::Range);
}

// Like a track bar's position: clamped, compared, stored, shown, then reported, so a value that
// clamps to the present one runs no handler.
void TSpinEdit::SetValue(std::int32_t value) {
  value = Clamped(value);
  if (value == FValue) return;
  FValue = value;
  NotifyPeer(TPeerChange::Position);
  if (OnChange) OnChange(this);
}

// Gives the value that many increments away, down for negative steps, without setting it. From 5
// with an increment of 10 and a minimum of 0, one step down gives 0.
std::int32_t TSpinEdit::StepValue(std::int64_t steps) const noexcept {
  // Past the type's range is past the control's whatever the steps, and the product of two
  // 32-bit figures and the value stay well inside 64 bits.
  constexpr std::int64_t most = std::int64_t{1} << 32;
  return Clamped(FValue + std::clamp(steps, -most, most) * FIncrement);
}

// Reads a whole number with an optional sign and blanks around it: " -12 " gives -12. It does not
// apply the control's range, so that CommitText can tell a number that was held from one that
// fitted.
std::optional<std::int64_t> TSpinEdit::TypedNumber(std::string_view text) noexcept {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches an empty or blank text as well as a sign with no digits after it.
  if (text.empty()) return std::nullopt;
  // However many digits there are, a number past the type's range is past the control's, and
  // stays past it.
  constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} * 2;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = std::min(magnitude * 10 + (c - '0'), beyond);
  }
  return negative ? -magnitude : magnitude;
}

// Nothing means the text is no number; a number outside the range is still an answer, held at the
// nearer end.
std::optional<std::int32_t> TSpinEdit::ValueFromText(std::string_view text) const noexcept {
  const std::optional<std::int64_t> typed = TypedNumber(text);
  if (!typed) return std::nullopt;
  return Clamped(*typed);
}

// Takes over what the user typed. At 50 in 0..100, "150" sets 100, runs OnChange and then OnHeld;
// typing it again runs OnHeld alone.
void TSpinEdit::CommitText(std::string_view text) {
  const std::optional<std::int32_t> value = ValueFromText(text);
  if (value && *value != FValue) {
    SetValue(*value);
  } else {
    // No new value to set, but the typed text may still differ from it, as "abc" or "007" does, so
    // the peer is told to show the value again.
    NotifyPeer(TPeerChange::Position);
  }
  if (value && OnHeld && *TypedNumber(text) != *value) OnHeld(this);
}

bool TSpinEdit::ReadProperty(const std::string& name, const TLayoutValue& value) {
  // As a track bar's, the layout's values are where the edit starts, in any order: no handler
  // runs, and only the range, once read whole, holds the value.
  if (name == "MinValue" || name == "MaxValue") {
    (name == "MinValue" ? FMinValue : FMaxValue) = LayoutInteger(value);
    FMaxValue = std::max(FMaxValue, FMinValue);
    // Keeps the layout's own value apart from the clamped one, as FLayoutPosition does for a track
    // bar, so a range read later can restore a value that an earlier range had cut.
    FLayoutValue = FLayoutValue.value_or(FValue);
    FValue = Clamped(*FLayoutValue);
    NotifyPeer(TPeerChange::Range);
  } else if (name == "Value") {
    FLayoutValue = LayoutInteger(value);
    FValue = Clamped(*FLayoutValue);
  } else if (name == "Increment") {
    FIncrement = std::max(LayoutInteger(value), 1);
    NotifyPeer(TPeerChange::Range);
  } else {
    return TControl::ReadProperty(name, value);
  }
  NotifyPeer(TPeerChange::Position);
  return true;
}

bool TSpinEdit::ReadEvent(const std::string& name, TNotifyEvent handler) {
  if (name == "OnChange") {
    OnChange = std::move(handler);
  } else if (name == "OnHeld") {
    OnHeld = std::move(handler);
  } else {
    return TControl::ReadEvent(name, std::move(handler));
  }
  return true;
}

}  // namespace Toolkit
