// The picture's peer: a canvas of the control's size, one canvas pixel to one pixel of the
// bitmap and shown without smoothing, so that it stays crisp at any device pixel ratio. A
// changed picture is painted the next time messages are handled, not at each drawing call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Toolkit/Controls.h"
#include "Toolkit/FinishNotice.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebImagePeer : public TWebControlPeer {
 public:
  explicit TWebImagePeer(Toolkit::TImage& image);
  ~TWebImagePeer() override;
  TWebImagePeer(const TWebImagePeer&) = delete;
  TWebImagePeer& operator=(const TWebImagePeer&) = delete;

  /// Copies the bitmap to the canvas (or clears it when there is none).
  void Paint();

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TImage& FImage;
  std::vector<std::uint8_t> FRgba;
  // A polite live region beside the canvas: each finished drawing's description is put there,
  // so that a screen reader says it wherever the focus is.
  int FAnnouncer;
  Toolkit::TFinishNotice FFinishNotice;
};

}  // namespace WebBackend
