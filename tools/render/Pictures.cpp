#include "Render/Pictures.h"

#include <algorithm>
#include <span>
#include <vector>

#include "Render/GifAnimation.h"
#include "Render/Growth.h"
#include "Render/PictureWriters.h"
#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralPainter.h"
#include "Toolkit/ShapeRecorder.h"

namespace Render {

namespace {

// Keeps, for the animation, the box of every call drawn since its last frame, a pixel wider each
// way than the shape can paint and clipped to the picture, and passes each call on.
class TTouchedAreas : public Toolkit::TCanvasObserver {
 public:
  TTouchedAreas(const Toolkit::TBitmap& picture, Toolkit::TCanvasObserver* next)
      : FWidth(picture.Width()), FHeight(picture.Height()), FNext(next) {}
  void ShapeDrawn(const Toolkit::TShapeCall& call) override {
    const Toolkit::TRect& box = call.Box;
    const Toolkit::TRect touched{std::max(std::min(box.Left, box.Right) - 1, 0),
                                 std::max(std::min(box.Top, box.Bottom) - 1, 0),
                                 std::min(std::max(box.Left, box.Right) + 2, FWidth),
                                 std::min(std::max(box.Top, box.Bottom) + 2, FHeight)};
    if (!touched.IsEmpty()) FBoxes.push_back(touched);
    if (FNext != nullptr) FNext->ShapeDrawn(call);
  }
  std::span<const Toolkit::TRect> Boxes() const noexcept { return FBoxes; }
  void Clear() noexcept { FBoxes.clear(); }

 private:
  std::int32_t FWidth;
  std::int32_t FHeight;
  Toolkit::TCanvasObserver* FNext;
  std::vector<Toolkit::TRect> FBoxes;
};

// Colours the seeds and draws the outer families' lines on the finished drawing, as the options
// ask, and gives back the drawing's calls as they then stand.
std::vector<Toolkit::TShapeCall> ShowSpirals(Toolkit::TCanvas& canvas,
                                             const Toolkit::TShapeRecorder& drawing,
                                             const Spirals::TDrawingSpirals& spirals,
                                             std::span<const Toolkit::TColor> seedColours,
                                             const TRenderOptions& options) {
  std::vector<Toolkit::TShapeCall> shapes = drawing.Shapes();
  if (options.ColourBy != 0) Spirals::ColourSeeds(canvas, shapes, spirals.Seeds, seedColours);
  if (options.Spirals) {
    Toolkit::TShapeRecorder lines;
    canvas.SetObserver(&lines);
    Spirals::DrawFamilyLines(canvas, spirals.Seeds, spirals.Rings,
                             Spirals::OuterFamilies(spirals.Rings));
    canvas.SetObserver(nullptr);
    shapes.insert(shapes.end(), lines.Shapes().begin(), lines.Shapes().end());
  }
  return shapes;
}

}  // namespace

void DrawPicture(const TRenderOptions& options, const Spirals::TTurn& turn,
                 const Spirals::TDrawingSpirals* spirals) {
  Toolkit::TBitmap picture(options.Size, options.Size);
  Toolkit::TCanvas& canvas = picture.Canvas();
  const std::vector<Toolkit::TColor> seedColours =
      options.ColourBy != 0 ? Spirals::ArmColours(spirals->Seeds, options.ColourBy)
                            : std::vector<Toolkit::TColor>{};
  // The animation's frames go to its file as they come.
  std::optional<TGifAnimation> animation;
  if (!options.Animation.empty()) {
    animation.emplace(options.Animation, options.Size, options.Size, options.FrameDelay);
  }

  // The calls are recorded only where they are needed: for the SVG, and to colour the seeds.
  const bool record =
      (!options.Output.empty() && options.Format == TPictureFormat::Svg) || options.ColourBy != 0;
  Toolkit::TShapeRecorder recorder;
  TTouchedAreas touched(picture, record ? &recorder : nullptr);
  if (animation) {
    canvas.SetObserver(&touched);
  } else if (record) {
    canvas.SetObserver(&recorder);
  }
  // The animation's frames show the seeds in their colours as they grow; the finished picture
  // is the same either way.
  const std::span<const Toolkit::TColor> growthColours =
      animation ? std::span<const Toolkit::TColor>(seedColours)
                : std::span<const Toolkit::TColor>();
  const auto pause = [&] {
    if (!animation) return;
    animation->AddFrame(picture, touched.Boxes());
    touched.Clear();
  };
  // The seeds that the analysis placed are the very ones the drawing would place.
  if (spirals) {
    DrawGrowth(picture, spirals->Seeds, growthColours, pause);
  } else {
    DrawGrowth(picture, TGrowth{turn.Theta, options.Style, options.Seeds}, growthColours, pause);
  }
  canvas.SetObserver(nullptr);

  const bool showSpirals = options.ColourBy != 0 || options.Spirals;
  const std::vector<Toolkit::TShapeCall> shapes =
      showSpirals ? ShowSpirals(canvas, recorder, *spirals, seedColours, options)
                  : recorder.Shapes();
  if (!options.Output.empty()) {
    TOutputFile output =
        options.ToStandardOutput() ? TOutputFile::StandardOutput() : TOutputFile(options.Output);
    if (options.Format == TPictureFormat::Png) {
      WritePng(picture, output);
    } else {
      WriteSvg(shapes, picture.Width(), picture.Height(), output);
    }
  }
  if (animation) {
    animation->AddFrame(picture);
    animation->Finish();
  }
}

}  // namespace Render
