// Conversions between the toolkit's plain values and Qt's: texts (UTF-8 on the toolkit's side)
// and colours (the toolkit's red-lowest words, system colours resolved through the table that
// the widget set fills from the desktop palette).
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "Toolkit/Colors.h"

namespace QtBackend {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

/// The colour a toolkit colour stands for now; a system colour is resolved first.
QColor ToQColor(Toolkit::TColor color);
/// The toolkit's RGB value (lowest byte red) of an opaque Qt colour.
Toolkit::TColor FromQColor(const QColor& color);

}  // namespace QtBackend
