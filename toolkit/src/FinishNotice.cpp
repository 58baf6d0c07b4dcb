/*
 * Compares a control's busy state with the one remembered from the last call, so that only a
 * change yields a notice.
 */
#include "Toolkit/FinishNotice.h"

namespace Toolkit {

TNotice TFinishNotice::Changed(const TControl& control) {
  const bool wasBusy = FWasBusy;
  // Updated before any return, so an end of work with an empty description is used up, not
  // announced later.
  FWasBusy = control.Busy();
  if (control.Busy() && !wasBusy) return {TNoticeAction::Withdraw, {}};
  if (!control.Busy() && wasBusy && !control.AccessibleDescription().empty()) {
    return {TNoticeAction::Announce, control.AccessibleDescription()};
  }
  return {};
}

}  // namespace Toolkit
