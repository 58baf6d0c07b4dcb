/*
 * Captures pictures as 32-bit RGB images, so that a bitmap, the screen and a fresh drawing by a
 * second form can be compared.
 */
#include "Pictures.h"

#include <QPixmap>
#include <QScreen>
#include <memory>

#include "MessageHook.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/Forms.h"

namespace WindowTest {

QImage ImageOf(const Toolkit::TBitmap& bitmap) {
  // This QImage only wraps the bitmap's memory, in rows of width times 4 bytes; copy() gives the
  // result pixels of its own.
  return QImage(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32)
      .copy();
}

QImage ScreenImage(const QWidget* widget) {
  const QWidget* window = widget->window();
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage ReferenceDrawing(int rotation, int style,
                        const std::function<void(TForm1& form, int call)>& during) {
  TForm1* form = nullptr;
  Toolkit::Application->CreateForm(form);
  // Declared before the hook, so the hook is removed first and the form is freed last, after its
  // picture has been copied.
  const std::unique_ptr<TForm1> owner(form);
  form->RotateRBox->SetItemIndex(rotation);
  form->StyleBox->SetItemIndex(style);
  const TMessageHook hook([&](int call) {
    if (during) during(*form, call);
  });
  form->DrawBtnClick(nullptr);
  return ImageOf(*form->Image1->Picture());
}

}  // namespace WindowTest
