#include "Win32Backend/Win32Fonts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "Toolkit/StandInFaces.h"
#include "Win32Backend/Win32Text.h"

namespace Win32Backend {

using Toolkit::TFontStyle;

namespace {

// The faces that show what a bitmap face of Western letters lacks (Greek, for one), in the order
// they are tried: Windows has the first and the second; under Wine the first is a face of the
// system's own, and its Tahoma has no Greek.
constexpr const char* LinkedFaces[] = {"Microsoft Sans Serif", "Tahoma", "Arial"};

// Whether the font has a glyph for every character of the text that is drawn (control
// characters are not).
bool HasGlyphs(HFONT font, const std::wstring& text) {
  std::wstring drawn;
  std::copy_if(text.begin(), text.end(), std::back_inserter(drawn),
               [](wchar_t character) { return character >= L' '; });
  if (drawn.empty()) return true;
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  std::vector<WORD> glyphs(drawn.size());
  const DWORD converted = GetGlyphIndicesW(screen, drawn.c_str(), static_cast<int>(drawn.size()),
                                           glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return converted != GDI_ERROR &&
         std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

}  // namespace

TWin32Fonts::~TWin32Fonts() {
  for (const auto& entry : FFonts) DeleteObject(entry.second);
}

HFONT TWin32Fonts::Handle(const Toolkit::TFont& font) {
  const TKey key{font.Name, font.Height, font.Style, font.Charset};
  if (const auto found = FFonts.find(key); found != FFonts.end()) return found->second;
  const auto has = [&font](TFontStyle style) {
    return (font.Style & static_cast<Toolkit::TFontStyles>(style)) != 0;
  };
  const std::wstring face = Widen(font.Name);
  // A face of fixed pitch is asked for as one, so that where the system lacks it (Courier New
  // under Wine) the face mapper takes another of fixed pitch, and a table keeps its columns.
  const DWORD pitch =
      Toolkit::FixedPitchFace(font.Name) ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE;
  HFONT handle =
      CreateFontW(font.Height, 0, 0, 0, has(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL,
                  has(TFontStyle::fsItalic), has(TFontStyle::fsUnderline),
                  has(TFontStyle::fsStrikeOut), static_cast<DWORD>(font.Charset),
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, face.c_str());
  if (handle == nullptr) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  FFonts.emplace(key, handle);
  return handle;
}

HFONT TWin32Fonts::ForText(const Toolkit::TFont& font, const std::wstring& text) {
  HFONT own = Handle(font);
  if (HasGlyphs(own, text)) return own;
  for (const char* face : LinkedFaces) {
    Toolkit::TFont linked = font;
    linked.Name = face;
    if (HFONT handle = Handle(linked); HasGlyphs(handle, text)) return handle;
  }
  return own;
}

std::int32_t TWin32Fonts::LineHeight(const Toolkit::TFont& font) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, Handle(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

}  // namespace Win32Backend
