#include "QtBackend/QtImagePeer.h"

#include "QtBackend/QtAccessible.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace QtBackend {
namespace {

class TPictureWidget : public QWidget {
 public:
  TPictureWidget(const Toolkit::TImage& image, QWidget* parent) : QWidget(parent), FImage(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const Toolkit::TBitmap* bitmap = FImage.Picture();
    if (bitmap == nullptr || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // The bitmap's 0xAARRGGBB rows are what Format_RGB32 reads, so Qt can paint from them
    // without a copy.
    const QImage view(reinterpret_cast<const uchar*>(bitmap->Pixels()), bitmap->Width(),
                      bitmap->Height(), static_cast<qsizetype>(bitmap->Width()) * 4,
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, view);
  }

 private:
  const Toolkit::TImage& FImage;
};

}  // namespace

TQtImagePeer::TQtImagePeer(Toolkit::TImage& image)
    : TQtPeer(image, new TPictureWidget(image, ParentWidget(image))) {
  // A picture for assistive technology, which reads its name and description. A click gives
  // it the focus, so that the keyboard can open its menu, while Tab passes it by as before.
  SetAccessibleRole(*Widget(), QAccessible::Graphic);
  Widget()->setFocusPolicy(Qt::ClickFocus);
}

void TQtImagePeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Picture) {
    Widget()->update();
  } else {
    TQtControlPeer::ApplyChange(what);
  }
}

}  // namespace QtBackend
