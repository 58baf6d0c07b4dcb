// The controls a form is built from: the common TControl (bounds in pixels relative to the
// parent's client area, caption, colour, font, tab order) and the control classes. Every
// setter updates the control's peer when it has one, so a control works alike with a window
// and without one; the user's actions reach a control through the same public operations.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/Colors.h"
#include "Toolkit/Commands.h"
#include "Toolkit/Component.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/WidgetSet.h"

namespace Toolkit {

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

inline constexpr std::int32_t DEFAULT_CHARSET = 1;

struct TFont {
  std::int32_t Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  /// Negative: the character height in pixels, without the space above; positive: the cell
  /// height. Zero means the toolkit's default.
  std::int32_t Height = -11;
  std::string Name = "MS Sans Serif";
  TFontStyles Style = 0;
  friend bool operator==(const TFont&, const TFont&) = default;
};

/// An ordered list of text lines.
class TStrings {
 public:
  std::size_t Count() const noexcept { return FLines.size(); }
  const std::string& operator[](std::size_t index) const { return FLines.at(index); }
  const std::vector<std::string>& Lines() const noexcept { return FLines; }
  void Assign(std::vector<std::string> lines) { FLines = std::move(lines); }
  friend bool operator==(const TStrings&, const TStrings&) = default;

 private:
  std::vector<std::string> FLines;
};

/// The lines as one text, each joined to the next by `lineBreak` ("\n", or "\r\n" for a
/// platform whose edit boxes break lines so), with no break after the last; no lines give "".
std::string JoinLines(const TStrings& lines, std::string_view lineBreak);
/// The lines of a text, split at every `lineBreak`: the inverse of JoinLines, where a text
/// without a break, the empty text included, is one line, and a break at the end makes an
/// empty last line.
TStrings SplitLines(std::string_view text, std::string_view lineBreak);

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TControl* Parent() const noexcept { return FParent; }
  void SetParent(TControl* parent);
  std::size_t ControlCount() const noexcept { return FControls.size(); }
  TControl* Controls(std::size_t index) const { return FControls.at(index); }

  std::int32_t Left() const noexcept { return FLeft; }
  std::int32_t Top() const noexcept { return FTop; }
  std::int32_t Width() const noexcept { return FWidth; }
  std::int32_t Height() const noexcept { return FHeight; }
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  /// The rectangle from (0, 0) to (Width, Height).
  TRect ClientRect() const noexcept { return Rect(0, 0, FWidth, FHeight); }
  /// The room the controls inside take from the client area's top left corner: the farthest
  /// right and bottom edges of the direct children, (0, 0) without any. A window smaller than
  /// this scrolls.
  TPoint ChildExtent() const noexcept;

  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(const std::string& caption);
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor color);
  /// The control's own font when ParentFont is off, else its parent's.
  const TFont& Font() const noexcept;
  void SetFont(const TFont& font);
  /// The colour the control's text is drawn in on the control's own colour: its font's colour,
  /// made readable there by ReadableTextColor. Every backend shows the text in this colour.
  TColor TextColor() const { return ReadableTextColor(Font().Color, FColor); }
  std::int32_t TabOrder() const noexcept { return FTabOrder; }
  void SetTabOrder(std::int32_t order) noexcept { FTabOrder = order; }

  /// What a screen reader calls the control, and what it says of it; an empty name leaves the
  /// platform's own (the caption, or an option group's frame). Both are UTF-8 and added to what
  /// the control shows, never in its place.
  const std::string& AccessibleName() const noexcept { return FAccessibleName; }
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleDescription() const noexcept { return FAccessibleDescription; }
  void SetAccessibleDescription(const std::string& description);
  /// Whether the control is busy, as a picture is while it is drawn: assistive technology is
  /// told, and told again when it is no longer.
  bool Busy() const noexcept { return FBusy; }
  void SetBusy(bool busy);
  /// Whether the control takes part in keyboard focus and the tab order.
  virtual bool CanFocus() const noexcept { return false; }
  /// Whether the control keeps the shortcut keys for itself while it has the focus, as a text
  /// box does its Ctrl keys, so that no command of its form runs from them there.
  virtual bool TakesShortCuts() const noexcept { return false; }
  /// The commands of the control's menu, in the menu's order; none for most controls.
  virtual const std::vector<TCommand>* Commands() const noexcept { return nullptr; }
  /// The toolkit class whose peer a backend makes for this control: each control class names
  /// itself (its ClassName), and a program's own subclass is shown as its toolkit base.
  virtual std::string_view PeerClass() const noexcept = 0;

  /// The backend's peer, or nullptr while the control has no window.
  TControlPeer* Peer() const noexcept { return FPeer.get(); }
  /// Makes the peers of this control and its children, parents first, and sends each new peer
  /// the InitialPeerChanges.
  void CreateHandles(const TWidgetSet& widgetSet);
  /// Gives the control the keyboard focus when it has a peer.
  void SetFocus();

  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;

 protected:
  void NotifyPeer(TPeerChange what);
  /// Tells the peers of every descendant that shows this control's font, however deep, that
  /// their font changed.
  void NotifyInheritedFont();
  /// Frees the peers of the children and then this one's, children first, since a window
  /// takes its child windows with it.
  void DestroyHandles() noexcept;

 private:
  TControl* FParent = nullptr;
  std::vector<TControl*> FControls;
  std::int32_t FLeft = 0;
  std::int32_t FTop = 0;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::string FCaption;
  TColor FColor = clBtnFace;
  TFont FFont;
  bool FParentFont = true;
  std::int32_t FTabOrder = -1;
  std::string FAccessibleName;
  std::string FAccessibleDescription;
  bool FBusy = false;
  std::unique_ptr<TControlPeer> FPeer;
};

/// A picture. Before its first drawing it holds no image; the first use of Canvas() gives it a
/// bitmap as large as the control, and every later use returns that bitmap's canvas. Its menu
/// starts with Copy Picture (Ctrl+C), which puts the picture on the clipboard, and Save Picture
/// As… (Ctrl+S), which saves it as a PNG file; both can run only once there is a picture. A
/// program may add commands of its own after them.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);
  static constexpr std::string_view ClassName = "TImage";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  TCanvas& Canvas();
  /// The picture's bitmap, or nullptr while it holds no image.
  TBitmap* Picture() const noexcept { return FPicture.get(); }

  const std::vector<TCommand>* Commands() const noexcept override { return &FCommands; }
  /// Adds a command at the end of the menu.
  void AddCommand(TCommand command);

 private:
  std::unique_ptr<TBitmap> FPicture;
  std::vector<TCommand> FCommands;
};

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view ClassName = "TButton";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  TNotifyEvent OnClick;
  /// What a click with the mouse, Enter or Space does: runs OnClick. An exception from the
  /// handler leaves Click.
  void Click();
  bool CanFocus() const noexcept override { return true; }
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;
};

/// Editable, wrapping text without scroll bars; the user's edits replace Lines.
class TMemo : public TControl {
 public:
  explicit TMemo(TComponent* owner);
  static constexpr std::string_view ClassName = "TMemo";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  const TStrings& Lines() const noexcept { return FLines; }
  void SetLines(const TStrings& lines);
  bool CanFocus() const noexcept override { return true; }
  /// Ctrl+C and the other editing keys are the memo's own.
  bool TakesShortCuts() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;

 private:
  TStrings FLines;
};

/// A captioned group of option buttons in one column, at most one selected. ItemIndex is the
/// 0-based selected item or -1 for none; a value outside that range is clamped into it. Every
/// change of ItemIndex, the user's or the program's, runs OnClick once; setting the index it
/// has already runs nothing, and neither does the layout's.
class TRadioGroup : public TControl {
 public:
  explicit TRadioGroup(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view ClassName = "TRadioGroup";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  const TStrings& Items() const noexcept { return FItems; }
  void SetItems(const TStrings& items);
  std::int32_t ItemIndex() const noexcept { return FItemIndex; }
  void SetItemIndex(std::int32_t index);
  /// The item that Tab reaches the group at, and the arrows move from: the selected one, or
  /// the first while none is. Every backend makes this item, and only this, a tab stop.
  std::int32_t TabStopIndex() const noexcept { return FItemIndex > 0 ? FItemIndex : 0; }
  TNotifyEvent OnClick;
  bool CanFocus() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;
  void Loaded() override;
  /// Where item `index` of `count` goes in a column that fills `room`: the room is cut into
  /// `count` equal rows, and the item, `itemHeight` high (at most its row's height) and as wide
  /// as the room, sits in the middle of its row. Every backend places its buttons by this.
  static TRect ItemBounds(const TRect& room, std::int32_t index, std::int32_t count,
                          std::int32_t itemHeight) noexcept;

 private:
  TStrings FItems;
  std::int32_t FItemIndex = -1;
};

/// A line of text that the user reads but does not work: the caption, on the label's colour.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view ClassName = "TLabel";
  std::string_view PeerClass() const noexcept override { return ClassName; }
};

/// A captioned box that is either checked or not. Every change of Checked, the user's or the
/// program's, runs OnClick once; setting the state it has already runs nothing, and neither
/// does the state a layout starts it in.
class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view ClassName = "TCheckBox";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  bool Checked() const noexcept { return FChecked; }
  void SetChecked(bool checked);
  TNotifyEvent OnClick;
  bool CanFocus() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;

 private:
  bool FChecked = false;
};

/// A box for one line of text, UTF-8, without line breaks: a break in a text that is set or
/// pasted ends the line there. Every change of Text, the user's or the program's, runs OnChange
/// once; setting the text it has already runs nothing, and neither does a layout's Text.
class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner);
  static constexpr std::string_view ClassName = "TEdit";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  const std::string& Text() const noexcept { return FText; }
  void SetText(const std::string& text);
  TNotifyEvent OnChange;
  bool CanFocus() const noexcept override { return true; }
  /// Ctrl+C and the other editing keys are the edit's own.
  bool TakesShortCuts() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;
  /// The one line a text becomes: everything before its first line break ("\r" or "\n").
  static std::string OneLine(std::string_view text);

 private:
  std::string FText;
};

/// The keys that move a track bar, whatever the platform's own widget would make of them.
enum class TTrackKey { Up, Down, Left, Right, PageUp, PageDown, Home, End };

/// A thumb on a horizontal track, at a whole Position from Min to Max. Every backend moves it by
/// one rule (KeyPosition): Up and Right go LineSize towards Max, Down and Left LineSize towards
/// Min, Page Up and Page Down PageSize the same ways, Home and End to the ends. Every change of
/// Position, the user's or the program's, runs OnChange once; setting the position it has
/// already runs nothing, and neither does a layout's Position. A position beyond the range is
/// held at its end, and so is the position when the range shrinks past it.
class TTrackBar : public TControl {
 public:
  explicit TTrackBar(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view ClassName = "TTrackBar";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  std::int32_t Min() const noexcept { return FMin; }
  std::int32_t Max() const noexcept { return FMax; }
  std::int32_t Position() const noexcept { return FPosition; }
  std::int32_t LineSize() const noexcept { return FLineSize; }
  std::int32_t PageSize() const noexcept { return FPageSize; }
  /// How many positions make one unit of the value the platform shows and reads out: a bar over
  /// hundredths of a degree has 100, and shows degrees. Positions, steps and OnChange stay whole
  /// positions; only what the user sees and hears is in units.
  std::int32_t PositionsPerUnit() const noexcept { return FPositionsPerUnit; }
  /// A Max below Min is taken as Min, and a step or PositionsPerUnit below 1 as 1.
  void SetRange(std::int32_t min, std::int32_t max);
  void SetSteps(std::int32_t lineSize, std::int32_t pageSize);
  void SetPositionsPerUnit(std::int32_t positions);
  void SetPosition(std::int32_t position);
  /// Where the key takes the thumb from where it is, within the range.
  std::int32_t KeyPosition(TTrackKey key) const noexcept;
  /// A number of positions in units, as the platform shows it: positions / PositionsPerUnit
  /// in decimals, with a full stop and no exponent, exact where its decimals end within six
  /// (or as many as the unit needs) and rounded to them otherwise ("137.5" for 13750 at 100,
  /// "0.333333" for 1 at 3); either way it reads back as the same position.
  std::string UnitText(std::int64_t positions) const;
  /// The position nearest to a value in units, held to the range; none for a text that is not
  /// a decimal number (digits, with a minus sign and a full stop where wanted).
  std::optional<std::int32_t> PositionFromUnitText(std::string_view text) const noexcept;
  TNotifyEvent OnChange;
  bool CanFocus() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;

 private:
  std::int32_t Clamped(std::int64_t position) const noexcept;
  std::int32_t FMin = 0;
  std::int32_t FMax = 10;
  std::int32_t FPosition = 0;
  std::int32_t FLineSize = 1;
  std::int32_t FPageSize = 2;
  std::int32_t FPositionsPerUnit = 1;
  // The position the layout asked for, which its range, read later, may yet let through.
  std::optional<std::int32_t> FLayoutPosition;
};

/// The keys that step a number edit; the others edit its text.
enum class TSpinKey { Up, Down, PageUp, PageDown };

/// A box for a whole number, Value, from MinValue to MaxValue, with buttons that step it up and
/// down by Increment. Every backend steps it by one rule (StepValue, with a key's count from
/// KeySteps): Up Increment towards MaxValue, Down towards MinValue, Page Up and Page Down ten
/// times Increment; Home and End stay the text's own. The text the user types is the peer's until the platform commits it (Enter,
/// the focus leaving, the platform's own moments), and then it becomes Value by one rule
/// (CommitText). Every change of Value, the user's or the program's, runs OnChange once;
/// setting the value it has already runs nothing, and neither does a layout's Value. A value
/// beyond the range is held at its end, and so is the value when the range shrinks past it.
class TSpinEdit : public TControl {
 public:
  explicit TSpinEdit(TComponent* owner);
  static constexpr std::string_view ClassName = "TSpinEdit";
  std::string_view PeerClass() const noexcept override { return ClassName; }
  std::int32_t MinValue() const noexcept { return FMinValue; }
  std::int32_t MaxValue() const noexcept { return FMaxValue; }
  std::int32_t Value() const noexcept { return FValue; }
  std::int32_t Increment() const noexcept { return FIncrement; }
  /// A MaxValue below MinValue is taken as MinValue, and an Increment below 1 as 1.
  void SetRange(std::int32_t min, std::int32_t max);
  void SetIncrement(std::int32_t increment);
  void SetValue(std::int32_t value);
  /// How many increments the key steps the value: 1 or 10, below zero downwards.
  static constexpr std::int64_t KeySteps(TSpinKey key) noexcept {
    switch (key) {
      case TSpinKey::Up:
        return 1;
      case TSpinKey::Down:
        return -1;
      case TSpinKey::PageUp:
        return 10;
      case TSpinKey::PageDown:
        return -10;
    }
    return 0;
  }
  /// Where the key takes the value from where it is, within the range.
  std::int32_t KeyValue(TSpinKey key) const noexcept { return StepValue(KeySteps(key)); }
  /// Where `steps` increments take the value (below zero, downwards), within the range: a key
  /// is 1 or 10 of them, a turn of the mouse wheel the platform's count.
  std::int32_t StepValue(std::int64_t steps) const noexcept;
  /// The value a typed text stands for: digits with an optional sign and spaces around them,
  /// held to the range (however many digits); none for any other text.
  std::optional<std::int32_t> ValueFromText(std::string_view text) const noexcept;
  /// What the platform does with the text the user typed when it commits it: the value it
  /// stands for becomes Value; when that changes nothing (a text that is no number, or one for
  /// the value it has), the peer is told to show Value again in place of the text. A number
  /// beyond the range is held at its end, and OnHeld runs then (after OnChange, where the value
  /// moved), so that the form can say so.
  void CommitText(std::string_view text);
  /// Value as the peer shows it: its decimal digits, with a minus sign below zero.
  std::string ValueText() const { return std::to_string(FValue); }
  TNotifyEvent OnChange;
  TNotifyEvent OnHeld;
  bool CanFocus() const noexcept override { return true; }
  /// Ctrl+C and the other editing keys are the edit's own.
  bool TakesShortCuts() const noexcept override { return true; }
  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;
  bool ReadEvent(const std::string& name, TNotifyEvent handler) override;

 private:
  std::int32_t Clamped(std::int64_t value) const noexcept;
  // The number a text stands for, before the range holds it; none for a text that is no number.
  static std::optional<std::int64_t> TypedNumber(std::string_view text) noexcept;
  std::int32_t FMinValue = 0;
  std::int32_t FMaxValue = 100;
  std::int32_t FValue = 0;
  std::int32_t FIncrement = 1;
  // The value the layout asked for, which its range, read later, may yet let through.
  std::optional<std::int32_t> FLayoutValue;
};

}  // namespace Toolkit
