// Small value types shared by the toolkit: the base object, rectangles and the notify event.
// A TRect includes its Left and Top edges and excludes its Right and Bottom edges.
#pragma once

#include <cstdint>
#include <functional>

namespace Toolkit {

/// Root of the toolkit's class tree; events pass the object they come from as a TObject*.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

/// An event with only its sender, such as a click.
using TNotifyEvent = std::function<void(TObject* sender)>;

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::int32_t Width() const noexcept { return Right - Left; }
  std::int32_t Height() const noexcept { return Bottom - Top; }
  bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) noexcept {
  return TRect{left, top, right, bottom};
}

}  // namespace Toolkit
