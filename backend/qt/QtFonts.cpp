#include "QtFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <array>
#include <cmath>

#include "QtConvert.h"

namespace QtBackend {
namespace {

struct TStandIn {
  const char* Face;
  const char* StandIn;
  /// Width in percent of the stand-in's own.
  int Stretch;
};

// The classic 8-point sans serif face is missing on this kind of desktop. Liberation Sans has
// its line height (13 pixels for characters 11 pixels high) but is about 7 % wider, so it is
// drawn at 93 % of its width: the widest memo line then needs 221 of the memo's 225 pixels and
// every caption keeps a few pixels to spare.
constexpr std::array StandIns{TStandIn{"MS Sans Serif", "Liberation Sans", 93}};

// The character height in pixels for a Height given as the whole cell.
int PixelSizeForCellHeight(const QFont& face, int cellHeight) {
  QFont probe = face;
  probe.setPixelSize(100);
  const QFontMetricsF metrics(probe);
  const qreal cell = metrics.ascent() + metrics.descent();
  return cell > 0 ? std::max(1, static_cast<int>(std::lround(cellHeight * 100 / cell)))
                  : cellHeight;
}

}  // namespace

QFont ToQFont(const Toolkit::TFont& font) {
  QFont result;
  QString family = ToQString(font.Name);
  int stretch = QFont::Unstretched;
  if (!QFontDatabase::hasFamily(family)) {
    for (const TStandIn& standIn : StandIns) {
      if (font.Name == standIn.Face &&
          QFontDatabase::hasFamily(QString::fromLatin1(standIn.StandIn))) {
        family = QString::fromLatin1(standIn.StandIn);
        stretch = standIn.Stretch;
      }
    }
  }
  result.setFamilies({family});
  result.setStretch(stretch);
  // Vertical hinting only keeps the advance widths unrounded, so a text is as wide on every
  // display and at every hinting setting of the desktop.
  result.setHintingPreference(QFont::PreferVerticalHinting);

  const auto has = [&font](Toolkit::TFontStyle style) {
    return (font.Style & static_cast<Toolkit::TFontStyles>(style)) != 0;
  };
  result.setBold(has(Toolkit::TFontStyle::fsBold));
  result.setItalic(has(Toolkit::TFontStyle::fsItalic));
  result.setUnderline(has(Toolkit::TFontStyle::fsUnderline));
  result.setStrikeOut(has(Toolkit::TFontStyle::fsStrikeOut));

  constexpr int defaultCharacterHeight = 11;
  if (font.Height < 0) {
    result.setPixelSize(-font.Height);
  } else if (font.Height > 0) {
    result.setPixelSize(PixelSizeForCellHeight(result, font.Height));
  } else {
    result.setPixelSize(defaultCharacterHeight);
  }
  return result;
}

std::int32_t LineHeight(const Toolkit::TFont& font) {
  const QFontMetricsF metrics(ToQFont(font));
  return static_cast<std::int32_t>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

}  // namespace QtBackend
