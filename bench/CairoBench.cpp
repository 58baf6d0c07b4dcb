// The same picture drawn with cairo, the library a C or C++ programmer would reach for: a white
// square with a black one-pixel outline, then the 901 seeds of the draw command as yellow discs
// with black one-pixel outlines, without antialiasing, into an image surface of the picture's
// size. The seeds' boxes are worked out before the timing, so only the drawing is timed.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "SunflowerForm.h"

namespace {

using namespace Bench;

// A disc as cairo takes it: centre and the radius of the outline's middle.
struct TDisc {
  double X;
  double Y;
  double Radius;
};

// The discs of the draw command's seeds. A seed's box holds the pixels Left..Right - 1, so in
// cairo's coordinates the disc spans Left..Right, and a one-pixel outline along its rim runs
// half a pixel inside that. A box of size 0 gives a circle of radius 0, as the draw command
// hands its canvas an empty box for it.
std::vector<TDisc> DiscsOf(const std::vector<Toolkit::TRect>& boxes) {
  std::vector<TDisc> discs;
  for (const Toolkit::TRect& box : boxes) {
    discs.push_back(TDisc{(box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0,
                          std::max(box.Width() / 2.0 - 0.5, 0.0)});
  }
  return discs;
}

struct TCairoFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* context) const { cairo_destroy(context); }
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TCairoFree>;
using TContext = std::unique_ptr<cairo_t, TCairoFree>;
using TPattern = std::unique_ptr<cairo_pattern_t, TCairoFree>;

class TCairoSunflower {
 public:
  TCairoSunflower(std::int32_t width, std::int32_t height, std::vector<TDisc> discs)
      : FWidth(width),
        FHeight(height),
        FDiscs(std::move(discs)),
        FSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
        FContext(cairo_create(FSurface.get())),
        FWhite(cairo_pattern_create_rgb(1.0, 1.0, 1.0)),
        FYellow(cairo_pattern_create_rgb(1.0, 1.0, 0.0)),
        FBlack(cairo_pattern_create_rgb(0.0, 0.0, 0.0)) {
    cairo_set_antialias(FContext.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(FContext.get(), 1.0);
  }

  bool Ready() const { return cairo_status(FContext.get()) == CAIRO_STATUS_SUCCESS; }

  void Draw() {
    cairo_t* const cr = FContext.get();
    cairo_rectangle(cr, 0.5, 0.5, FWidth - 1.0, FHeight - 1.0);
    FillAndOutline(FWhite.get());
    for (const TDisc& disc : FDiscs) {
      cairo_arc(cr, disc.X, disc.Y, disc.Radius, 0.0, 2.0 * std::numbers::pi);
      FillAndOutline(FYellow.get());
    }
    cairo_surface_flush(FSurface.get());
  }

  /// How many pixels differ from the draw command's picture: a measure of how alike the two
  /// drawings are, not a check, since cairo rasterises its own way.
  std::int64_t PixelsDifferingFrom(const Toolkit::TBitmap& picture) const {
    const unsigned char* const data = cairo_image_surface_get_data(FSurface.get());
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(FSurface.get()));
    std::int64_t differing = 0;
    for (std::int32_t y = 0; y < FHeight; ++y) {
      const auto* const row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (std::int32_t x = 0; x < FWidth; ++x) {
        const std::uint32_t rgb = row[static_cast<std::size_t>(x)] & 0xFFFFFFu;
        if (rgb != (picture.Pixel(x, y) & 0xFFFFFFu)) ++differing;
      }
    }
    return differing;
  }

 private:
  void FillAndOutline(cairo_pattern_t* fill) {
    cairo_t* const cr = FContext.get();
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_source(cr, FBlack.get());
    cairo_stroke(cr);
  }

  std::int32_t FWidth;
  std::int32_t FHeight;
  std::vector<TDisc> FDiscs;
  TSurface FSurface;
  TContext FContext;
  TPattern FWhite;
  TPattern FYellow;
  TPattern FBlack;
};

void BM_Cairo(benchmark::State& state) {
  const Toolkit::TBitmap& drawn = DrawSunflower(RotationOf(state), StyleOf(state));
  TCairoSunflower sunflower(drawn.Width(), drawn.Height(),
                            DiscsOf(SeedBoxes(RotationOf(state), StyleOf(state))));
  if (!sunflower.Ready()) {
    state.SkipWithError("cairo could not make the picture's surface");
    return;
  }
  sunflower.Draw();
  const std::int64_t differing = sunflower.PixelsDifferingFrom(drawn);

  for ([[maybe_unused]] auto _ : state) {
    sunflower.Draw();
    benchmark::ClobberMemory();
  }
  state.counters["DiffPixels"] = static_cast<double>(differing);
}

}  // namespace

BENCHMARK(BM_Cairo)->Apply(AllOptionPairs)->Unit(benchmark::kMicrosecond);
