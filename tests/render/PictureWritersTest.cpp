// The picture writers: the SVG text for each kind of drawing call, the PNG read back by libpng,
// and files that are only ever replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Render/PictureWriters.h"
#include "RenderChecks.h"
#include "RenderTestSupport.h"
#include "Toolkit/Colors.h"

namespace {

using namespace Toolkit;
using RenderTest::TScratchDir;

TPen SolidPen(TColor color) {
  return TPen{color, TPenStyle::psSolid};
}
TBrush SolidBrush(TColor color) {
  return TBrush{color, TBrushStyle::bsSolid};
}

TEST(SvgDocument, DrawsEachCallAsItsShapeWithItsColours) {
  // Whatever the system colour table says, the brush's colour must go through it.
  const TColor buttonFace = ColorToRGB(clBtnFace);
  SetSystemColor(clBtnFace, 0x563412);
  const std::vector<TShapeCall> calls = {
      {TShapeKind::Rectangle, {0, 0, 425, 425}, SolidPen(clBlack), SolidBrush(clWhite)},
      {TShapeKind::Ellipse, {207, 207, 217, 217}, SolidPen(clBlack), SolidBrush(clYellow)},
      {TShapeKind::Ellipse, {100, 50, 100, 50}, SolidPen(clBlack), SolidBrush(clYellow)},
      {TShapeKind::Ellipse, {30, 40, 20, 30}, SolidPen(clBlack), SolidBrush(clYellow)},
      {TShapeKind::Ellipse, {0, 0, 10, 4}, SolidPen(clRed), TBrush{clYellow, TBrushStyle::bsClear}},
      {TShapeKind::Rectangle,
       {10, 20, 14, 23},
       TPen{clBlack, TPenStyle::psClear},
       SolidBrush(clBtnFace)},
      {TShapeKind::Line, {3, 40, -10, 2}, SolidPen(clRed), SolidBrush(clYellow)},
      {TShapeKind::Line, {1, 1, 9, 9}, TPen{clBlack, TPenStyle::psClear}, SolidBrush(clWhite)},
  };
  const std::string document = Render::SvgDocument(calls, 425, 425);
  SetSystemColor(clBtnFace, buttonFace);

  EXPECT_EQ(document,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"425\" height=\"425\" "
            "viewBox=\"0 0 425 425\" shape-rendering=\"crispEdges\">\n"
            // The frame's one-pixel stroke runs along the centres of the outermost pixels.
            "<rect x=\"0.5\" y=\"0.5\" width=\"424\" height=\"424\" fill=\"#ffffff\" "
            "stroke=\"#000000\" stroke-width=\"1\"/>\n"
            "<circle cx=\"212\" cy=\"212\" r=\"5\" fill=\"#ffff00\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            "<circle cx=\"100\" cy=\"50\" r=\"0\" fill=\"#ffff00\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            // Swapped corners are put in order, as the canvas does.
            "<circle cx=\"25\" cy=\"35\" r=\"5\" fill=\"#ffff00\" stroke=\"#000000\" "
            "stroke-width=\"1\"/>\n"
            "<ellipse cx=\"5\" cy=\"2\" rx=\"5\" ry=\"2\" fill=\"none\" stroke=\"#ff0000\" "
            "stroke-width=\"1\"/>\n"
            "<rect x=\"10.5\" y=\"20.5\" width=\"3\" height=\"2\" fill=\"#123456\" "
            "stroke=\"none\"/>\n"
            // A line joins its ends' pixel centres as given, with no fill; a clear pen hides it.
            "<line x1=\"3.5\" y1=\"40.5\" x2=\"-9.5\" y2=\"2.5\" stroke=\"#ff0000\" "
            "stroke-width=\"1\"/>\n"
            "</svg>\n");
}

TEST(WritePng, ReplacesTheTargetWithTheBitmapPixelForPixel) {
  TScratchDir dir;
  const std::string target = dir / "p.png";
  RenderTest::WriteFile(target, "an older picture");
  TBitmap bitmap(3, 2);
  const std::vector<std::uint32_t> pixels = {0xFF102030, 0xFFFFFFFF, 0xFF000000,
                                             0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  std::copy(pixels.begin(), pixels.end(), bitmap.Pixels());

  Render::WritePng(bitmap, target);

  const RenderTest::TDecodedPng png = RenderTest::ReadPng(target);
  ASSERT_EQ(png.Error, "");
  // Six colours: a palette PNG, without alpha.
  EXPECT_EQ(png.FileFormat, png_uint_32{PNG_FORMAT_RGB_COLORMAP});
  EXPECT_EQ(png.Width, 3);
  EXPECT_EQ(png.Height, 2);
  EXPECT_EQ(png.Pixels, pixels);
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"p.png"});

  // The temporary file is made private; the finished picture must not stay so.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777u, 0666u & ~mask);
}

TEST(PictureWriters, FailedWritesLeaveTheTargetAndNoTemporaryFile) {
  using TWriter = std::function<void(const std::string&)>;
  TBitmap bitmap(4, 4);
  const std::vector<TShapeCall> calls = {
      {TShapeKind::Rectangle, {0, 0, 4, 4}, SolidPen(clBlack), SolidBrush(clWhite)}};
  const std::vector<std::pair<std::string, TWriter>> writers = {
      {"png", [&](const std::string& path) { Render::WritePng(bitmap, path); }},
      {"svg", [&](const std::string& path) { Render::WriteSvg(calls, 4, 4, path); }},
  };
  for (const auto& [extension, write] : writers) {
    SCOPED_TRACE(extension);
    TScratchDir dir;
    // A directory in the target's place cannot be replaced by a file.
    const std::string occupied = dir / ("picture." + extension);
    std::filesystem::create_directory(occupied);
    const std::string unreachable = dir / ("missing/picture." + extension);
    for (const std::string& target : {occupied, unreachable}) {
      SCOPED_TRACE(target);
      const std::string error = RenderTest::WriteErrorOf([&] { write(target); });
      EXPECT_NE(error.find(target), std::string::npos) << error;
      EXPECT_EQ(dir.Entries(), std::set<std::string>{"picture." + extension});
      EXPECT_TRUE(std::filesystem::is_directory(occupied));
    }
  }
}

}  // namespace
