// The label: a STATIC that shows the caption as it is (an ampersand included) on the control's
// colour, left aligned, and never takes the focus. Screen readers read its caption, or the
// control's accessible name, as static text.
#pragma once

#include "Win32Backend/Win32ControlPeer.h"

namespace Win32Backend {

class TWin32LabelPeer : public TWin32ControlPeer {
 public:
  explicit TWin32LabelPeer(Toolkit::TLabel& label);
  ~TWin32LabelPeer() override;
  TWin32LabelPeer(const TWin32LabelPeer&) = delete;
  TWin32LabelPeer& operator=(const TWin32LabelPeer&) = delete;
  HBRUSH ControlColor(HDC context) override { return OwnColors(context); }
};

}  // namespace Win32Backend
