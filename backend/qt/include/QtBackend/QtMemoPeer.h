// The text box of a TMemo: editable, wrapping at its own width, without scroll bars, its
// background the memo's colour, Tab moving the focus on. It shows the memo's lines joined by
// line breaks, so it holds exactly that many lines; the user's edits go back into the memo's
// Lines, and showing them again is skipped.
#pragma once

#include <QPlainTextEdit>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtMemoPeer : public TQtPeer<Toolkit::TMemo, QPlainTextEdit> {
 public:
  explicit TQtMemoPeer(Toolkit::TMemo& memo);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
  QPalette::ColorRole BackgroundRole() const noexcept override { return QPalette::Base; }

 private:
  void TextEdited();

  bool FShowingLines = false;
};

}  // namespace QtBackend
