// The picture of a TImage: a widget that paints the image's bitmap at its top left corner, one
// bitmap pixel to one device pixel, and nothing at all while the image holds no bitmap (what
// lies beneath it shows through). Every change of the bitmap asks for a repaint, which the
// next handling of messages carries out.
#pragma once

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtImagePeer : public TQtPeer<Toolkit::TImage, QWidget> {
 public:
  explicit TQtImagePeer(Toolkit::TImage& image);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::NoRole; }
};

}  // namespace QtBackend
