/*
 * Reaches through the toolkit's controls to the Qt widgets behind them and turns bitmaps and
 * screen contents into images of one format, so that they compare directly. ReferenceDrawing runs
 * the program's own click handler on a second form, under a TMessageHook that counts the handlings
 * of messages. Hooks share one callback slot, so an earlier hook must be finished before a
 * reference drawing starts.
 */
#include "WindowTestSupport.h"

#include <QPixmap>
#include <QScreen>
#include <memory>

#include "Program/U_Vantrelle.h"
#include "QtBackend/QtControlPeer.h"
#include "QtBackend/QtRadioGroupPeer.h"
#include "Toolkit/Forms.h"

namespace WindowTest {

QtBackend::TQtWidgetSet& QtWidgetSet() {
  return dynamic_cast<QtBackend::TQtWidgetSet&>(Toolkit::Application->WidgetSet());
}

QWidget* WidgetOf(const Toolkit::TControl* control) {
  const auto* peer = QtBackend::TQtControlPeer::Of(control);
  return peer != nullptr ? peer->Widget() : nullptr;
}

QRadioButton* RadioButton(const Toolkit::TRadioGroup* group, int index) {
  // The group must have a peer already; one of another backend makes the cast throw.
  const auto& peer = dynamic_cast<const QtBackend::TQtRadioGroupPeer&>(*group->Peer());
  return peer.Buttons().at(static_cast<std::size_t>(index));
}

QImage ImageOf(const Toolkit::TBitmap& bitmap) {
  // This QImage only borrows the bitmap's memory, so copy() is needed for the result to outlast
  // later drawing.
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

TMessageHook::TMessageHook(std::function<void(int call)> onCall) : FOnCall(std::move(onCall)) {
  QtWidgetSet().OnMessagesProcessed = [this] {
    ++FCalls;
    if (FOnCall) FOnCall(FCalls);
  };
}

TMessageHook::~TMessageHook() {
  // The callback holds this hook's address, so it must not stay behind.
  QtWidgetSet().OnMessagesProcessed = nullptr;
}

QImage ReferenceDrawing(int rotation, int style,
                        const std::function<void(TForm1& form, int call)>& during) {
  TForm1* form = nullptr;
  Toolkit::Application->CreateForm(form);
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
