// How deep event handlers nest: a user who acts at every handling of messages makes each
// handler start another inside it. They nest up to the application's limit and no deeper;
// every action the user made still runs its handler, in the order made, and every handler
// that starts finishes; but once a close has marked the end, no press that waits starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/HeadlessWidgetSet.h"

namespace {

using namespace Toolkit;

// A handler like the draw command: it hands control to waiting messages a number of times
// and records when it starts and ends, and how deep it ran.
class TBusyUser {
 public:
  explicit TBusyUser(int actions, THandlerKind kind = THandlerKind::Command)
      : FActionsLeft(actions), FKind(kind) {}

  // One action of the user: its handler is queued with the application as a backend would.
  void Act() {
    const int number = FActionsMade++;
    Application->CallHandler([this, number] { Handle(number); }, FKind);
  }

  void Handle(int number) {
    Started.push_back(number);
    Deepest = std::max(Deepest, Application->HandlerDepth());
    if (number == Throwing) throw Exception("Handler " + std::to_string(number) + " failed");
    for (int i = 0; i < 57; ++i) {
      // The user acts again at every handling of messages while actions are left.
      HeadlessWidgetSet().OnProcessMessages = [this] {
        if (FActionsLeft > 0) {
          --FActionsLeft;
          Act();
        }
        if (AtHandling) AtHandling();
      };
      HandleMessages();
      ++Handled;
    }
    Finished.push_back(number);
  }

  std::vector<int> Started;
  std::vector<int> Finished;
  std::int32_t Deepest = 0;
  int Handled = 0;
  int Throwing = -1;
  std::function<void()> AtHandling;
  // How the handler hands control to waiting messages: at once, or in a paced wait.
  std::function<void()> HandleMessages = [] { Application->ProcessMessages(); };

 private:
  int FActionsLeft;
  THandlerKind FKind;
  int FActionsMade = 0;
};

class HandlerNesting : public testing::Test {
 protected:
  void TearDown() override {
    HeadlessWidgetSet().OnProcessMessages = nullptr;
    HeadlessWidgetSet().OnErrorBox = nullptr;
  }
};

TEST_F(HandlerNesting, StopsAtTheLimitAndLosesNoActionOfTheUser) {
  const std::vector<std::pair<const char*, std::function<void()>>> handlings{
      {"ProcessMessages", [] { Application->ProcessMessages(); }},
      {"WaitMessages", [] { Application->WaitMessages(40); }},
  };
  for (const auto& [handlingName, handling] : handlings) {
    for (const int actions :
         {0, 5, TApplication::MaxHandlerNesting - 1, TApplication::MaxHandlerNesting, 2000}) {
      SCOPED_TRACE(testing::Message() << handlingName << ", " << actions << " actions");
      TBusyUser user(actions);
      user.HandleMessages = handling;
      user.Act();
      const int handlers = actions + 1;
      std::vector<int> inOrder(static_cast<std::size_t>(handlers));
      for (int i = 0; i < handlers; ++i) inOrder[static_cast<std::size_t>(i)] = i;
      EXPECT_EQ(user.Started, inOrder);
      EXPECT_EQ(user.Finished.size(), inOrder.size());
      EXPECT_EQ(user.Handled, 57 * handlers);
      EXPECT_EQ(user.Deepest, std::min(handlers, TApplication::MaxHandlerNesting));
      EXPECT_EQ(Application->HandlerDepth(), 0);
      EXPECT_EQ(Application->WaitingHandlers(), 0u);
    }
  }
}

TEST_F(HandlerNesting, AHandlerThatWaitedAndFailsIsReportedAndTheOthersGoOn) {
  std::vector<std::string> boxes;
  HeadlessWidgetSet().OnErrorBox = [&boxes](const std::string&, const std::string& text) {
    boxes.push_back(text);
  };
  TBusyUser user(100);
  // Beyond the limit, so this one had to wait.
  user.Throwing = TApplication::MaxHandlerNesting + 3;
  user.Act();
  EXPECT_EQ(boxes,
            std::vector<std::string>{"Handler " + std::to_string(user.Throwing) + " failed."});
  EXPECT_EQ(user.Started.size(), 101u);
  EXPECT_EQ(user.Finished.size(), 100u);
  EXPECT_EQ(std::count(user.Finished.begin(), user.Finished.end(), user.Throwing), 0);
  EXPECT_EQ(user.Deepest, TApplication::MaxHandlerNesting);
  EXPECT_EQ(Application->HandlerDepth(), 0);
}

// A close that comes while presses wait beyond the limit runs at once, before them: the
// handlers under way go on to their ends, the presses that waited and those that come after it
// never start, and a command that waited (a save the user chose) still runs. In a process of its
// own, since the end of the application cannot be undone; the child prints what happened.
TEST(HandlerNestingDeathTest, ACloseDropsThePressesThatWaitAndLetsTheHandlersUnderWayEnd) {
  const auto run = [] {
    TForm1* form = nullptr;
    Application->CreateForm(form);
    TBusyUser user(2000, THandlerKind::Press);
    bool commandQueued = false;
    bool commandRan = false;
    bool endedAtOnce = false;
    std::size_t waitingAtClose = 0;
    std::size_t startedAtClose = 0;
    std::int32_t depthAtClose = 0;
    user.AtHandling = [&] {
      if (Application->WaitingHandlers() == 50 && !commandQueued) {
        commandQueued = true;
        Application->CallHandler([&commandRan] { commandRan = true; });
      } else if (Application->WaitingHandlers() == 100 && !Application->Terminated()) {
        waitingAtClose = Application->WaitingHandlers();
        startedAtClose = user.Started.size();
        depthAtClose = Application->HandlerDepth();
        Application->RequestClose(*form);
        endedAtOnce = Application->Terminated();
      }
    };
    user.Act();
    std::fprintf(stderr,
                 "closed at depth %d with %zu waiting: ended at once %d, started after it %zu, "
                 "unfinished %zu, waiting %zu, command ran %d\n",
                 depthAtClose, waitingAtClose, endedAtOnce, user.Started.size() - startedAtClose,
                 user.Started.size() - user.Finished.size(), Application->WaitingHandlers(),
                 commandRan);
    std::exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0),
              "closed at depth 16 with 100 waiting: ended at once 1, started after it 0, "
              "unfinished 0, waiting 0, command ran 1");
}

// A press that comes below the limit lets the presses that waited before it run first; when
// one of them closes the window, the press that came after them does not start either.
TEST(HandlerNestingDeathTest, APressThatWaitedBehindTheCloseDoesNotStart) {
  const auto run = [] {
    TForm1* form = nullptr;
    Application->CreateForm(form);
    int closing = 0;
    int waited = 0;
    int last = 0;
    // Handlers nest one inside the other up to the limit; the innermost leaves a command that
    // closes the window and a press waiting, and the one below it then takes a last press.
    std::function<void()> nest = [&] {
      if (Application->HandlerDepth() < TApplication::MaxHandlerNesting) {
        Application->CallHandler(nest, THandlerKind::Press);
      } else {
        Application->CallHandler([&] {
          ++closing;
          Application->RequestClose(*form);
        });
        Application->CallHandler([&] { ++waited; }, THandlerKind::Press);
      }
      if (Application->HandlerDepth() == TApplication::MaxHandlerNesting - 1 && closing == 0)
        Application->CallHandler([&] { ++last; }, THandlerKind::Press);
    };
    Application->CallHandler(nest, THandlerKind::Press);
    std::fprintf(stderr,
                 "ended %d, the closing command ran %d, the waiting press %d, the last %d\n",
                 Application->Terminated(), closing, waited, last);
    std::exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0),
              "ended 1, the closing command ran 1, the waiting press 0, the last 0");
}

}  // namespace
