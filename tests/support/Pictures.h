// The picture three ways, for tests that compare them: the bitmap's own pixels, what the screen
// shows where a widget is, and a reference drawing made by a second form of the program's own,
// which has no window.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "Toolkit/Graphics.h"

class TForm1;

namespace WindowTest {

/// A copy of the bitmap's pixels.
QImage ImageOf(const Toolkit::TBitmap& bitmap);
/// What the screen shows where the widget is: its window's backing store, not a new painting.
QImage ScreenImage(const QWidget* widget);

/// The picture that one click on DrawBtn of a second, window-less form draws with the given
/// options; `during` runs at each of that drawing's handlings of messages.
QImage ReferenceDrawing(int rotation, int style,
                        const std::function<void(TForm1& form, int call)>& during = {});

}  // namespace WindowTest
