// The look of the controls: Qt's Fusion style with the indicators of radio buttons and check
// boxes, and their label spacing, brought down to the classic desktop's, so that option texts
// get the room the layout gives them, and dialog buttons with words only. Where the toolkit
// scales a form's controls by its measured line height over the layout's, every metric of the
// style (indicators, frames, margins) grows by that factor from its size on a screen of 96 dots
// per inch, so the controls' parts keep their proportions to the text.
#pragma once

#include <QProxyStyle>

namespace QtBackend {

class TQtStyle : public QProxyStyle {
 public:
  TQtStyle();

  /// The factor `lineHeight` / `textHeight` by which the controls are scaled; 1 / 1 keeps the
  /// metrics exactly as they are at 96 dots per inch. Set before the controls are made, since
  /// widgets keep sizes worked out from the metrics.
  void SetScale(int lineHeight, int textHeight) noexcept;

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

  /// The application's style when it is this one, else nullptr.
  static TQtStyle* Current() noexcept;

 private:
  /// The metric as it is on a screen of 96 dots per inch.
  int UnscaledMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const;

  int FLineHeight = 1;
  int FTextHeight = 1;
};

}  // namespace QtBackend
