// The memo's peer: an editable text area that wraps its lines and shows no scroll bars, its
// lines joined with "\n". The desktop shows a face it lacks in the toolkit's stand-in for it,
// narrowed as the stand-in says (Toolkit/StandInFaces.h), which the memo's lines were laid out
// for; a text area cannot narrow its face, so the whole area is drawn narrowed instead, from a
// box as much wider, and wraps as the desktop's memo does.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebMemoPeer : public TWebControlPeer {
 public:
  explicit TWebMemoPeer(Toolkit::TMemo& memo);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  void TextEdited();

  Toolkit::TMemo& FMemo;
};

}  // namespace WebBackend
