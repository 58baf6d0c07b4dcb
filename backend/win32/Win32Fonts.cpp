#include "Win32Backend/Win32Fonts.h"

#include "Toolkit/StandInFaces.h"
#include "Win32Backend/Win32Text.h"

namespace Win32Backend {

using Toolkit::TFontStyle;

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

std::int32_t TWin32Fonts::LineHeight(const Toolkit::TFont& font) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, Handle(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The cached font must not stay selected in a context that is being given back.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

}  // namespace Win32Backend
