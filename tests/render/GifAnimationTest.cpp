// The animation writer: every frame put together as a viewer shows it is the picture handed in
// at that moment, each frame holds just the box of what changed, a picture that changed nothing
// adds no frame, the delays and the endless loop are as promised, the file is written as the
// frames come and replaces its target only when finished, and a frame of too many colours or a
// full disk is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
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
  // A picture that changes in different places, twice not at all, and goes back to an earlier
  // colour in one place, 37 × 23 pixels so that rows and columns are not alike. Some frames
  // come with the boxes that were drawn in, overlapping and reaching past the picture.
  using Toolkit::Rect;
  const RenderTest::TScratchDir dir;
  TBitmap bitmap(37, 23);
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  std::vector<std::vector<std::uint32_t>> shown;
  TGifAnimation animation(dir / "a.gif", 37, 23, 7);
  const auto add = [&](std::vector<Toolkit::TRect> touched) {
    if (touched.empty()) {
      animation.AddFrame(bitmap);
    } else {
      animation.AddFrame(bitmap, touched);
    }
    if (shown.empty() || shown.back() != PixelsOf(bitmap)) shown.push_back(PixelsOf(bitmap));
    EXPECT_EQ(animation.FrameCount(), shown.size());
  };
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Rectangle(0, 0, 37, 23);
  add({});
  canvas.Brush.Color = Toolkit::clYellow;
  canvas.Ellipse(3, 4, 13, 14);
  add({Rect(2, 3, 14, 15), Rect(-40, -40, -1, -1)});
  add({});                    // nothing changed
  add({Rect(0, 0, 37, 23)});  // nothing changed where something was drawn either
  canvas.Brush.Color = Toolkit::clRed;
  canvas.Ellipse(30, 1, 36, 22);
  canvas.Pen.Color = 0xFF0000;  // blue
  canvas.MoveTo(0, 22);
  canvas.LineTo(36, 0);
  add({Rect(29, 0, 40, 23), Rect(-1, -1, 38, 24), Rect(29, 0, 37, 23)});
  canvas.Brush.Color = Toolkit::clWhite;
  canvas.Pen.Color = Toolkit::clWhite;
  canvas.Rectangle(3, 4, 13, 14);  // back to the ground where the first disc was
  add({});
  // Until it is finished, the animation is in a file of its own beside the target.
  EXPECT_FALSE(std::filesystem::exists(dir / "a.gif"));
  animation.Finish();

  const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
  ASSERT_EQ(gif.Error, "");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"a.gif"});
  EXPECT_EQ(gif.Width, 37);
  EXPECT_EQ(gif.Height, 23);
  EXPECT_TRUE(gif.LoopsForever);
  ASSERT_EQ(gif.Frames.size(), 4u);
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
}

// The compression holds for any picture: noise of one to 255 colours, whose codes fill the
// table again and again, long runs of one colour, and frames of a pixel, each read back by
// giflib's decoder exactly as handed in.
TEST(GifAnimation, AnyPictureComesBackExactly) {
  std::mt19937 random(26);
  for (const std::size_t colours : {1u, 2u, 3u, 4u, 5u, 16u, 17u, 128u, 255u}) {
    SCOPED_TRACE(std::to_string(colours) + " colours");
    const RenderTest::TScratchDir dir;
    TBitmap bitmap(211, 157);
    std::vector<std::vector<std::uint32_t>> shown;
    TGifAnimation animation(dir / "a.gif", 211, 157, 4);
    const auto colour = [&](std::size_t i) {
      return 0xFF000000u | static_cast<std::uint32_t>(i * 0x010305u + colours);
    };
    std::uint32_t* pixels = bitmap.Pixels();
    const std::size_t count = 211 * 157;
    for (std::size_t i = 0; i < count; ++i) pixels[i] = colour(random() % colours);
    animation.AddFrame(bitmap);
    shown.push_back(PixelsOf(bitmap));
    // Runs of one colour, long and short, then a single pixel.
    for (std::size_t i = 0; i < count;) {
      const std::size_t run = std::min<std::size_t>(count - i, 1 + random() % 5000);
      std::fill_n(pixels + i, run, colour(random() % colours));
      i += run;
    }
    animation.AddFrame(bitmap);
    if (shown.back() != PixelsOf(bitmap)) shown.push_back(PixelsOf(bitmap));
    pixels[count / 2] = colour((random() % colours + 1) % colours) ^ 0x00FF0000u;
    animation.AddFrame(bitmap);
    shown.push_back(PixelsOf(bitmap));
    animation.Finish();

    const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
    ASSERT_EQ(gif.Error, "");
    EXPECT_TRUE(gif.Pictures == shown);
  }
}

// However many frames come, what the animation holds between them is a few pictures' worth:
// each frame is in the file before the next one comes, the last one waiting only for its delay.
TEST(GifAnimation, FramesAreWrittenAsTheyCome) {
  const RenderTest::TScratchDir dir;
  TBitmap bitmap(64, 64);
  TGifAnimation animation(dir / "a.gif", 64, 64, 4);
  const auto temporarySize = [&] {
    std::uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / ""))
      size += entry.file_size();
    return size;
  };
  Toolkit::TCanvas& canvas = bitmap.Canvas();
  std::uintmax_t before = 0;
  for (std::int32_t i = 0; i < 8; ++i) {
    canvas.Brush.Color = i % 2 == 0 ? Toolkit::clRed : Toolkit::clYellow;
    canvas.Rectangle(0, 0, 64, 64);
    animation.AddFrame(bitmap);
    std::fflush(nullptr);  // what the stream's buffer holds counts as written
    if (i >= 1) {
      EXPECT_GT(temporarySize(), before) << "frame " << i;
      before = temporarySize();
    }
  }
  animation.Finish();
  EXPECT_EQ(RenderTest::ReadGif(dir / "a.gif").Frames.size(), 8u);
}

TEST(GifAnimation, TheLastFrameStaysAtLeastItsOwnDelay) {
  for (const std::int32_t delay : {2, 199, 200, 201, 1000}) {
    const RenderTest::TScratchDir dir;
    TBitmap bitmap(4, 4);
    TGifAnimation animation(dir / "a.gif", 4, 4, delay);
    animation.AddFrame(bitmap);
    bitmap.Canvas().Rectangle(0, 0, 2, 2);
    animation.AddFrame(bitmap);
    animation.AddFrame(bitmap);  // the same picture again adds nothing, and gets no delay
    animation.Finish();
    const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "a.gif");
    ASSERT_EQ(gif.Frames.size(), 2u) << gif.Error;
    EXPECT_EQ(gif.Frames[0].Delay, delay);
    EXPECT_EQ(gif.Frames[1].Delay, std::max(delay, Render::FinalFrameDelay));
    EXPECT_TRUE(gif.Pictures.back() == PixelsOf(bitmap));
  }
}

TEST(GifAnimation, RefusesWhatAGifCannotHold) {
  const RenderTest::TScratchDir dir;
  EXPECT_THROW(TGifAnimation(dir / "a.gif", 0, 5, 4), std::invalid_argument);
  EXPECT_THROW(TGifAnimation(dir / "a.gif", 5, 65536, 4), std::invalid_argument);
  {
    TGifAnimation animation(dir / "a.gif", 16, 16, 4);
    EXPECT_THROW(animation.AddFrame(TBitmap(16, 15)), std::invalid_argument);
    EXPECT_THROW(animation.Finish(), std::logic_error);
  }
  {
    // 255 colours fit in a frame, with the index that leaves a pixel as it was, and the next
    // frame has a table of its own for 255 more; a frame of 256 colours does not fit.
    TBitmap bitmap(16, 16);
    const auto colour = [](std::int32_t i) { return 0xFF000000u | static_cast<std::uint32_t>(i); };
    std::vector<std::vector<std::uint32_t>> shown;
    {
      TGifAnimation animation(dir / "many.gif", 16, 16, 4);
      for (std::int32_t i = 0; i < 256; ++i) bitmap.Pixels()[i] = colour(i == 255 ? 0 : i);
      animation.AddFrame(bitmap);
      shown.push_back(PixelsOf(bitmap));
      for (std::int32_t i = 0; i < 255; ++i) bitmap.Pixels()[i] = colour(i + 1000);
      animation.AddFrame(bitmap);
      shown.push_back(PixelsOf(bitmap));
      animation.Finish();
    }
    const RenderTest::TDecodedGif gif = RenderTest::ReadGif(dir / "many.gif");
    ASSERT_EQ(gif.Error, "");
    EXPECT_TRUE(gif.Pictures == shown);
    std::filesystem::remove(dir / "many.gif");

    TGifAnimation animation(dir / "a.gif", 16, 16, 4);
    for (std::int32_t i = 0; i < 256; ++i) bitmap.Pixels()[i] = colour(i + 2000);
    EXPECT_THROW(animation.AddFrame(bitmap), std::runtime_error);
  }
  // Nothing that was not finished is left behind.
  EXPECT_TRUE(dir.Entries().empty());
}

// A full disk is said in the system's words, as for the other outputs.
TEST(GifAnimation, AFullDiskSaysSo) {
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) _exit(2);
        try {
          TBitmap bitmap(256, 256);
          TGifAnimation animation(Render::TOutputFile::StandardOutput(), 256, 256, 4);
          for (std::int32_t i = 0; i < 256; ++i) {
            bitmap.Canvas().Ellipse(i, 0, i + 8, 256);
            animation.AddFrame(bitmap);
          }
          animation.Finish();
        } catch (const Render::EWriteError& error) {
          std::fputs(error.what(), stderr);
          _exit(1);
        }
        _exit(0);
      },
      testing::ExitedWithCode(1), "No space left on device$");
}

}  // namespace
