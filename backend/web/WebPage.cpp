/*
 * Carries calls from the C++ program to the page's script and brings the results back. The
 * wrappers in the Page namespace turn strings, vectors and flags into the pointers and integers
 * that the EM_JS functions take, whose JavaScript bodies read them out of the program's memory.
 * Elements are known here only by the integer handles the script gives out. Events are pulled:
 * Listen registers a kind, and TakeEvent fetches one queued event at a time. The EM_ASYNC_JS
 * functions suspend the program until their promise settles, which is when the browser can run;
 * the others return at once.
 */
#include "WebBackend/WebPage.h"

#include <emscripten.h>

#include <vector>

// Each function hands its work to the page's own script (VantrellePage, in page/Page.js),
// which keeps the elements, the queue and the status; strings cross as UTF-8.

// clang-format off
EM_JS(int, VtCreateElement, (const char* tag, int parent), {
  return VantrellePage.create(UTF8ToString(tag), parent);
});
EM_JS(void, VtRemoveElement, (int element), { VantrellePage.remove(element); });
// The unit is needed, since CSS ignores a bare nonzero number as a length.
EM_JS(void, VtSetBounds, (int element, int left, int top, int width, int height), {
  const style = VantrellePage.element(element).style;
  style.left = left + "px";
  style.top = top + "px";
  style.width = width + "px";
  style.height = height + "px";
});
// setProperty takes the hyphenated CSS names and also custom properties such as
// --memo-letter-spacing, which a plain assignment to a member of style would not set.
EM_JS(void, VtSetStyle, (int element, const char* property, const char* value), {
  VantrellePage.element(element).style.setProperty(UTF8ToString(property), UTF8ToString(value));
});
EM_JS(void, VtSetAttribute, (int element, const char* name, const char* value), {
  VantrellePage.element(element).setAttribute(UTF8ToString(name), UTF8ToString(value));
});
// textContent puts the text in literally, so a "<" in a caption is shown and not parsed. It also
// replaces all children of the element, so text belongs in an element that has no child elements
// to keep.
EM_JS(void, VtSetText, (int element, const char* text), {
  VantrellePage.element(element).textContent = UTF8ToString(text);
});
// The length is in UTF-8 bytes without the terminating zero, so "é" counts as 2.
EM_JS(int, VtValueLength, (int element), {
  return lengthBytesUTF8(VantrellePage.element(element).value);
});
EM_JS(void, VtCopyValue, (int element, char* buffer, int size), {
  stringToUTF8(VantrellePage.element(element).value, buffer, size);
});
EM_JS(void, VtSetValue, (int element, const char* value), {
  const field = VantrellePage.element(element);
  field.value = UTF8ToString(value);
  // Setting the value puts the caret at its end, where focusing the field would scroll to it.
  // A field without a caret (a range input) has no selection to set.
  if (field.selectionStart !== null) field.setSelectionRange(0, 0);
  field.scrollTop = 0;
});
EM_JS(void, VtSetChecked, (int element, int checked), {
  VantrellePage.element(element).checked = checked !== 0;
});
EM_JS(int, VtChecked, (int element), { return VantrellePage.element(element).checked ? 1 : 0; });
EM_JS(void, VtSetTitle, (const char* title), { VantrellePage.setTitle(UTF8ToString(title)); });
EM_JS(void, VtSetTabOrder, (int element, int order), { VantrellePage.setTabOrder(element, order); });
EM_JS(void, VtFocus, (int element), { VantrellePage.focus(element); });
EM_JS(void, VtListen, (int element, const char* type, int kind), {
  VantrellePage.listen(element, UTF8ToString(type), kind);
});
// The pointers are byte addresses while HEAP32 is indexed in four-byte integers, hence the shift
// by 2. An empty queue gives -1, which no event kind may use, and leaves both targets unwritten.
EM_JS(int, VtTakeEvent, (int* element, int* detail), {
  const event = VantrellePage.take();
  if (event === undefined) return -1;
  HEAP32[element >> 2] = event.element;
  HEAP32[detail >> 2] = event.detail || 0;
  return event.kind;
});
EM_JS(void, VtSetFocusCue, (int canvas, int left, int top, int right, int bottom), {
  VantrellePage.setFocusCue(canvas, [left, top, right, bottom]);
});
EM_JS(void, VtOpenMenu, (int canvas, const char* items), {
  VantrellePage.openMenu(canvas, UTF8ToString(items));
});
EM_JS(int, VtCanCopyPictures, (), { return VantrellePage.canCopyPictures() ? 1 : 0; });
// slice copies the bytes out of the program's memory, so the script can go on using them after the
// call has returned and the caller's vector is gone.
EM_JS(void, VtCopyPng, (const unsigned char* png, int size), {
  VantrellePage.copyPng(HEAPU8.slice(png, png + size));
});
EM_JS(void, VtDownloadPng, (const unsigned char* png, int size, const char* name), {
  VantrellePage.downloadPng(HEAPU8.slice(png, png + size), UTF8ToString(name));
});
// This is a view of the program's memory, not a copy: four bytes a pixel, so 10 by 5 pixels span
// 200 bytes. The pixels have to be used within the call, because the caller fills the same buffer
// again for its next picture.
EM_JS(void, VtPutImage, (int canvas, const unsigned char* rgba, int width, int height), {
  VantrellePage.putImage(canvas, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                         width, height);
});
EM_JS(int, VtQueryLength, (), { return lengthBytesUTF8(VantrellePage.addressQuery()); });
EM_JS(void, VtCopyQuery, (char* buffer, int size), {
  stringToUTF8(VantrellePage.addressQuery(), buffer, size);
});
EM_JS(void, VtReplaceQuery, (const char* query), {
  VantrellePage.replaceQuery(UTF8ToString(query));
});
EM_JS(int, VtAwaitingFrame, (), { return VantrellePage.awaitingFrame() ? 1 : 0; });
// While one of these awaits, the C++ stack stands still and the browser can paint and queue
// events. Handlers do not run by themselves in that time; the caller has to take the events
// afterwards.
EM_ASYNC_JS(void, VtYield, (), { await VantrellePage.yieldToBrowser(); });
EM_ASYNC_JS(void, VtWaitForEvent, (), { await VantrellePage.waitForEvent(); });
EM_ASYNC_JS(void, VtWaitForEventFor, (int milliseconds), {
  await VantrellePage.waitForEventFor(milliseconds);
});
EM_ASYNC_JS(void, VtWaitForFonts, (), { await VantrellePage.waitForFonts(); });
EM_ASYNC_JS(void, VtShowErrorBox, (const char* caption, const char* text), {
  await VantrellePage.showErrorBox(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(int, VtLineHeight, (const char* style, double size, const char* family), {
  return VantrellePage.lineHeight(UTF8ToString(style), size, UTF8ToString(family));
});
EM_JS(double, VtTextWidth, (const char* font, const char* stretch, const char* text), {
  return VantrellePage.textWidth(UTF8ToString(font), UTF8ToString(stretch), UTF8ToString(text));
});
EM_JS(int, VtSchemeColor, (const char* color), {
  return VantrellePage.schemeColor(UTF8ToString(color));
});
EM_JS(void, VtSetStatus, (int idle, int depth, int deepest, int handlings), {
  VantrellePage.setStatus(idle !== 0, depth, deepest, handlings);
});
// clang-format on

namespace WebBackend::Page {

int CreateElement(const std::string& tag, int parent) {
  return VtCreateElement(tag.c_str(), parent);
}

void RemoveElement(int element) {
  VtRemoveElement(element);
}

void SetBounds(int element, std::int32_t left, std::int32_t top, std::int32_t width,
               std::int32_t height) {
  VtSetBounds(element, left, top, width, height);
}

void SetStyle(int element, const std::string& property, const std::string& value) {
  VtSetStyle(element, property.c_str(), value.c_str());
}

// This sets the attribute and not the live property. What a field holds or whether a box is ticked
// departs from its attribute once the user changes it, which is why SetValue and SetChecked set
// properties instead.
void SetAttribute(int element, const std::string& name, const std::string& value) {
  VtSetAttribute(element, name.c_str(), value.c_str());
}

void SetText(int element, const std::string& text) {
  VtSetText(element, text.c_str());
}

// Asks for the length first and then copies into a buffer with one byte more for the terminator:
// "é1" is 3 bytes and needs 4. Nothing suspends between the two calls, so the value cannot change
// in between.
std::string Value(int element) {
  const int length = VtValueLength(element);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  VtCopyValue(element, buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// A value set by script fires no input or change event, so a peer can write here without its own
// listener answering.
void SetValue(int element, const std::string& value) {
  VtSetValue(element, value.c_str());
}

void SetChecked(int element, bool checked) {
  VtSetChecked(element, checked ? 1 : 0);
}

bool Checked(int element) {
  return VtChecked(element) == 1;
}

void SetTitle(const std::string& title) {
  VtSetTitle(title.c_str());
}

// Works in the same two steps as Value, length and then copy.
std::string AddressQuery() {
  const int length = VtQueryLength();
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  VtCopyQuery(buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void ReplaceAddressQuery(const std::string& query) {
  VtReplaceQuery(query.c_str());
}

void SetTabOrder(int element, std::int32_t order) {
  VtSetTabOrder(element, order);
}

void Focus(int element) {
  VtFocus(element);
}

void Listen(int element, TEventType type) {
  // The DOM's name of each kind of event, in the order of TEventType; the queue gives the kind
  // back as it was listened for.
  // The page's own kinds have names of the page's own.
  static constexpr const char* Names[] = {"click",
                                          "change",
                                          "input",
                                          "vantrelle-menu",
                                          "vantrelle-command",
                                          "vantrelle-shortcut",
                                          "vantrelle-refused",
                                          "vantrelle-step"};
  // The kind indexes Names unchecked, so a new TEventType value needs its name at the same place
  // in the list.
  VtListen(element, Names[static_cast<int>(type)], static_cast<int>(type));
}

// Returns false and leaves the event as it was when the queue is empty, so a caller can loop until
// then to drain it.
bool TakeEvent(TEvent& event) {
  int element = 0;
  int detail = 0;
  const int type = VtTakeEvent(&element, &detail);
  if (type < 0) return false;
  event.Element = element;
  event.Type = static_cast<TEventType>(type);
  event.Detail = detail;
  return true;
}

// Unpacks three fields from one integer: the low 8 bits, the next 8, and the upper 16. For
// example, 0x00030253 gives 'S', 2 and 3. The shifts are done on an unsigned value so that a set
// top bit does not spread into the last field.
TShortCutDetail DecodeShortCut(int detail) noexcept {
  const auto bits = static_cast<unsigned>(detail);
  return {static_cast<char>(bits & 0xFFu), static_cast<std::uint8_t>(bits >> 8 & 0xFFu),
          static_cast<int>(bits >> 16)};
}

void SetFocusCue(int canvas, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom) {
  VtSetFocusCue(canvas, left, top, right, bottom);
}

void OpenMenu(int canvas, const std::vector<TMenuItem>& items) {
  // One item a line, its caption, shortcut and state apart by tabs; a caption has neither.
  std::string text;
  // An enabled "Copy" with "Ctrl+C" becomes "Copy\tCtrl+C\t1\n". An empty shortcut still leaves
  // its two tabs, so the state stays the third field.
  for (const TMenuItem& item : items)
    text += item.Caption + "\t" + item.ShortCut + "\t" + (item.Enabled ? "1" : "0") + "\n";
  VtOpenMenu(canvas, text.c_str());
}

bool CanCopyPictures() {
  return VtCanCopyPictures() != 0;
}

void CopyPng(const std::vector<std::uint8_t>& png) {
  VtCopyPng(png.data(), static_cast<int>(png.size()));
}

void DownloadPng(const std::vector<std::uint8_t>& png, const std::string& fileName) {
  VtDownloadPng(png.data(), static_cast<int>(png.size()), fileName.c_str());
}

void PutImage(int canvas, const std::uint8_t* rgba, std::int32_t width, std::int32_t height) {
  VtPutImage(canvas, rgba, width, height);
}

// While this is true, ProcessMessages leaves changed pictures in its list, and a later call paints
// them.
bool AwaitingFrame() {
  return VtAwaitingFrame() != 0;
}

void Yield() {
  VtYield();
}

// Hands over no event itself; the caller fetches what has arrived with TakeEvent.
void WaitForEvent() {
  VtWaitForEvent();
}

// The wait can end early with an event, so WaitMessages works out the time left and calls again.
void WaitForEventFor(std::int32_t milliseconds) {
  VtWaitForEventFor(milliseconds);
}

void WaitForFonts() {
  VtWaitForFonts();
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
  VtShowErrorBox(caption.c_str(), text.c_str());
}

std::int32_t LineHeight(const std::string& style, double pixelSize, const std::string& family) {
  return VtLineHeight(style.c_str(), pixelSize, family.c_str());
}

// The stretch travels apart from the font because the CSS font shorthand takes no percentage for
// it. The width keeps its fraction, which the memo's letter spacing depends on.
double TextWidth(const std::string& font, const std::string& stretch, const std::string& text) {
  return VtTextWidth(font.c_str(), stretch.c_str(), text.c_str());
}

// The colour crosses as a signed integer; the cast restores its 32 bits even where the top one is
// set.
std::uint32_t SchemeColor(const std::string& cssColor) {
  return static_cast<std::uint32_t>(VtSchemeColor(cssColor.c_str()));
}

void SetStatus(bool idle, int depth, int deepest, int handlings) {
  VtSetStatus(idle ? 1 : 0, depth, deepest, handlings);
}

}  // namespace WebBackend::Page
