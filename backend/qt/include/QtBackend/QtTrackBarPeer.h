// The slider of a TTrackBar: a horizontal QSlider over the control's range, on the control's
// colour. The arrows, Page Up, Page Down, Home and End move it by the toolkit's rule
// (TTrackBar::KeyPosition) rather than QSlider's own; a drag or a click on the groove moves it
// as Qt does. Either way the new position goes to the control through the application's
// handler call, and the program's changes only show. Assistive technology reads it as a slider
// with the control's accessible name and its position in the bar's units (PositionsPerUnit) as
// the value.
#pragma once

#include <QSlider>

#include "QtBackend/QtControlPeer.h"

namespace QtBackend {

class TQtTrackBarPeer : public TQtPeer<Toolkit::TTrackBar, QSlider> {
 public:
  explicit TQtTrackBarPeer(Toolkit::TTrackBar& bar);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  // While the peer shows the control's own range or position, the slider's moves are not the
  // user's.
  bool FShowing = false;
};

}  // namespace QtBackend
