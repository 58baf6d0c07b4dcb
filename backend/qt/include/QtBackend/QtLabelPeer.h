// The label of a TLabel: its caption as plain text on one line, on the label's colour, never
// taking the focus. Assistive technology reads the caption, or the control's accessible name.
#pragma once

#include <QLabel>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtLabelPeer : public TQtPeer<Toolkit::TLabel, QLabel> {
 public:
  explicit TQtLabelPeer(Toolkit::TLabel& label);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;
};

}  // namespace QtBackend
