// A small ellipse made ready to paint in one pass without a branch: for every row of its box,
// groups of four pixels, each with a mask of the pixels the ellipse leaves alone and the pixel
// words it paints on the others. Painting a row is then a fixed number of loads, masks and
// stores, whatever the lengths of its outline and fill spans, which for seed-sized discs costs
// far less than painting three short spans per row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Raster.h"

namespace Toolkit::Raster {

class TEllipseStamp {
 public:
  static constexpr std::int64_t kMaxSide = TEllipseProfile::kMaxSide;
  static constexpr std::int64_t kLanes = 4;

  static bool Fits(std::int64_t width, std::int64_t height) noexcept {
    return TEllipseProfile::Fits(width, height);
  }

  /// How many pixels of each row Paint reads and writes back: the box's width rounded up to a
  /// whole group of four. The ones past the box are written back unchanged, but they must lie
  /// within the bitmap's pixels.
  static std::int64_t PaddedWidth(std::int64_t width) noexcept {
    return (width + kLanes - 1) / kLanes * kLanes;
  }

  bool IsFor(std::int64_t width, std::int64_t height, std::uint32_t outline,
             std::uint32_t fill) const noexcept {
    return width == FWidth && height == FHeight && outline == FOutline && fill == FFill;
  }

  /// Makes the stamp of a box of this size painted in these pixel words; Fits must hold. The
  /// rows come from the same rasteriser as any other ellipse, so the pixels are the same.
  void Build(std::int64_t width, std::int64_t height, std::uint32_t outline, std::uint32_t fill) {
    if (width != FWidth || height != FHeight) {
      FProfile.Build(width, height);
      FWidth = width;
      FHeight = height;
    }
    FOutline = outline;
    FFill = fill;
    FGroupsPerRow = PaddedWidth(width) / kLanes;
    for (std::int64_t y = 0; y < height; ++y) {
      for (std::int64_t x = 0; x < FGroupsPerRow * kLanes; ++x) {
        Pixel(y, x) = TPixel{~std::uint32_t{0}, 0};
      }
    }
    for (const TEllipseProfile::TRow& row : FProfile) {
      for (std::int64_t x = row.Left; x <= row.Right; ++x) {
        const bool inFill = x >= row.FillLeft && x <= row.FillRight;
        Pixel(row.Y, x) = TPixel{0, inFill ? fill : outline};
      }
    }
  }

  /// Paints the ellipse with its box's top left corner at `corner`, rows `stride` pixels apart.
  void Paint(std::uint32_t* corner, std::ptrdiff_t stride) const noexcept {
    // A row's groups are painted by code made for their number, with no loop of its own.
    static_assert(8 * kLanes >= kMaxSide, "the widest stamp must have a painter");
    switch (FGroupsPerRow) {
      case 1:
        PaintRows<1>(corner, stride);
        break;
      case 2:
        PaintRows<2>(corner, stride);
        break;
      case 3:
        PaintRows<3>(corner, stride);
        break;
      case 4:
        PaintRows<4>(corner, stride);
        break;
      case 5:
        PaintRows<5>(corner, stride);
        break;
      case 6:
        PaintRows<6>(corner, stride);
        break;
      case 7:
        PaintRows<7>(corner, stride);
        break;
      default:
        PaintRows<8>(corner, stride);
        break;
    }
  }

 private:
  struct alignas(16) TGroup {
    std::array<std::uint32_t, kLanes> Keep;
    std::array<std::uint32_t, kLanes> Paint;
  };
  struct TPixel {
    std::uint32_t Keep;
    std::uint32_t Paint;
  };

  // Writes one pixel of a group through a small proxy, so that Build reads like pixel code.
  struct TPixelRef {
    TGroup& Group;
    std::size_t Lane;
    TPixelRef& operator=(const TPixel& pixel) noexcept {
      Group.Keep[Lane] = pixel.Keep;
      Group.Paint[Lane] = pixel.Paint;
      return *this;
    }
  };
  TPixelRef Pixel(std::int64_t y, std::int64_t x) noexcept {
    return TPixelRef{FGroups[static_cast<std::size_t>(y * FGroupsPerRow + x / kLanes)],
                     static_cast<std::size_t>(x % kLanes)};
  }

  template <std::int64_t Groups>
  void PaintRows(std::uint32_t* corner, std::ptrdiff_t stride) const noexcept {
    const TGroup* group = FGroups.data();
    const std::int64_t height = FHeight;
    for (std::int64_t y = 0; y < height; ++y, corner += stride, group += Groups) {
      for (std::int64_t g = 0; g < Groups; ++g) PaintGroup(corner + g * kLanes, group[g]);
    }
  }

  static void PaintGroup(std::uint32_t* pixels, const TGroup& group) noexcept {
#if defined(__SSE2__)
    auto* const target = reinterpret_cast<__m128i*>(pixels);
    const __m128i old = _mm_loadu_si128(target);
    const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(group.Keep.data()));
    const __m128i paint = _mm_load_si128(reinterpret_cast<const __m128i*>(group.Paint.data()));
    _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(old, keep), paint));
#else
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      pixels[lane] = (pixels[lane] & group.Keep[lane]) | group.Paint[lane];
    }
#endif
  }

  static constexpr std::size_t kMaxGroups =
      static_cast<std::size_t>(kMaxSide * ((kMaxSide + kLanes - 1) / kLanes));

  TEllipseProfile FProfile;
  std::int64_t FWidth = 0;
  std::int64_t FHeight = 0;
  std::int64_t FGroupsPerRow = 0;
  std::uint32_t FOutline = 0;
  std::uint32_t FFill = 0;
  std::array<TGroup, kMaxGroups> FGroups{};
};

}  // namespace Toolkit::Raster
