// The draw command on the real form, without a window: what it draws, where it hands control
// to waiting messages, and what events that arrive there do to the drawing under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Program/SeedGeometry.h"
#include "Program/U_Vantrelle.h"
#include "Toolkit/EventLog.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/HeadlessWidgetSet.h"
#include "Toolkit/ShapeRecorder.h"

namespace {

using namespace Toolkit;

class DrawCommand : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form);
    Form->Image1->Canvas().SetObserver(&Log);
  }
  void TearDown() override {
    HeadlessWidgetSet().OnProcessMessages = nullptr;
    delete Form;
  }

  // Runs `action` at the message handling with this 0-based number, once.
  void AtMessageHandling(int number, std::function<void()> action) {
    HeadlessWidgetSet().OnProcessMessages = [this, number, action] {
      if (Handled++ == number) action();
    };
  }

  std::vector<TRect> EllipseBoxes(std::size_t from, std::size_t to) const {
    std::vector<TRect> boxes;
    for (std::size_t i = from; i < to; ++i) boxes.push_back(Log.Shapes().at(i).Box);
    return boxes;
  }

  static std::vector<TRect> ExpectedBoxes(std::int32_t rotation, std::int32_t style,
                                          std::int32_t first, std::int32_t last) {
    std::vector<TRect> boxes;
    for (const auto& seed : SeedGeometry::PlaceSeeds(rotation, style, {212, 212}, first, last))
      boxes.push_back(seed.Box);
    return boxes;
  }

  static std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap) {
    const std::size_t count = static_cast<std::size_t>(bitmap.Width() * bitmap.Height());
    return {bitmap.Pixels(), bitmap.Pixels() + count};
  }

  TForm1* Form = nullptr;
  TShapeRecorder Log;
  int Handled = 0;
};

TEST_F(DrawCommand, FramesThePictureThenDrawsEverySeedInYellow) {
  Form->DrawBtnClick(nullptr);
  ASSERT_EQ(Log.Shapes().size(), 902u);
  const TShapeCall& frame = Log.Shapes().front();
  EXPECT_EQ(frame.Kind, TShapeKind::Rectangle);
  EXPECT_EQ(frame.Box, (TRect{0, 0, 425, 425}));
  EXPECT_EQ(frame.Brush.Color, clWhite);
  EXPECT_EQ(frame.Pen.Color, clBlack);
  for (std::size_t i = 1; i < Log.Shapes().size(); ++i) {
    ASSERT_EQ(Log.Shapes()[i].Kind, TShapeKind::Ellipse);
    ASSERT_EQ(Log.Shapes()[i].Brush.Color, clYellow);
    ASSERT_EQ(Log.Shapes()[i].Pen.Color, clBlack);
  }
  EXPECT_EQ(EllipseBoxes(1, 902), ExpectedBoxes(0, 0, 0, 900));
  EXPECT_EQ(Form->Image1->Canvas().Brush.Color, clYellow);
}

TEST(DrawCommandPicture, TheFirstDrawingGivesThePictureItsBitmap) {
  TForm1* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(form->Image1->Picture(), nullptr);
  form->DrawBtnClick(nullptr);
  ASSERT_NE(form->Image1->Picture(), nullptr);
  EXPECT_EQ(form->Image1->Picture()->Width(), 425);
  EXPECT_EQ(form->Image1->Picture()->Height(), 425);
  const TBitmap* bitmap = form->Image1->Picture();
  form->DrawBtnClick(nullptr);
  EXPECT_EQ(form->Image1->Picture(), bitmap);
  delete form;
}

TEST_F(DrawCommand, SmallSeedsAreDrawnWithEmptyBoxes) {
  Form->StyleBox->SetItemIndex(1);
  Form->DrawBtnClick(nullptr);
  for (std::size_t i = 1; i <= 100; ++i) {
    const TRect box = Log.Shapes().at(i).Box;
    ASSERT_EQ(box, (TRect{box.Left, box.Top, box.Left, box.Top})) << "seed " << i - 1;
  }
  EXPECT_EQ(Log.Shapes().at(1).Box, (TRect{212, 212, 212, 212}));
}

TEST_F(DrawCommand, HandlesMessagesAfterEverySixteenthSeed) {
  std::vector<std::size_t> seedsDrawn;
  HeadlessWidgetSet().OnProcessMessages = [&] {
    seedsDrawn.push_back(Log.Count(TShapeKind::Ellipse));
  };
  Form->DrawBtnClick(nullptr);
  ASSERT_EQ(seedsDrawn.size(), 57u);
  for (std::size_t k = 0; k < seedsDrawn.size(); ++k) EXPECT_EQ(seedsDrawn[k], 16 * k + 1);
  EXPECT_EQ(Log.Count(TShapeKind::Ellipse), 901u);
}

TEST_F(DrawCommand, AStyleChangeDuringADrawingChangesTheSeedsAfterIt) {
  AtMessageHandling(9, [this] { Form->StyleBox->SetItemIndex(1); });  // after seed 144
  Form->DrawBtnClick(nullptr);
  EXPECT_EQ(EllipseBoxes(1, 146), ExpectedBoxes(0, 0, 0, 144));
  EXPECT_EQ(EllipseBoxes(146, 902), ExpectedBoxes(0, 1, 145, 900));
}

TEST_F(DrawCommand, ARotationChangeDuringADrawingCountsFromTheNextOne) {
  AtMessageHandling(3, [this] { Form->RotateRBox->SetItemIndex(2); });
  Form->DrawBtnClick(nullptr);
  EXPECT_EQ(EllipseBoxes(1, 902), ExpectedBoxes(0, 0, 0, 900));
  Log.Clear();
  Form->DrawBtnClick(nullptr);
  EXPECT_EQ(EllipseBoxes(1, 902), ExpectedBoxes(2, 0, 0, 900));
}

TEST_F(DrawCommand, ANestedDrawingRepaintsThePictureAndTheOuterOneGoesOnOverIt) {
  std::vector<std::uint32_t> afterNested;
  AtMessageHandling(9, [this, &afterNested] {  // after seed 144 of the outer drawing
    Form->RotateRBox->SetItemIndex(1);
    Form->StyleBox->SetItemIndex(1);
    Form->DrawBtnClick(nullptr);
    afterNested = PixelsOf(*Form->Image1->Picture());
  });
  Form->DrawBtnClick(nullptr);

  // Outer seeds 0-144, the nested frame and 901 seeds, then outer seeds 145-900 with the
  // outer turn and the style as it now stands.
  ASSERT_EQ(Log.Shapes().size(), 1u + 145 + 1 + 901 + 756);
  EXPECT_EQ(EllipseBoxes(1, 146), ExpectedBoxes(0, 0, 0, 144));
  EXPECT_EQ(Log.Shapes().at(146).Kind, TShapeKind::Rectangle);
  EXPECT_EQ(EllipseBoxes(147, 1048), ExpectedBoxes(1, 1, 0, 900));
  EXPECT_EQ(EllipseBoxes(1048, 1804), ExpectedBoxes(0, 1, 145, 900));

  // Right after it, the nested drawing's picture is that of a drawing of its own.
  TForm1* fresh = nullptr;
  Application->CreateForm(fresh);
  fresh->RotateRBox->SetItemIndex(1);
  fresh->StyleBox->SetItemIndex(1);
  HeadlessWidgetSet().OnProcessMessages = nullptr;
  fresh->DrawBtnClick(nullptr);
  EXPECT_EQ(afterNested, PixelsOf(*fresh->Image1->Picture()));
  EXPECT_NE(PixelsOf(*Form->Image1->Picture()), afterNested);
  delete fresh;
}

TEST_F(DrawCommand, ClicksAtEveryMessageHandlingAllDrawWithinTheNestingLimit) {
  // A button held down: a click at every handling of messages, 2,000 of them, each one
  // starting a drawing inside the one under way until the nesting reaches its limit.
  int clicksLeft = 2000;
  std::int32_t deepest = 0;
  HeadlessWidgetSet().OnProcessMessages = [&] {
    deepest = std::max(deepest, Application->HandlerDepth());
    if (clicksLeft > 0) {
      --clicksLeft;
      Application->CallHandler([this] { Form->DrawBtn->Click(); });
    }
  };
  Application->CallHandler([this] { Form->DrawBtn->Click(); });
  EXPECT_EQ(deepest, TApplication::MaxHandlerNesting);
  EXPECT_EQ(Log.Count(TShapeKind::Rectangle), 2001u);
  EXPECT_EQ(Log.Count(TShapeKind::Ellipse), 2001u * 901);
  EXPECT_EQ(Application->WaitingHandlers(), 0u);
}

// What a screen reader is told of the picture: empty before the first drawing, busy while one
// runs, and once it has finished, in words, the turn and the style of what it shows.
TEST_F(DrawCommand, ThePictureIsBusyWhileItIsDrawnAndThenSaysWhatItShows) {
  EXPECT_EQ(Form->Image1->AccessibleName(), "Sunflower");
  EXPECT_EQ(Form->Image1->AccessibleDescription(), "Empty");
  EXPECT_FALSE(Form->Image1->Busy());

  const std::string start = "Sunflower of 901 seeds, each turned 360\u00B0 \u00D7 ";
  struct TCase {
    std::int32_t Rotation;
    std::int32_t Style;
    std::string Description;
  };
  const std::vector<TCase> cases{
      {0, 0, start + "\u03C6 from the one before, seeds of one size on a square-root spiral"},
      {1, 1, start + "21/34 from the one before, seeds that grow on a linear spiral"},
      {2, 0, start + "34/55 from the one before, seeds of one size on a square-root spiral"}};
  for (const TCase& drawing : cases) {
    SCOPED_TRACE(drawing.Description);
    Form->RotateRBox->SetItemIndex(drawing.Rotation);
    Form->StyleBox->SetItemIndex(drawing.Style);
    std::vector<bool> busy;
    std::vector<std::string> said;
    HeadlessWidgetSet().OnProcessMessages = [&] {
      busy.push_back(Form->Image1->Busy());
      said.push_back(Form->Image1->AccessibleDescription());
    };
    const std::string before = Form->Image1->AccessibleDescription();
    Form->DrawBtnClick(nullptr);
    EXPECT_EQ(busy, std::vector<bool>(57, true));
    EXPECT_EQ(said, std::vector<std::string>(57, before)) << "told before the drawing ended";
    EXPECT_FALSE(Form->Image1->Busy());
    EXPECT_EQ(Form->Image1->AccessibleDescription(), drawing.Description);
  }
}

TEST_F(DrawCommand, ANestedDrawingLeavesThePictureBusyForTheOuterOne) {
  bool busyAfterNested = false;
  std::string saidAfterNested;
  AtMessageHandling(9, [&] {  // after seed 144 of the outer drawing, whose style was 0
    Form->RotateRBox->SetItemIndex(1);
    Form->StyleBox->SetItemIndex(1);
    Form->DrawBtnClick(nullptr);
    busyAfterNested = Form->Image1->Busy();
    saidAfterNested = Form->Image1->AccessibleDescription();
  });
  Form->DrawBtnClick(nullptr);
  EXPECT_TRUE(busyAfterNested);
  EXPECT_EQ(saidAfterNested,
            "Sunflower of 901 seeds, each turned 360\u00B0 \u00D7 21/34 from the one before, "
            "seeds that grow on a linear spiral");
  EXPECT_FALSE(Form->Image1->Busy());
  // The outer drawing kept its turn; its seeds changed style half-way.
  EXPECT_EQ(Form->Image1->AccessibleDescription(),
            "Sunflower of 901 seeds, each turned 360\u00B0 \u00D7 \u03C6 from the one before, "
            "seeds of one size and growing seeds, as the style changed while it was drawn");
}

TEST_F(DrawCommand, WithoutASelectedItemNothingIsGuessed) {
  // Neither group can lose its selection in the window; set from code, a group without one
  // draws no seeds (style), or nothing at all, since there is no turn to draw with (rotation).
  int handled = 0;
  HeadlessWidgetSet().OnProcessMessages = [&handled] { ++handled; };
  Form->StyleBox->SetItemIndex(-1);
  Form->DrawBtnClick(nullptr);
  ASSERT_EQ(Log.Shapes().size(), 1u);
  EXPECT_EQ(Log.Shapes().front().Kind, TShapeKind::Rectangle);
  EXPECT_EQ(handled, 57);

  Log.Clear();
  Form->StyleBox->SetItemIndex(0);
  Form->RotateRBox->SetItemIndex(-1);
  Form->DrawBtnClick(nullptr);
  EXPECT_TRUE(Log.Shapes().empty());
}

TEST_F(DrawCommand, TwoDrawingsInARowGiveTheSamePicture) {
  Form->StyleBox->SetItemIndex(1);
  Form->DrawBtnClick(nullptr);
  const auto first = PixelsOf(*Form->Image1->Picture());
  Form->DrawBtnClick(nullptr);
  EXPECT_EQ(PixelsOf(*Form->Image1->Picture()), first);
}

TEST(ErrorReport, ShowsTheMessageWithAFullStopUnderTheTitle) {
  std::vector<std::pair<std::string, std::string>> boxes;
  HeadlessWidgetSet().OnErrorBox = [&](const std::string& caption, const std::string& text) {
    boxes.emplace_back(caption, text);
  };
  Application->CallHandler([] { throw ERangeError(); });
  Application->CallHandler([] { throw Exception("Already done."); });
  HeadlessWidgetSet().OnErrorBox = nullptr;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], std::make_pair(Application->Title(), std::string("Range check error.")));
  EXPECT_EQ(boxes[1].second, "Already done.");
}

TEST(ErrorReport, TitleIsTheProgramNameUpToItsFirstFullStop) {
  EXPECT_EQ(DefaultTitle("/usr/bin/Vantrelle"), "Vantrelle");
  EXPECT_EQ(DefaultTitle("/opt/x/SUNFLOWER.Draw.exe"), "Sunflower");
  EXPECT_EQ(DefaultTitle("vantrelle_unit_tests"), "vantrelle_unit_tests");
}

}  // namespace

// ---- The event log that tests of the real program read ----

TEST(EventLog, TheChecksumIsPosixCksums) {
  const std::string check = "123456789";
  EXPECT_EQ(PosixChecksum({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
            930766865u);
  EXPECT_EQ(PosixChecksum({}), 4294967295u);
}

// In a process of its own, since the log reads the environment once: a close that comes during
// a nested drawing is logged between the two starts and the two ends, and the drawing under way
// at the close ends with the picture of a whole drawing of its own.
TEST(EventLogDeathTest, ADrawingLogsItsStartAndItsEndWithThePicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = testing::TempDir() + "vantrelle-event-log.txt";
  std::remove(path.c_str());
  const auto run = [&path] {
#ifdef _WIN32
    _putenv_s("VANTRELLE_EVENT_LOG", path.c_str());
#else
    setenv("VANTRELLE_EVENT_LOG", path.c_str(), 1);
#endif
    TForm1* form = nullptr;
    Application->CreateForm(form);
    form->StyleBox->SetItemIndex(1);
    int handled = 0;
    HeadlessWidgetSet().OnProcessMessages = [form, &handled] {
      if (++handled == 1) form->DrawBtnClick(nullptr);
      if (handled == 3) form->Close();
    };
    form->DrawBtnClick(nullptr);
    std::exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");

  TForm1* fresh = nullptr;
  Application->CreateForm(fresh);
  const std::unique_ptr<TForm1> owner(fresh);
  fresh->StyleBox->SetItemIndex(1);
  fresh->DrawBtnClick(nullptr);
  const TBitmap& whole = *fresh->Image1->Picture();
  std::vector<std::uint8_t> bytes;
  for (std::int32_t y = 0; y < whole.Height(); ++y) {
    for (std::int32_t x = 0; x < whole.Width(); ++x) {
      const std::uint32_t pixel = whole.Pixel(x, y);
      for (const int shift : {16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
  }
  const std::string finished = "drawing finished cksum " + std::to_string(PosixChecksum(bytes)) +
                               ' ' + std::to_string(bytes.size());

  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  std::remove(path.c_str());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "drawing started");
  EXPECT_EQ(lines[1], "drawing started");
  EXPECT_EQ(lines[2], "close received");
  EXPECT_EQ(lines[3], finished);
  // The outer drawing, nested into after its first seed, drew seeds 1 to 900 again in their
  // order over the finished picture, which leaves it as it was.
  EXPECT_EQ(lines[4], finished);
}
