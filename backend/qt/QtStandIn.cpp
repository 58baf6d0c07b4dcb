#include "QtBackend/QtStandIn.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace QtBackend {
namespace {

constexpr int NarrowestStretch = 85;
constexpr int WidestStretch = 110;

QFont Probe(const QString& family, int pixelSize) {
  QFont font;
  font.setFamilies({family});
  font.setPixelSize(pixelSize);
  // As the window's texts are drawn, so that the widths are the ones the window will have.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

bool Considered(const QString& family) {
  return QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isFixedPitch(family) &&
         QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

}  // namespace

std::optional<TStandInFace> MeasuredStandIn(const Toolkit::TFaceStandIn& wanted) {
  std::optional<TStandInFace> best;
  const QString sample =
      QString::fromUtf8(wanted.Sample.data(), static_cast<qsizetype>(wanted.Sample.size()));
  for (const QString& family : QFontDatabase::families()) {
    if (!Considered(family)) continue;
    const QFont font = Probe(family, wanted.PixelSize);
    const QFontMetricsF metrics(font);
    // A family the desktop only maps to another face (an alias, a face it cannot load) would
    // measure that other face.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) continue;
    const int line = static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    if (line != wanted.LineHeight) continue;
    const qreal width = metrics.horizontalAdvance(sample);
    if (width <= 0) continue;
    // Rounded down, so that the stand-in is never wider than the face it stands in for.
    const int stretch = static_cast<int>(std::floor(100 * wanted.SampleWidth / width));
    if (stretch < NarrowestStretch || stretch > WidestStretch) continue;
    if (!best || std::abs(stretch - 100) < std::abs(best->Stretch - 100)) {
      best = TStandInFace{family, stretch};
    }
  }
  return best;
}

}  // namespace QtBackend
