// The picture of a TImage: a widget that paints the image's bitmap at its top left corner, one
// bitmap pixel to one device pixel, and nothing at all while the image holds no bitmap (what
// lies beneath it shows through). Every change of the bitmap asks for a repaint, which the
// next handling of messages carries out. For assistive technology it is an image with the
// control's name and description, busy while a drawing runs, and at a drawing's end a
// notification inside it tells what it now shows. A click gives it the focus, which a line of
// the highlight colour on the toolkit's FocusCueRect shows; its menu (the right mouse button,
// the Menu key, Shift+F10) holds the image's commands that the backend serves.
#pragma once

#include <QPointer>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtImagePeer : public TQtPeer<Toolkit::TImage, QWidget> {
 public:
  explicit TQtImagePeer(Toolkit::TImage& image);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::NoRole; }

 private:
  QPointer<QWidget> FNotice;
  bool FWasBusy = false;
};

}  // namespace QtBackend
