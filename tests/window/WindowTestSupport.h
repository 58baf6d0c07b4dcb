// What the window tests share: the Qt widgets behind the main form's controls, the picture as
// the screen shows it, a hook that acts at a given handling of messages inside a drawing, and
// reference drawings made by a second form of the program's own, which has no window.
#pragma once

#include <QImage>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "QtBackend/QtWidgetSet.h"
#include "Toolkit/Controls.h"

class TForm1;

namespace WindowTest {

QtBackend::TQtWidgetSet& QtWidgetSet();
/// The widget that shows a control (a form's window for a form).
QWidget* WidgetOf(const Toolkit::TControl* control);
QRadioButton* RadioButton(const Toolkit::TRadioGroup* group, int index);

/// A copy of the bitmap's pixels.
QImage ImageOf(const Toolkit::TBitmap& bitmap);
/// What the screen shows where the widget is: its window's backing store, not a new painting.
QImage ScreenImage(const QWidget* widget);

/// Sees every handling of messages from its making to its end, numbered from 1, nested
/// drawings' ones included.
class TMessageHook {
 public:
  explicit TMessageHook(std::function<void(int call)> onCall = {});
  ~TMessageHook();
  TMessageHook(const TMessageHook&) = delete;
  TMessageHook& operator=(const TMessageHook&) = delete;
  int Calls() const noexcept { return FCalls; }

 private:
  std::function<void(int call)> FOnCall;
  int FCalls = 0;
};

/// The picture that one click on DrawBtn of a second, window-less form draws with the given
/// options; `during` runs at each of that drawing's handlings of messages.
QImage ReferenceDrawing(int rotation, int style,
                        const std::function<void(TForm1& form, int call)>& during = {});

}  // namespace WindowTest
