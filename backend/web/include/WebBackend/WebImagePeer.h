// The picture's peer: a canvas of the control's size, one canvas pixel to one pixel of the
// bitmap and shown without smoothing, so that it stays crisp at any device pixel ratio. A
// changed picture is painted the next time messages are handled, not at each drawing call.
// Where the page serves the picture's commands, the canvas takes the focus on a click (and
// shows it with a cue on the toolkit's focus rectangle) and has its own menu of them.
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
  /// Whether the page serves any of the picture's commands.
  bool HasMenu() const;
  void OpenMenu();
  /// Runs the command of the open menu's item.
  void RunChosen(int item);

  Toolkit::TImage& FImage;
  std::vector<std::uint8_t> FRgba;
  // A polite live region beside the canvas: each finished drawing's description is put there,
  // so that a screen reader says it wherever the focus is.
  int FAnnouncer;
  Toolkit::TFinishNotice FFinishNotice;
  // The index among the image's commands of each item of the menu last opened.
  std::vector<std::size_t> FMenuCommands;
};

}  // namespace WebBackend
