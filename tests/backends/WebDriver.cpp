// The behaviour suite's driver for the web backend, in the page of the suite (backend.html) in
// a real browser. What the page shows is read from the peers' elements; a person's keys and
// clicks cannot be made by the page itself (the browser would not trust them), so the driver
// asks the harness outside the browser for them (tests/web/backend_suite.py, through the
// engine's WebDriver or Marionette) and sleeps until the harness says they are done; then it
// handles the messages they made. The requests go through WebDriver.js, the suite's part of
// the page.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BackendDriver.h"
#include "Toolkit/Forms.h"
#include "WebBackend/WebControlPeer.h"
#include "WebBackend/WebPage.h"

// clang-format off
EM_ASYNC_JS(int, VtAsk, (const char* kind, const char* value, int target), {
  return await VantrelleSuite.ask(UTF8ToString(kind), UTF8ToString(value),
                                  target !== 0 ? VantrelleSuite.element(target) : null);
});
EM_ASYNC_JS(void, VtNextFrame, (), {
  await new Promise(function (resolve) { requestAnimationFrame(function () { resolve(); }); });
});
EM_JS(int, VtIsScheme, (const char* scheme), {
  return matchMedia("(prefers-color-scheme: " + UTF8ToString(scheme) + ")").matches ? 1 : 0;
});
EM_JS(int, VtTagIs, (int element, const char* tag), {
  return VantrellePage.element(element).localName === UTF8ToString(tag) ? 1 : 0;
});
EM_JS(void, VtPlace, (int element, int item, int* place), {
  // A control's box inside its parent's inner box; an item's inside its group; a form's
  // block in the page.
  let shown = VantrellePage.element(element);
  let parent = shown.parentElement;
  if (item >= 0) {
    parent = shown;
    shown = shown.querySelectorAll("input[type=radio]")[item].closest("label");
  }
  const box = shown.getBoundingClientRect();
  let left = box.left + scrollX;
  let top = box.top + scrollY;
  if (!shown.classList.contains("form")) {
    const outer = parent.getBoundingClientRect();
    const inset = item >= 0 ? 0 : 1;
    left = box.left - outer.left - inset * parent.clientLeft;
    top = box.top - outer.top - inset * parent.clientTop;
  }
  const values = [left, top, box.width, box.height].map(Math.round);
  for (let i = 0; i < 4; i++) HEAP32[(place >> 2) + i] = values[i];
});
EM_JS(int, VtTextOf, (int element, int item), {
  const shown = VantrellePage.element(element);
  let text;
  if (item >= 0) {
    text = shown.querySelectorAll("input[type=radio]")[item].closest("label").textContent;
  } else if (shown.classList.contains("form")) {
    text = document.title;
  } else if (shown.localName === "textarea" || shown.localName === "input") {
    text = shown.value;
  } else if (shown.localName === "fieldset") {
    text = shown.querySelector("legend").textContent;
  } else {
    text = shown.textContent;
  }
  return VantrelleSuite.keepText(text);
});
EM_JS(int, VtItemCount, (int element), {
  return VantrellePage.element(element).querySelectorAll("input[type=radio]").length;
});
EM_JS(int, VtItemChecked, (int element, int item), {
  return VantrellePage.element(element).querySelectorAll("input[type=radio]")[item].checked;
});
EM_JS(double, VtRangeValue, (int element), {
  const shown = VantrellePage.element(element);
  return shown.type === "range" ? Number(shown.value) : NaN;
});
EM_JS(int, VtInputAttribute, (int element, const char* name), {
  // An input's attribute, or its value for "value".
  const shown = VantrellePage.element(element);
  const which = UTF8ToString(name);
  return VantrelleSuite.keepText(which === "value" ? shown.value : shown.getAttribute(which) || "");
});
EM_JS(void, VtPostClick, (int element), {
  // Made once the program hands the thread to the browser, as a person's click comes while the
  // program waits; a check box's on its input.
  const shown = VantrellePage.element(element);
  const input = shown.localName === "label" ? shown.querySelector("input") : shown;
  setTimeout(function () { input.click(); }, 0);
});
EM_JS(int, VtBoxChecked, (int element), {
  return VantrellePage.element(element).querySelector("input[type=checkbox]").checked ? 1 : 0;
});
EM_JS(int, VtAccessibleText, (int element, int value), {
  // What a screen reader reads of the element that stands for the control (a check box's
  // input): its name from aria-label, else from the label around it, else its own text; its
  // value, an input's; or whether it is checked, as "1" or "0".
  let shown = VantrellePage.element(element);
  const input = shown.localName === "input" ? shown : shown.querySelector("input");
  if (input !== null) shown = input;
  let text;
  if (value === 1) {
    // What an input says of its value in words, where it says more than its number.
    text = input === null || input.type === "checkbox" ? ""
           : input.hasAttribute("aria-valuetext") ? input.getAttribute("aria-valuetext")
           : input.value;
  } else if (value === 2) {
    text = input !== null && input.checked ? "1" : "0";
  } else if (shown.hasAttribute("aria-label")) {
    text = shown.getAttribute("aria-label");
  } else if (input !== null) {
    text = input.labels.length > 0 ? input.labels[0].textContent : "";
  } else {
    text = shown.textContent;
  }
  return VantrelleSuite.keepText(text);
});
EM_JS(int, VtScrolls, (), {
  const page = document.scrollingElement;
  return page.scrollWidth > page.clientWidth || page.scrollHeight > page.clientHeight ? 1 : 0;
});
EM_JS(void, VtVisiblePart, (int element, int* place), {
  // The part of the page that shows, in the coordinates of the form's block.
  const page = document.scrollingElement;
  const form = VantrellePage.element(element).getBoundingClientRect();
  const values = [-form.left, -form.top, page.clientWidth, page.clientHeight].map(Math.round);
  for (let i = 0; i < 4; i++) HEAP32[(place >> 2) + i] = values[i];
});
EM_JS(int, VtIsShown, (int element), {
  const shown = VantrellePage.element(element);
  return shown.isConnected && getComputedStyle(shown).visibility === "visible" ? 1 : 0;
});
EM_JS(int, VtActiveIn, (int element), {
  // Whether the focus is inside the element's block, with no modal box over the page.
  const box = document.getElementById("vantrelle-error");
  return !box.open && VantrellePage.element(element).contains(document.activeElement) ? 1 : 0;
});
EM_JS(int, VtFocusOf, (int element), {
  // -2: the focus is not on the element; -1: on the element itself; else the item focused.
  const shown = VantrellePage.element(element);
  const focused = document.activeElement;
  // A check box's focus is on the input inside its label.
  if (focused === shown || (shown.classList.contains("check") && shown.contains(focused)))
    return -1;
  const items = [...shown.querySelectorAll("input[type=radio]")];
  const item = items.indexOf(focused);
  return item >= 0 ? item : -2;
});
EM_JS(void, VtPutCaretAtStart, (int element), {
  const memo = VantrellePage.element(element);
  memo.focus();
  memo.setSelectionRange(0, 0);
});
EM_JS(int, VtItemElement, (int element, int item), {
  // The item's input, as an element of the page's own, for a request to the harness.
  return VantrelleSuite.keep(
      VantrellePage.element(element).querySelectorAll("input[type=radio]")[item]);
});
EM_JS(void, VtWatchErrorBox, (), { VantrelleSuite.watchErrorBox(); });
EM_JS(int, VtSeenErrorBox, (), {
  const seen = VantrelleSuite.stopWatchingErrorBox();
  return seen === null ? -1 : VantrelleSuite.keepText(seen.join(String.fromCharCode(31)));
});
EM_JS(void, VtCopyText, (char* buffer, int size), {
  stringToUTF8(VantrelleSuite.text, buffer, size);
});
EM_JS(int, VtCanvasPixelCount, (int element), {
  const canvas = VantrellePage.element(element);
  return canvas.width * canvas.height;
});
EM_JS(void, VtCanvasPixels, (int element, unsigned int* pixels), {
  const canvas = VantrellePage.element(element);
  const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  for (let i = 0, j = pixels >> 2; i < bytes.length; i += 4, j++)
    HEAPU32[j] = (bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]) >>> 0;
});
EM_JS(int, VtShotPixelCount, (), { return VantrelleSuite.shot.length / 3; });
EM_JS(void, VtShotPixels, (unsigned int* pixels), {
  const shot = VantrelleSuite.shot;
  for (let i = 0, j = pixels >> 2; i < shot.length; i += 3, j++)
    HEAPU32[j] = (shot[i] << 16 | shot[i + 1] << 8 | shot[i + 2]) >>> 0;
});
EM_JS(int, VtTextColour, (int element, const char* cssColour), {
  let shown = element > 0 ? VantrellePage.element(element) : null;
  if (shown !== null && shown.localName === "fieldset") shown = shown.querySelector("label");
  if (shown === null) {
    shown = document.createElement("span");
    shown.style.color = UTF8ToString(cssColour);
    document.body.appendChild(shown);
  }
  const parts = getComputedStyle(shown).color.match(/[0-9]+/g).map(Number);
  if (element <= 0) shown.remove();
  return parts[0] << 16 | parts[1] << 8 | parts[2];
});
EM_JS(void, VtFinish, (int result), { VantrelleSuite.finish(result); });
// The PNG files the page handed to the clipboard and as a download, as the suite's page keeps
// them (WebDriver.js); each waits for the browser to have read the file.
EM_ASYNC_JS(int, VtSuiteClipboardPng, (), {
  return VantrelleSuite.keepBytes(await VantrelleSuite.clipboardPng());
});
EM_JS(void, VtSuiteClearClipboard, (), { VantrelleSuite.clearClipboard(); });
EM_ASYNC_JS(int, VtSuiteDownloadPng, (), {
  return VantrelleSuite.keepBytes(await VantrelleSuite.downloadPng());
});
EM_JS(int, VtSuiteDownloadName, (), { return VantrelleSuite.keepText(VantrelleSuite.downloadName()); });
EM_JS(void, VtSuiteClearDownloads, (), { VantrelleSuite.clearDownloads(); });
EM_JS(void, VtSuiteCopyBytes, (unsigned char* buffer), { HEAPU8.set(VantrelleSuite.bytes, buffer); });
// clang-format on

namespace BackendTest {
namespace {

int ElementOf(const Toolkit::TControl& control) {
  const WebBackend::TWebControlPeer* peer = WebBackend::TWebControlPeer::Of(&control);
  return peer != nullptr ? peer->Element() : -1;
}

// The text that the page kept, of the length in UTF-8's bytes that it gave.
std::string KeptText(int length) {
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  VtCopyText(buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The bytes that the page kept, as many as it gave.
std::string KeptBytes(int size) {
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  VtSuiteCopyBytes(reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

const char* KeyName(TKey key) {
  switch (key) {
    case TKey::Tab:
      return "Tab";
    case TKey::Up:
      return "Up";
    case TKey::Down:
      return "Down";
    case TKey::Left:
      return "Left";
    case TKey::Right:
      return "Right";
    case TKey::Return:
      return "Return";
    case TKey::Enter:
      return "Enter";
    case TKey::Space:
      return "Space";
    case TKey::PageUp:
      return "PageUp";
    case TKey::PageDown:
      return "PageDown";
    case TKey::Home:
      return "Home";
    case TKey::End:
      return "End";
  }
  return "";
}

// The harness's answer to a request: 1 when it did what was asked, 0 when it cannot.
bool Ask(const char* kind, const std::string& value = {}, int target = 0) {
  return VtAsk(kind, value.c_str(), target) == 1;
}

class TWebDriver : public TBackendDriver {
 public:
  bool UseDarkDesktop() override {
    // The page follows the browser's scheme, which the harness sets where its browser can.
    return Ask("dark") && VtIsScheme("dark") == 1;
  }
  bool PlacesWindowsByBounds() override { return false; }
  bool HasCloseButton() override { return false; }
  bool TabStaysInTheWindow() override { return false; }

  bool WaitActive(const Toolkit::TForm& form) override {
    const int element = ElementOf(form);
    if (element < 0) return false;
    for (int round = 0; round < 500 && VtActiveIn(element) == 0; ++round) Settle();
    return VtActiveIn(element) == 1;
  }
  void Settle() override {
    // A changed picture waits for the frame that shows the one before it; once that frame has
    // come, the messages are handled again, which paints it.
    Toolkit::Application->ProcessMessages();
    if (WebBackend::Page::AwaitingFrame()) {
      VtNextFrame();
      Toolkit::Application->ProcessMessages();
    }
  }

  bool HasWidget(const Toolkit::TControl& control) override {
    const int element = ElementOf(control);
    if (element < 0) return false;
    const std::string_view kind = control.PeerClass();
    const char* tag = kind == Toolkit::TForm::ClassName         ? "div"
                      : kind == Toolkit::TImage::ClassName      ? "canvas"
                      : kind == Toolkit::TButton::ClassName     ? "button"
                      : kind == Toolkit::TMemo::ClassName       ? "textarea"
                      : kind == Toolkit::TRadioGroup::ClassName ? "fieldset"
                      : kind == Toolkit::TLabel::ClassName      ? "span"
                      : kind == Toolkit::TCheckBox::ClassName   ? "label"
                      : kind == Toolkit::TEdit::ClassName       ? "input"
                      : kind == Toolkit::TTrackBar::ClassName   ? "input"
                      : kind == Toolkit::TSpinEdit::ClassName   ? "input"
                                                                : "";
    if (VtTagIs(element, tag) != 1) return false;
    // The inputs by their kind.
    const char* type = kind == Toolkit::TEdit::ClassName       ? "text"
                       : kind == Toolkit::TTrackBar::ClassName ? "range"
                       : kind == Toolkit::TSpinEdit::ClassName ? "number"
                                                               : nullptr;
    return type == nullptr || KeptText(VtInputAttribute(element, "type")) == type;
  }

  TPlace PlaceOf(const Toolkit::TControl& control) override { return Place(control, -1); }
  TPlace ItemPlace(const Toolkit::TRadioGroup& group, int item) override {
    return Place(group, item);
  }
  std::string TextOf(const Toolkit::TControl& control) override {
    return KeptText(VtTextOf(ElementOf(control), -1));
  }
  int ItemCount(const Toolkit::TRadioGroup& group) override {
    return VtItemCount(ElementOf(group));
  }
  std::string ItemText(const Toolkit::TRadioGroup& group, int item) override {
    return KeptText(VtTextOf(ElementOf(group), item));
  }
  bool ItemChecked(const Toolkit::TRadioGroup& group, int item) override {
    return VtItemChecked(ElementOf(group), item) != 0;
  }
  int PositionOf(const Toolkit::TTrackBar& bar) override {
    // The input's value is in the bar's units.
    return static_cast<int>(std::lround(VtRangeValue(ElementOf(bar)) * bar.PositionsPerUnit()));
  }
  std::optional<TShownRange> ShownRange(const Toolkit::TControl& control) override {
    const int element = ElementOf(control);
    const auto attribute = [element](const char* name) {
      return KeptText(VtInputAttribute(element, name));
    };
    return TShownRange{attribute("min"), attribute("max"), attribute("step"), attribute("value")};
  }
  bool IsChecked(const Toolkit::TCheckBox& box) override {
    return VtBoxChecked(ElementOf(box)) == 1;
  }
  TAccessible AccessibleOf(const Toolkit::TControl& control) override {
    const int element = ElementOf(control);
    return {KeptText(VtAccessibleText(element, 0)), KeptText(VtAccessibleText(element, 1)),
            KeptText(VtAccessibleText(element, 2)) == "1"};
  }
  bool Scrolls(const Toolkit::TForm& /*form*/) override { return VtScrolls() == 1; }
  TPlace VisiblePart(const Toolkit::TForm& form) override {
    int place[4] = {};
    VtVisiblePart(ElementOf(form), place);
    return {place[0], place[1], place[2], place[3]};
  }
  bool IsShown(const Toolkit::TForm& form) override { return VtIsShown(ElementOf(form)) == 1; }

  TFocus Focus() override {
    for (std::size_t i = 0; i < Toolkit::Application->ComponentCount(); ++i) {
      const auto* form = dynamic_cast<const Toolkit::TForm*>(Toolkit::Application->Components(i));
      if (form == nullptr || ElementOf(*form) < 0) continue;
      if (const std::optional<TFocus> found = FocusIn(*form)) return *found;
    }
    return {};
  }

  void Press(TKey key) override {
    Ask("press", KeyName(key));
    Settle();
  }
  void PressShortCut(Toolkit::TShortCut key) override {
    Ask("press", key.Text());
    Settle();
  }
  std::string ClipboardPng() override { return KeptBytes(VtSuiteClipboardPng()); }
  void ClearClipboard() override { VtSuiteClearClipboard(); }
  std::optional<TDownload> LastDownload() override {
    TDownload download;
    download.Png = KeptBytes(VtSuiteDownloadPng());
    download.Name = KeptText(VtSuiteDownloadName());
    return download;
  }
  void ClearDownloads() override { VtSuiteClearDownloads(); }
  void Type(std::string_view text) override {
    Ask("type", std::string(text));
    Settle();
  }
  void PutCaretAtStart(const Toolkit::TMemo& memo) override { VtPutCaretAtStart(ElementOf(memo)); }
  void Click(const Toolkit::TControl& control) override {
    Ask("click", {}, ElementOf(control));
    Settle();
  }
  void ClickItem(const Toolkit::TRadioGroup& group, int item) override {
    Ask("click", {}, VtItemElement(ElementOf(group), item));
    Settle();
  }
  void PostClick(const Toolkit::TControl& control) override { VtPostClick(ElementOf(control)); }
  void RequestClose(const Toolkit::TForm& /*form*/) override {}
  // The form's block keeps the form's size; the browser's window around it is the visitor's,
  // whose resizing the page's own tests cover.
  bool ResizeClient(const Toolkit::TForm& /*form*/, int /*width*/, int /*height*/) override {
    return false;
  }

  std::optional<TErrorBox> AnswerErrorBox(const std::function<void()>& action) override {
    // As the box opens, the page notes what it shows and asks the harness to press Return on
    // it, as a person answers it; the program sleeps in the box meanwhile.
    VtWatchErrorBox();
    action();
    const std::string seen = KeptText(VtSeenErrorBox());
    if (seen.empty()) return std::nullopt;
    return ParseErrorBox(seen);
  }

  std::vector<std::uint32_t> ShownPixels(const Toolkit::TControl& control) override {
    const int element = ElementOf(control);
    std::vector<std::uint32_t> pixels;
    if (VtTagIs(element, "canvas") == 1) {
      // A canvas is shown one of its pixels to a pixel of the page.
      pixels.resize(static_cast<std::size_t>(VtCanvasPixelCount(element)));
      if (!pixels.empty()) VtCanvasPixels(element, pixels.data());
      return pixels;
    }
    // Anything else as the harness's screenshot of it, inside its frame.
    if (!Ask("screenshot", {}, element)) return pixels;
    pixels.resize(static_cast<std::size_t>(VtShotPixelCount()));
    if (!pixels.empty()) VtShotPixels(pixels.data());
    return pixels;
  }
  std::uint32_t TextColour(const Toolkit::TControl& control) override {
    return static_cast<std::uint32_t>(VtTextColour(ElementOf(control), ""));
  }
  std::uint32_t DesktopTextColour() override {
    return static_cast<std::uint32_t>(VtTextColour(0, "CanvasText"));
  }

 private:
  static TPlace Place(const Toolkit::TControl& control, int item) {
    int place[4] = {};
    VtPlace(ElementOf(control), item, place);
    return {place[0], place[1], place[2], place[3]};
  }

  static std::optional<TFocus> FocusIn(const Toolkit::TControl& parent) {
    for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
      const Toolkit::TControl* control = parent.Controls(i);
      const int element = ElementOf(*control);
      if (element < 0) continue;
      const int focus = VtFocusOf(element);
      if (focus >= -1) {
        const bool group = dynamic_cast<const Toolkit::TRadioGroup*>(control) != nullptr;
        return TFocus{control, group ? focus : -1};
      }
      if (const std::optional<TFocus> inner = FocusIn(*control)) return inner;
    }
    return std::nullopt;
  }

  // The page's note of the box: its caption, its message, whether it shows the stop icon and
  // whether OK is its only button ("1" or "0"), apart by the unit separator.
  static TErrorBox ParseErrorBox(const std::string& seen) {
    TErrorBox box;
    std::size_t start = 0;
    std::string fields[4];
    for (std::string& field : fields) {
      const std::size_t end = seen.find('\x1f', start);
      field = seen.substr(start, end == std::string::npos ? std::string::npos : end - start);
      start = end == std::string::npos ? seen.size() : end + 1;
    }
    box.Title = fields[0];
    box.Text = fields[1];
    box.StopIcon = fields[2] == "1";
    box.OkButtonOnly = fields[3] == "1";
    return box;
  }
};

}  // namespace

TBackendDriver& Driver() {
  static TWebDriver driver;
  return driver;
}

}  // namespace BackendTest

// The suite runs once the page has loaded, with the arguments the address gives, and tells
// the page how it ended, since the page's program does not exit.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  VtFinish(result);
  return result;
}
