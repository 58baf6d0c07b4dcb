// The GDI fonts of the toolkit's fonts, made once each and kept until the widget set goes, the
// font that shows a given text in one of them, and the height of a line of text in one of them.
#pragma once

#include "Win32Backend/Win32Api.h"

#include <map>
#include <string>
#include <tuple>

#include "Toolkit/Controls.h"

namespace Win32Backend {

class TWin32Fonts {
 public:
  TWin32Fonts() = default;
  ~TWin32Fonts();
  TWin32Fonts(const TWin32Fonts&) = delete;
  TWin32Fonts& operator=(const TWin32Fonts&) = delete;

  /// The font with the toolkit font's name, height (negative: characters without the space
  /// above them), style and character set; its colour is the control's business.
  HFONT Handle(const Toolkit::TFont& font);
  /// The font that shows `text` in the toolkit font: its own, unless its face has no glyph for
  /// a character of the text; then the first of the TrueType faces of Windows' own dialogs that
  /// has them all, at the same height and style, as Windows links a face to others for the
  /// characters it lacks (a control draws its text in one font, which must not show a bar for
  /// a letter); its own again where none has them.
  HFONT ForText(const Toolkit::TFont& font, const std::wstring& text);
  /// tmHeight of the font on the screen: the height of a line of text.
  std::int32_t LineHeight(const Toolkit::TFont& font);

 private:
  using TKey = std::tuple<std::string, std::int32_t, Toolkit::TFontStyles, std::int32_t>;
  std::map<TKey, HFONT> FFonts;
};

}  // namespace Win32Backend
