#include "Toolkit/ScrollInView.h"

namespace Toolkit {
namespace {

// One axis: the visible span [start, start + size) and the control's [first, last).
std::int32_t ShowSpan(std::int32_t start, std::int32_t size, std::int32_t first,
                      std::int32_t last) noexcept {
  const std::int32_t end = start + size;
  if (last - first <= size) {
    if (first < start) return first;
    if (last > end) return last - size;
    return start;
  }
  // Longer than the visible part: a view inside the control shows as much as fits.
  return (start >= first && end <= last) ? start : first;
}

}  // namespace

TPoint ScrollInView(const TRect& visible, const TRect& control) noexcept {
  return {ShowSpan(visible.Left, visible.Width(), control.Left, control.Right),
          ShowSpan(visible.Top, visible.Height(), control.Top, control.Bottom)};
}

}  // namespace Toolkit
