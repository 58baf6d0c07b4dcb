// The look of the controls: Qt's Fusion style with the radio buttons' indicator and label
// spacing brought down to the classic desktop's, so that option texts get the room the layout
// gives them, and dialog buttons with words only.
#pragma once

#include <QProxyStyle>

namespace QtBackend {

class TQtStyle : public QProxyStyle {
 public:
  TQtStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace QtBackend
