/*
 * Converts text between UTF-8 strings and QString, and colours between TColor and QColor; alpha is
 * dropped on the way back.
 */
#include "QtBackend/QtConvert.h"

namespace QtBackend {

QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
  return text.toUtf8().toStdString();
}

QColor ToQColor(Toolkit::TColor color) {
  const Toolkit::TColor rgb = Toolkit::ColorToRGB(color);
  // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
  return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                static_cast<int>((rgb >> 16) & 0xFFu));
}

Toolkit::TColor FromQColor(const QColor& color) {
  const QRgb rgb = color.rgb();
  return static_cast<Toolkit::TColor>(qRed(rgb)) | static_cast<Toolkit::TColor>(qGreen(rgb)) << 8 |
         static_cast<Toolkit::TColor>(qBlue(rgb)) << 16;
}

}  // namespace QtBackend
