#include "QtBackend/QtStyle.h"

#include <QApplication>
#include <QStyleFactory>

#include "Toolkit/Types.h"

namespace QtBackend {
namespace {

// While one lives, Qt's styles size their metrics for a screen of 96 dots per inch, whatever
// the screen's: Fusion grows most of them (not all) with the dots per inch by itself.
class TMetricsAt96Dpi {
 public:
  TMetricsAt96Dpi() : FWas(QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
  }
  ~TMetricsAt96Dpi() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, FWas); }
  TMetricsAt96Dpi(const TMetricsAt96Dpi&) = delete;
  TMetricsAt96Dpi& operator=(const TMetricsAt96Dpi&) = delete;

 private:
  bool FWas;
};

}  // namespace

TQtStyle::TQtStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TQtStyle::SetScale(int lineHeight, int textHeight) noexcept {
  if (lineHeight <= 0 || textHeight <= 0) return;
  FLineHeight = lineHeight;
  FTextHeight = textHeight;
}

TQtStyle* TQtStyle::Current() noexcept {
  // The style is ours without a meta-object of its own, so the language asks, not Qt.
  return dynamic_cast<TQtStyle*>(QApplication::style());
}

int TQtStyle::UnscaledMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return 13;
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
      return 4;
    default:
      break;
  }
  if (FLineHeight == FTextHeight) return QProxyStyle::pixelMetric(metric, option, widget);
  const TMetricsAt96Dpi at96;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int TQtStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
  const int unscaled = UnscaledMetric(metric, option, widget);
  if (FLineHeight == FTextHeight) return unscaled;
  // Rounded as the toolkit rounds the controls' bounds, so that a part stays in step with them.
  return Toolkit::MulDiv(unscaled, FLineHeight, FTextHeight);
}

int TQtStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace QtBackend
