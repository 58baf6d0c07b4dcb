// Small value types shared by the toolkit: the base object, rectangles, the notify event, and
// the one rounding rule by which the toolkit and its backends scale lengths. A TRect includes
// its Left and Top edges and excludes its Right and Bottom edges.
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

/// a × b / c rounded to the nearest integer, halves away from zero, without overflow in the
/// product; c must not be 0. The form's scaling for the screen uses it, and a backend that
/// scales a length of its own alongside (a style's metric) uses it too, so both agree.
constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) noexcept {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  const std::int64_t quotient = product >= 0 ? (product + half) / c : (product - half) / c;
  return static_cast<std::int32_t>(quotient);
}

}  // namespace Toolkit
