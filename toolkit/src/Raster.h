// The canvas's rasteriser, pure code on pixel spans: which pixels of a row a shape covers,
// and which of those belong to its one-pixel outline. Coordinates are 64-bit so that any box a
// 32-bit caller can pass, however far outside the bitmap, is handled without overflow.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Math/Wide.h"

namespace Toolkit::Raster {

// Ellipses of huge boxes need products of four 32-bit factors: the numbers library's unsigned
// 128-bit integer, the compiler's where it has one (not on 32-bit processors).
using TUInt128 = Math::TWide;

/// The pixels Left..Right of one row, both inclusive; empty when Right < Left.
struct TSpan {
  std::int64_t Left = 0;
  std::int64_t Right = -1;
  bool IsEmpty() const noexcept { return Right < Left; }
  friend bool operator==(const TSpan&, const TSpan&) = default;
};

/// A box with Left <= Right and Top <= Bottom; Left and Top are inside, Right and Bottom are not.
struct TBox {
  std::int64_t Left;
  std::int64_t Top;
  std::int64_t Right;
  std::int64_t Bottom;
  std::int64_t Width() const noexcept { return Right - Left; }
  std::int64_t Height() const noexcept { return Bottom - Top; }
  bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
};

/// Puts the corners of a box in order, as the platform does for swapped coordinates.
constexpr TBox Normalized(std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom) noexcept {
  return TBox{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

inline TSpan Intersect(TSpan a, TSpan b) noexcept {
  return TSpan{std::max(a.Left, b.Left), std::min(a.Right, b.Right)};
}

/// The part of a shape's row that is fill rather than outline. A pixel is outline when one of its
/// four neighbours lies outside the shape; for shapes whose rows are single spans that leaves, as
/// fill, the row shrunk by one pixel on each side and cut to the rows above and below.
inline TSpan Interior(TSpan row, TSpan above, TSpan below) noexcept {
  return Intersect(Intersect(TSpan{row.Left + 1, row.Right - 1}, above), below);
}

/// Whether pixel offsets (dx, dy), doubled about the centre of a w × h box, lie inside the
/// ellipse of the box: dx²·h² + dy²·w² <= w²·h². Every ellipse row below comes from this test
/// alone, in integers, so each shape is exactly symmetric left to right and top to bottom, and a
/// circle also about its diagonals. TWide must hold the products: 64 bits do for boxes up to
/// 46340 pixels a side, 128 bits for any box of 32-bit corners.
template <typename TWide>
constexpr bool InsideEllipse(TWide dx, TWide dy, TWide w, TWide h) noexcept {
  return dx * dx * h * h <= w * w * (h * h - dy * dy);
}

/// The ellipse rows of a box of any size, each worked out on its own, so that only the rows
/// inside the bitmap cost anything.
class TEllipseRows {
 public:
  explicit TEllipseRows(const TBox& box) noexcept
      : FTop(box.Top),
        FBottom(box.Bottom),
        FCentre2X(box.Left + box.Right - 1),
        FCentre2Y(box.Top + box.Bottom - 1),
        FWidth(static_cast<std::uint64_t>(box.Width())),
        FHeight(static_cast<std::uint64_t>(box.Height())) {}

  /// The inside of row y; empty above and below the box and for rows the ellipse misses.
  TSpan Row(std::int64_t y) const noexcept {
    if (y < FTop || y >= FBottom) return TSpan{};
    const std::int64_t halfExtent = HalfExtent(y);
    if (halfExtent < 0) return TSpan{};
    // The half extent has the parity of the centre, so both ends are whole pixels.
    return TSpan{(FCentre2X - halfExtent) / 2, (FCentre2X + halfExtent) / 2};
  }

 private:
  // The largest |dx| of the row inside the ellipse, with the parity that the box's width gives
  // to dx; -1 when there is none. The floating-point square root is only a first guess that the
  // exact test then corrects.
  std::int64_t HalfExtent(std::int64_t y) const noexcept {
    const auto dy = static_cast<std::uint64_t>(std::abs(2 * y - FCentre2Y));
    const TUInt128 w = FWidth;
    const TUInt128 h = FHeight;
    // |dy| < h in every row of the box, so the room left for dx is never negative.
    const TUInt128 room = w * w * (h * h - TUInt128{dy} * dy);
    const double guess = std::sqrt(static_cast<double>(room)) / static_cast<double>(FHeight);
    auto extent = static_cast<std::int64_t>(guess);
    if (((static_cast<std::uint64_t>(extent) ^ (FWidth - 1)) & 1u) != 0) --extent;
    const auto fits = [&](std::int64_t e) {
      return InsideEllipse<TUInt128>(static_cast<std::uint64_t>(e), dy, w, h);
    };
    while (extent >= 0 && !fits(extent)) extent -= 2;
    while (fits(extent + 2)) extent += 2;
    return extent;
  }

  std::int64_t FTop;
  std::int64_t FBottom;
  std::int64_t FCentre2X;
  std::int64_t FCentre2Y;
  std::uint64_t FWidth;
  std::uint64_t FHeight;
};

/// The same rows for a box of at most kMaxSide pixels a side, as the seeds of a picture are:
/// the half extents of the upper half are found in one walk from the middle row outwards, where
/// they only shrink, and the lower half mirrors them. That costs a few integer multiplications
/// per row and no square root.
class TSmallEllipseRows {
 public:
  static constexpr std::int64_t kMaxSide = 512;

  static bool Fits(const TBox& box) noexcept {
    return box.Width() <= kMaxSide && box.Height() <= kMaxSide;
  }

  explicit TSmallEllipseRows(const TBox& box) noexcept
      : FTop(box.Top), FHeight(box.Height()), FCentre2X(box.Left + box.Right - 1) {
    const std::int64_t w = box.Width();
    std::int64_t extent = w - 1;
    for (std::int64_t row = (FHeight - 1) / 2; row >= 0; --row) {
      const std::int64_t dy = FHeight - 1 - 2 * row;
      while (extent >= 0 && !InsideEllipse<std::int64_t>(extent, dy, w, FHeight)) extent -= 2;
      FHalfExtent[static_cast<std::size_t>(row)] = extent;
    }
  }

  TSpan Row(std::int64_t y) const noexcept {
    std::int64_t row = y - FTop;
    if (row < 0 || row >= FHeight) return TSpan{};
    row = std::min(row, FHeight - 1 - row);
    const std::int64_t halfExtent = FHalfExtent[static_cast<std::size_t>(row)];
    if (halfExtent < 0) return TSpan{};
    return TSpan{(FCentre2X - halfExtent) / 2, (FCentre2X + halfExtent) / 2};
  }

 private:
  std::int64_t FTop;
  std::int64_t FHeight;
  std::int64_t FCentre2X;
  // Only the first (FHeight + 1) / 2 entries are set: the rows down to the middle.
  std::array<std::int64_t, kMaxSide / 2> FHalfExtent;
};

/// The rows of a rectangle: every row of the box is the box's full width.
class TRectangleRows {
 public:
  explicit TRectangleRows(const TBox& box) noexcept : FBox(box) {}
  TSpan Row(std::int64_t y) const noexcept {
    if (y < FBox.Top || y >= FBox.Bottom) return TSpan{};
    return TSpan{FBox.Left, FBox.Right - 1};
  }

 private:
  TBox FBox;
};

/// Walks the rows firstRow..lastRow (inclusive) of a shape and hands each to paint as
/// (y, row, interior). Each row's span is worked out once; the rows just outside the range are
/// looked at too, so a clipped shape keeps the outline it has unclipped.
template <typename TRows, typename TPaint>
void ScanRows(const TRows& rows, std::int64_t firstRow, std::int64_t lastRow, TPaint&& paint) {
  if (lastRow < firstRow) return;
  TSpan above = rows.Row(firstRow - 1);
  TSpan current = rows.Row(firstRow);
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const TSpan below = rows.Row(y + 1);
    if (!current.IsEmpty()) paint(y, current, Interior(current, above, below));
    above = current;
    current = below;
  }
}

/// The rows of an ellipse whose box is at most kMaxSide pixels a side, worked out once for the
/// box's size and kept as offsets from its top-left corner, each row already split into outline
/// and fill. An ellipse's rows depend on the size of its box alone, so a canvas can paint every
/// box of that size that lies wholly inside its bitmap from one profile, with no clipping and no
/// per-row arithmetic.
class TEllipseProfile {
 public:
  static constexpr std::int64_t kMaxSide = 32;

  /// A row with pixels: outline on Left..FillLeft - 1 and FillRight + 1..Right, fill on
  /// FillLeft..FillRight. A row that is all outline has its empty fill just past Right, so a
  /// painter needs no test.
  struct TRow {
    std::uint8_t Y;
    std::uint8_t Left;
    std::uint8_t FillLeft;
    std::uint8_t FillRight;
    std::uint8_t Right;
  };

  static bool Fits(std::int64_t width, std::int64_t height) noexcept {
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide;
  }

  bool IsFor(std::int64_t width, std::int64_t height) const noexcept {
    return width == FWidth && height == FHeight;
  }

  /// Works out the rows of a box of this size, with the same rasteriser as any other ellipse;
  /// Fits(width, height) must hold.
  void Build(std::int64_t width, std::int64_t height) noexcept {
    FWidth = width;
    FHeight = height;
    FRowCount = 0;
    const TBox box{0, 0, width, height};
    ScanRows(TSmallEllipseRows(box), 0, height - 1,
             [this](std::int64_t y, TSpan span, TSpan interior) {
               if (interior.IsEmpty()) interior = TSpan{span.Right + 1, span.Right};
               FRows[FRowCount++] = TRow{Offset(y), Offset(span.Left), Offset(interior.Left),
                                         Offset(interior.Right), Offset(span.Right)};
             });
  }

  const TRow* begin() const noexcept { return FRows.data(); }
  const TRow* end() const noexcept { return FRows.data() + FRowCount; }

 private:
  // Every offset lies in 0..kMaxSide, the empty fill of an all-outline row included.
  static std::uint8_t Offset(std::int64_t value) noexcept {
    return static_cast<std::uint8_t>(value);
  }
  static_assert(kMaxSide <= 255, "offsets must fit a byte");

  std::int64_t FWidth = 0;
  std::int64_t FHeight = 0;
  std::size_t FRowCount = 0;
  std::array<TRow, kMaxSide> FRows{};
};

}  // namespace Toolkit::Raster
