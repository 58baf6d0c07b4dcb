// The rules that decide what a control shows and tells, which every backend's peer follows
// instead of deciding for itself: when a finished drawing is announced, which face stands in
// for one a platform lacks, and which option button is the group's tab stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Toolkit/Controls.h"
#include "Toolkit/FinishNotice.h"
#include "Toolkit/StandInFaces.h"

namespace {

using namespace Toolkit;

// A run of the picture's states as drawings go, each step one setter and what the notice
// makes of it: the words it starts with are no news, each drawing that ends with a description
// is announced, even in the words of the one before, and a drawing nested in another is
// announced only with the outer one's end.
TEST(FinishNotice, EveryDrawingThatEndsWithWordsIsAnnouncedOnce) {
  enum class TSet { Busy, NotBusy, Description };
  struct TStep {
    TSet Set;
    std::string Description;  // for TSet::Description
    TNoticeAction Action;
    std::string Text;
  };
  const std::vector<TStep> steps = {
      {TSet::Description, "Empty", TNoticeAction::None, ""},
      {TSet::NotBusy, "", TNoticeAction::None, ""},
      // A first drawing, its words told while it is still busy.
      {TSet::Busy, "", TNoticeAction::Withdraw, ""},
      {TSet::Description, "Golden", TNoticeAction::None, ""},
      {TSet::NotBusy, "", TNoticeAction::Announce, "Golden"},
      // The same drawing again: the same words are news again.
      {TSet::Busy, "", TNoticeAction::Withdraw, ""},
      {TSet::Description, "Golden", TNoticeAction::None, ""},
      {TSet::NotBusy, "", TNoticeAction::Announce, "Golden"},
      // A drawing nested in another leaves the picture busy for the outer one.
      {TSet::Busy, "", TNoticeAction::Withdraw, ""},
      {TSet::Busy, "", TNoticeAction::None, ""},
      {TSet::Description, "Inner", TNoticeAction::None, ""},
      {TSet::Busy, "", TNoticeAction::None, ""},
      {TSet::Description, "Outer", TNoticeAction::None, ""},
      {TSet::NotBusy, "", TNoticeAction::Announce, "Outer"},
      // Words changed while nothing is drawn, and a repeated idle state, are no drawing's end.
      {TSet::Description, "Changed", TNoticeAction::None, ""},
      {TSet::NotBusy, "", TNoticeAction::None, ""},
      // A drawing that leaves nothing to say announces nothing.
      {TSet::Description, "", TNoticeAction::None, ""},
      {TSet::Busy, "", TNoticeAction::Withdraw, ""},
      {TSet::NotBusy, "", TNoticeAction::None, ""},
  };
  TImage image(nullptr);
  TFinishNotice notice;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const TStep& step = steps[i];
    if (step.Set == TSet::Description) {
      image.SetAccessibleDescription(step.Description);
    } else {
      image.SetBusy(step.Set == TSet::Busy);
    }
    const TNotice told = notice.Changed(image);
    EXPECT_EQ(told.Action, step.Action);
    EXPECT_EQ(told.Text, step.Text);
  }
}

TEST(FaceStandIn, OnlyTheExactNameOfAFaceWithAStandInHasOne) {
  const TFaceStandIn* classic = FaceStandIn("MS Sans Serif");
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(classic->StandIn, "Liberation Sans");
  EXPECT_EQ(classic->WidthPercent, 93);
  EXPECT_EQ(classic->PixelSize, 11);
  EXPECT_EQ(classic->LineHeight, 13);
  for (const char* face : {"ms sans serif", "MS Sans Serif ", "Liberation Sans", "Arial", ""}) {
    EXPECT_EQ(FaceStandIn(face), nullptr) << '"' << face << '"';
  }
}

TEST(RadioGroupTabStop, IsTheSelectedItemOrTheFirst) {
  struct TCase {
    std::vector<std::string> Items;
    std::int32_t Index;
    std::int32_t TabStop;
  };
  for (const TCase& c :
       {TCase{{"a", "b", "c"}, -1, 0}, TCase{{"a", "b", "c"}, 0, 0}, TCase{{"a", "b", "c"}, 2, 2},
        TCase{{"a", "b", "c"}, 7, 2}, TCase{{"a"}, 0, 0}, TCase{{}, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.Items.size()) + " items, index " + std::to_string(c.Index));
    TRadioGroup group(nullptr);
    TStrings items;
    items.Assign(c.Items);
    group.SetItems(items);
    group.SetItemIndex(c.Index);
    EXPECT_EQ(group.TabStopIndex(), c.TabStop);
  }
  // Items that shrink below the selection move the tab stop into them.
  TRadioGroup group(nullptr);
  TStrings items;
  items.Assign({"a", "b", "c"});
  group.SetItems(items);
  group.SetItemIndex(2);
  items.Assign({"a", "b"});
  group.SetItems(items);
  EXPECT_EQ(group.TabStopIndex(), 1);
}

}  // namespace
