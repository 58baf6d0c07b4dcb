// When a control tells assistive technology, wherever the focus is, what it shows once the work
// that kept it busy (a drawing) is done. Every end of its busy state with a description to say
// is news, even in the very words of the last one, since each drawing is a drawing finished;
// the notice of the last one is taken back as the control turns busy again. The words a
// control starts with, and any change while it is busy, are no news. A peer keeps one
// TFinishNotice for its control, asks it at every Accessibility change, and only maps the
// answer to its platform's notification.
#pragma once

#include <string>

#include "Toolkit/Controls.h"

namespace Toolkit {

enum class TNoticeAction {
  None,      // nothing to tell
  Withdraw,  // the control is busy again: the last notice no longer holds
  Announce,  // the work is done: tell Text now
};

struct TNotice {
  TNoticeAction Action = TNoticeAction::None;
  std::string Text;  // the control's description, for Announce only
};

class TFinishNotice {
 public:
  /// What to tell for the control's accessibility as it stands now, after the states it was
  /// asked about before.
  TNotice Changed(const TControl& control);

 private:
  bool FWasBusy = false;
};

}  // namespace Toolkit
