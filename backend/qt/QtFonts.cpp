#include "QtBackend/QtFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <map>
#include <string>

#include "QtBackend/QtConvert.h"
#include "QtBackend/QtStandIn.h"
#include "Toolkit/StandInFaces.h"

namespace QtBackend {
namespace {

// The character height in pixels for a Height given as the whole cell.
int PixelSizeForCellHeight(const QFont& face, int cellHeight) {
  QFont probe = face;
  probe.setPixelSize(100);
  const QFontMetricsF metrics(probe);
  const qreal cell = metrics.ascent() + metrics.descent();
  return cell > 0 ? std::max(1, static_cast<int>(std::lround(cellHeight * 100 / cell)))
                  : cellHeight;
}

struct TResolvedFace {
  QString Family;
  int Stretch;
};

// Whether the desktop has a face of this family. The database's list is asked, not
// QFontDatabase::hasFamily, which first runs the desktop's whole substitution of a missing
// name: at start-up that is the most costly step of all.
bool Installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

TResolvedFace ResolveFace(const std::string& name) {
  QString family = ToQString(name);
  if (Installed(family)) return {family, QFont::Unstretched};
  if (const Toolkit::TFaceStandIn* standIn = Toolkit::FaceStandIn(name)) {
    const QString standInFamily =
        QString::fromUtf8(standIn->StandIn.data(), static_cast<qsizetype>(standIn->StandIn.size()));
    if (Installed(standInFamily)) return {standInFamily, standIn->WidthPercent};
    // Where even the usual stand-in is missing, another installed face that measures the same
    // will do; with none, the desktop's own substitute and the toolkit's scaling take over.
    if (const auto measured = MeasuredStandIn(*standIn)) {
      return {measured->Family, measured->Stretch};
    }
  }
  return {family, QFont::Unstretched};
}

// Every control asks for the window's font, and each look-up of a missing face costs the
// font database a search, so each face name is resolved once.
const TResolvedFace& CachedFace(const std::string& name) {
  static std::map<std::string, TResolvedFace> faces;
  auto found = faces.find(name);
  if (found == faces.end()) found = faces.emplace(name, ResolveFace(name)).first;
  return found->second;
}

}  // namespace

QFont ToQFont(const Toolkit::TFont& font) {
  QFont result;
  const TResolvedFace& face = CachedFace(font.Name);
  result.setFamilies({face.Family});
  result.setStretch(face.Stretch);
  // Where the desktop lacks a face of fixed pitch, the one it takes instead is of fixed pitch.
  if (Toolkit::FixedPitchFace(font.Name)) {
    result.setStyleHint(QFont::TypeWriter);
    result.setFixedPitch(true);
  }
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
