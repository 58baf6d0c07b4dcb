// The track bar's peer: a range input over the control's range in steps of one position, its
// value, min, max, step and aria-valuetext in the bar's units (TTrackBar::UnitText: degrees
// for a bar over hundredths of a degree), so that every whole position shows as it is. The
// page moves it by the toolkit's keys and steps (its line and page steps in the input's
// data-line-size and data-page-size, in positions, applied by the page's own keydown listener
// in place of the browser's), a drag as the browser does; each input event sends the input's
// value, read back into the nearest position, to the control's Position, and the program's
// changes only show. A screen reader reads it as a slider with the control's accessible name
// and its value in units.
#pragma once

#include "Toolkit/Controls.h"
#include "WebBackend/WebControlPeer.h"

namespace WebBackend {

class TWebTrackBarPeer : public TWebControlPeer {
 public:
  explicit TWebTrackBarPeer(Toolkit::TTrackBar& bar);

 protected:
  void ApplyChange(Toolkit::TPeerChange what) override;

 private:
  Toolkit::TTrackBar& FBar;
};

}  // namespace WebBackend
