// The animation writer: every frame put together as a viewer shows it is the picture handed in
// at that moment, each frame holds just the box of what changed, the delays and the endless
// loop are as promised, and a picture of too many colours is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "GifTestSupport.h"
#include "Render/GifAnimation.h"
#include "RenderTestSupport.h"
#include "Toolkit/Graphics.h"

namespace {

using Render::TGifAnimation;
using Toolkit::TBitmap;

std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap) {
  return {bitmap.Pixels(),
          bitmap.Pixels() + static_cast<std::size_t>(bitmap.Width() * bitmap.Height())};
}

// The smallest box holding every pixel that differs, as left, top, width, height; a box of
// one pixel at the origin when none does.
std::vector<std::int32_t> ChangedBox(const std::vector<std::uint32_t>& before,
                                     const std::vector<std::uint32_t>& after, std::int32_t width) {
  std::int32_t left = width, top = -1, right = -1, bottom = -1;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    const auto x = static_cast<std::int32_t>(i) % width;
    const auto y = static_cast<std::int32_t>(i) / width;
    left = std::min(left, x);
    right = std::max(right, x);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

TEST(GifAnimation, EveryFrameShowsThePictureAsItThenStood) {
  // A picture that changes in different places, once not at all, and goes back to an earlier
  // colour in one place, 37 × 23 pixels so that rows and columns are not alike.
  TBitmap bitmap(37, 23);
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  std::vector<std::vector<std::uint32_t>> shown;
  TGifAnimation animation(37, 23, 7);
  const auto add = [&] {
    animation.AddFrame(bitmap);
    shown.push_back(PixelsOf(bitmap));
  };
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Rectangle(0, 0, 37, 23);
  add();
  canvas.Brush.Color = Toolkit::clYellow;
  canvas.Ellipse(3, 4, 13, 14);
  add();
  add();  // nothing changed
  canvas.Brush.Color = Toolkit::clRed;
  canvas.Ellipse(30, 1, 36, 22);
  canvas.Pen.Color = 0xFF0000;  // blue
  canvas.MoveTo(0, 22);
  canvas.LineTo(36, 0);
  add();
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Pen.Color = Toolkit::clWhite;
  canvas.Rectangle(3, 4, 13, 14);  // back to the ground where the first disc was
  add();

  const RenderTest::TScratchDir dir;
  animation.Write(dir / "a.gif");
  const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
  ASSERT_EQ(gif.Error, "");
  EXPECT_EQ(gif.Width, 37);
  EXPECT_EQ(gif.Height, 23);
  EXPECT_TRUE(gif.LoopsForever);
  ASSERT_EQ(gif.Frames.size(), shown.size());
  for (std::size_t f = 0; f < shown.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_TRUE(gif.Pictures[f] == shown[f]);
    const RenderTest::TGifFrame& frame = gif.Frames[f];
    const std::vector<std::int32_t> box =
        f == 0 ? std::vector<std::int32_t>{0, 0, 37, 23} : ChangedBox(shown[f - 1], shown[f], 37);
    EXPECT_EQ((std::vector<std::int32_t>{frame.Left, frame.Top, frame.Width, frame.Height}), box);
    EXPECT_EQ(frame.Delay, f + 1 == shown.size() ? Render::FinalFrameDelay : 7);
    EXPECT_EQ(frame.Disposal, DISPOSE_DO_NOT);
    EXPECT_EQ(frame.Transparent, f == 0 ? NO_TRANSPARENT_COLOR : 0);
  }
  EXPECT_EQ(animation.Palette().size(), 5u);  // white, black, yellow, red, blue
}

TEST(GifAnimation, TheLastFrameStaysAtLeastItsOwnDelay) {
  for (const std::int32_t delay : {2, 199, 200, 201, 1000}) {
    TBitmap bitmap(4, 4);
    TGifAnimation animation(4, 4, delay);
    animation.AddFrame(bitmap);
    bitmap.Canvas().Rectangle(0, 0, 2, 2);
    animation.AddFrame(bitmap);
    const RenderTest::TScratchDir dir;
    animation.Write(dir / "a.gif");
    const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
    ASSERT_EQ(gif.Frames.size(), 2u) << gif.Error;
    EXPECT_EQ(gif.Frames[0].Delay, delay);
    EXPECT_EQ(gif.Frames[1].Delay, std::max(delay, Render::FinalFrameDelay));
    EXPECT_TRUE(gif.Pictures.back() == PixelsOf(bitmap));
  }
}

TEST(GifAnimation, RefusesWhatAGifCannotHold) {
  EXPECT_THROW(TGifAnimation(0, 5, 4), std::invalid_argument);
  EXPECT_THROW(TGifAnimation(5, 65536, 4), std::invalid_argument);
  TGifAnimation animation(16, 16, 4);
  EXPECT_THROW(animation.AddFrame(TBitmap(16, 15)), std::invalid_argument);
  EXPECT_THROW(animation.Write(std::string("never-written.gif")), std::logic_error);

  // 255 colours fit, with the index that leaves a pixel as it was; the 256th does not.
  TBitmap bitmap(16, 16);
  for (std::int32_t i = 0; i < 256; ++i)
    bitmap.Pixels()[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
  bitmap.Pixels()[255] = bitmap.Pixels()[0];
  animation.AddFrame(bitmap);
  EXPECT_EQ(animation.Palette().size(), 255u);
  bitmap.Pixels()[255] = 0xFF000000u | 255u;
  EXPECT_THROW(animation.AddFrame(bitmap), std::runtime_error);
}

}  // namespace
