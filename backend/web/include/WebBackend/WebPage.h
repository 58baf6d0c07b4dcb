// The page as the web backend's peers see it: elements named by a number, made, placed and
// styled from C++, and the queue of the user's actions on them. The page's JavaScript never
// calls into the program: its listeners put each event on the queue, and the widget set takes
// them off it while it handles messages, so that a click during a drawing starts the nested
// drawing from inside the running one. Yield and WaitForEvent hand the thread to the browser
// and come back later (the program runs under ASYNCIFY); nothing else here waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace WebBackend::Page {

/// The element that holds the form's block; elements made with it as parent go there.
inline constexpr int Root = 0;

/// Makes an element of the tag inside the parent element and returns its number.
int CreateElement(const std::string& tag, int parent);
/// Takes the element off the page; its number is not used again.
void RemoveElement(int element);

/// Places the element at the box, in pixels of its parent's inner box.
void SetBounds(int element, std::int32_t left, std::int32_t top, std::int32_t width,
               std::int32_t height);
/// Sets one CSS property of the element's own style.
void SetStyle(int element, const std::string& property, const std::string& value);
/// Sets an attribute (an empty value for a boolean one such as "checked").
void SetAttribute(int element, const std::string& name, const std::string& value);
void SetText(int element, const std::string& text);
/// The value of a form element: a text area's text, with its line breaks as "\n".
std::string Value(int element);
/// Sets a text field's value as a program's change shows on the desktop: the caret at its
/// start, nothing selected, its first line in sight; a range input only takes the value.
void SetValue(int element, const std::string& value);
void SetChecked(int element, bool checked);
/// Whether a check box (or an option button) is checked.
bool Checked(int element);
/// The page's title and its heading.
void SetTitle(const std::string& title);
/// The query of the page's address, without its '?'; "" for none.
std::string AddressQuery();
/// Puts the query (without '?'; "" for none) in the page's address in place of the one it has,
/// replacing the address in the page's history rather than adding to it.
void ReplaceAddressQuery(const std::string& query);
/// Moves the element among its siblings to its place in the tab order: after every sibling of
/// a lower order and those that have none.
void SetTabOrder(int element, std::int32_t order);
void Focus(int element);

/// The kinds of queued event: the DOM's click, change and input events, and the page's own:
/// a picture's menu asked for (by the mouse's right button, the context-menu key or a long
/// press, on a canvas), a command chosen in that menu (its index as the detail), a shortcut key
/// pressed in a form's block (ShortCutDetail), the clipboard's refusal of a picture (on Root),
/// and a key that steps a number input (its count of steps, below zero downwards, as the
/// detail).
enum class TEventType { Click, Change, Input, Menu, Command, ShortCut, Refused, Step };

/// Puts the element's events of this type on the queue. Command, Refused and Step come from the
/// page itself, for the menu it opened, the picture it copied and the key it kept back, without
/// listening.
void Listen(int element, TEventType type);

struct TEvent {
  int Element = 0;
  TEventType Type = TEventType::Click;
  int Detail = 0;
};

/// A ShortCut event's detail: the key, its modifiers (TShortCutModifier's bits) and the number
/// of the element that had the focus (inside the form's block; 0 for none).
struct TShortCutDetail {
  char Key = 0;
  std::uint8_t Modifiers = 0;
  int Focused = 0;
};
TShortCutDetail DecodeShortCut(int detail) noexcept;
/// Takes the oldest queued event; false when the queue is empty.
bool TakeEvent(TEvent& event);

/// Shows the RGBA bytes (rows top down) on a canvas element of that size.
void PutImage(int canvas, const std::uint8_t* rgba, std::int32_t width, std::int32_t height);

/// Where a canvas draws the cue of its focus (in the platform's highlight colour, over its
/// picture, whenever it has the focus): the rectangle's left, top, right and bottom.
void SetFocusCue(int canvas, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom);

/// One command of a picture's menu.
struct TMenuItem {
  std::string Caption;
  std::string ShortCut;  // as the menu shows it, "" for none
  bool Enabled = true;
};
/// Opens the canvas's menu where it was asked for; choosing an item queues a Command event on
/// the canvas with its index.
void OpenMenu(int canvas, const std::vector<TMenuItem>& items);

/// Whether the browser lets the page put a picture on the clipboard (a secure page with the
/// asynchronous clipboard's write).
bool CanCopyPictures();
/// Hands the PNG file to the clipboard; the browser answers later, and a refusal is queued as a
/// Refused event on Root.
void CopyPng(const std::vector<std::uint8_t>& png);
/// Hands the PNG file over as a download of that name.
void DownloadPng(const std::vector<std::uint8_t>& png, const std::string& fileName);

/// Whether a picture put on a canvas has not been shown in a frame yet: another put before
/// that frame would be drawn over unseen.
bool AwaitingFrame();

/// Lets the browser paint and run its listeners, and comes back at once after that.
void Yield();
/// Sleeps until an event is on the queue (at once when one is already there).
void WaitForEvent();
/// Sleeps until an event is on the queue or `milliseconds` have gone by, whichever is first.
void WaitForEventFor(std::int32_t milliseconds);
/// Waits until the page's own font has been loaded, so that text measures as it will show.
void WaitForFonts();
/// Shows the modal error box and sleeps until OK closes it.
void ShowErrorBox(const std::string& caption, const std::string& text);

/// The height of a line in a CSS font of that style ("bold ", or empty), size and family: its
/// ascent and descent each rounded up, as the desktop measures a font. The browser rounds
/// them to the nearest pixel, which makes a line of 11-pixel Liberation Sans 12 pixels high
/// instead of 13, so they are measured a hundred times larger and scaled down.
std::int32_t LineHeight(const std::string& style, double pixelSize, const std::string& family);
/// The width of the text in one line, as the browser lays it out in a CSS font (the shorthand)
/// at a font-stretch ("93%"), in CSS pixels.
double TextWidth(const std::string& font, const std::string& stretch, const std::string& text);
/// A CSS colour of the page's scheme ("ButtonFace", "CanvasText"...) as a toolkit colour
/// (lowest byte red).
std::uint32_t SchemeColor(const std::string& cssColor);

/// What the widget set tells the page about its message handling, for those who watch the
/// page from outside (the tests): whether it sleeps in the main loop, how deeply handlers are
/// nested, the deepest nesting so far, and the number of message handlings (ProcessMessages).
void SetStatus(bool idle, int depth, int deepest, int handlings);

}  // namespace WebBackend::Page
