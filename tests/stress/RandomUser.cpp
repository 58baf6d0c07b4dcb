#include "RandomUser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <string_view>

#include "ControlWidgets.h"

namespace Stress {
namespace {

struct TKeyStroke {
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

constexpr std::array<TKeyStroke, 8> NamedKeys{{{Qt::Key_Tab, Qt::NoModifier},
                                               {Qt::Key_Tab, Qt::ShiftModifier},
                                               {Qt::Key_Up, Qt::NoModifier},
                                               {Qt::Key_Down, Qt::NoModifier},
                                               {Qt::Key_Left, Qt::NoModifier},
                                               {Qt::Key_Right, Qt::NoModifier},
                                               {Qt::Key_Space, Qt::NoModifier},
                                               {Qt::Key_Return, Qt::NoModifier}}};

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view TypedCharacters = "abcdefghijklmnopqrstuvwxyz ,.0123456789\n";

bool IsSpaceOrEnter(const TKeyStroke& stroke) {
  return stroke.Key == Qt::Key_Space || stroke.Key == Qt::Key_Return;
}

// A key goes where a person's would: to the widget with the keyboard focus.
QWidget* KeyTarget(QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : window;
}

void Type(QWidget* target, char character) {
  if (character == '\n') {
    QTest::keyClick(target, Qt::Key_Return);
  } else {
    QTest::keyClick(target, character);
  }
}

}  // namespace

TRandomUser::TRandomUser(WindowTest::TMainWindow& window, const TDrawingTracker& drawings,
                         std::uint32_t seed, int events)
    : FWindow(window), FDrawings(drawings), FRandom(seed), FEvents(events) {}

void TRandomUser::Start() {
  QTimer::singleShot(0, &FContext, [this] { Step(); });
}

void TRandomUser::Step() {
  if (Finished()) return;
  // The next step goes into the queue before this one acts, so that a drawing which this step
  // starts finds it among its waiting messages.
  QTimer::singleShot(0, &FContext, [this] { Step(); });
  // During a drawing the user mostly watches, so that the drawing's own seeds and its rounds
  // of message handling get their share of the run.
  if (FDrawings.Depth() > 0 && Pick(3) != 0) return;
  const std::uint32_t burst = 1 + Pick(3);
  for (std::uint32_t i = 0; i < burst && !Finished(); ++i) {
    ++FDone;
    ++FEventsAtDepth[static_cast<std::size_t>(std::min(FDrawings.Depth(), MaxDepth))];
    (this->*PickAction())();
    CheckAfterEvent();
  }
}

TRandomUser::TAction TRandomUser::PickAction() {
  struct TWeight {
    TAction Action;
    std::uint32_t Weight;
  };
  // Between drawings the button is clicked often, so that most events land inside one. Within
  // a drawing a click is rarer, about one per drawing, or the nesting would always sit at the
  // cap and the stream would never leave the first drawing.
  const std::uint32_t buttonWeight = FDrawings.Depth() == 0 ? 8 : 2;
  // A close lets no press start a drawing any more, so closes come only at the stream's end.
  const std::uint32_t closeWeight = FDone >= FEvents - FEvents / 20 ? 3 : 0;
  const std::array<TWeight, 7> weights{{{&TRandomUser::ClickButton, buttonWeight},
                                        {&TRandomUser::ClickOption, 30},
                                        {&TRandomUser::ClickAnywhere, 12},
                                        {&TRandomUser::PressKey, 34},
                                        {&TRandomUser::TypeIntoMemo, 10},
                                        {&TRandomUser::CloseWindow, closeWeight},
                                        {&TRandomUser::PostCloseEvent, closeWeight}}};
  std::uint32_t total = 0;
  for (const TWeight& weight : weights) total += weight.Weight;
  std::uint32_t roll = Pick(total);
  for (const TWeight& weight : weights) {
    if (roll < weight.Weight) return weight.Action;
    roll -= weight.Weight;
  }
  return &TRandomUser::ClickOption;
}

void TRandomUser::ClickButton() {
  if (AtMaxDepth()) {
    ClickOption();
  } else {
    QTest::mouseClick(FWindow.Button(), Qt::LeftButton);
  }
}

void TRandomUser::PostCloseEvent() {
  ++FCloseRequests;
  QCoreApplication::postEvent(FWindow.Window(), new QCloseEvent);
}

void TRandomUser::ClickOption() {
  Toolkit::TRadioGroup& group = Pick(5) < 3 ? *Form1->RotateRBox : *Form1->StyleBox;
  const std::vector<QRadioButton*>& buttons = WindowTest::RadioButtons(&group);
  const auto index = static_cast<std::int32_t>(Pick(static_cast<std::uint32_t>(buttons.size())));
  QRadioButton& button = *buttons[static_cast<std::size_t>(index)];
  const std::int32_t before = group.ItemIndex();
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier,
                    WindowTest::IndicatorPoint(button, PickFraction(), PickFraction()));
  if (group.ItemIndex() != index) {
    Breach("a click on item " + std::to_string(index) + " of " + group.Name() +
           " left ItemIndex at " + std::to_string(group.ItemIndex()));
  }
  if (&group == Form1->StyleBox && before != index && FDrawings.Depth() > 0) {
    ++FStyleChangesDuringDrawings;
  }
}

bool TRandomUser::ReachesButton(const QWidget* target) const {
  const QPushButton* button = FWindow.Button();
  return target == button || button->isAncestorOf(target);
}

void TRandomUser::ClickAnywhere() {
  QWidget* content = FWindow.Content();
  const QPoint point(static_cast<int>(PickFraction() * (content->width() - 1)),
                     static_cast<int>(PickFraction() * (content->height() - 1)));
  QWidget* target = content->childAt(point);
  if (target == nullptr) target = content;
  if (AtMaxDepth() && ReachesButton(target)) {
    ClickOption();
    return;
  }
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, point));
}

void TRandomUser::PressKey() {
  QWidget* target = KeyTarget(FWindow.Window());
  const std::uint32_t choice = Pick(static_cast<std::uint32_t>(NamedKeys.size() + 2));
  if (choice >= NamedKeys.size()) {
    QTest::keyClick(target, Letters[Pick(static_cast<std::uint32_t>(Letters.size()))]);
    return;
  }
  TKeyStroke stroke = NamedKeys[choice];
  // Space or Enter on the focused button clicks it, which must not go past the nesting cap.
  if (IsSpaceOrEnter(stroke) && AtMaxDepth() && ReachesButton(target)) stroke = NamedKeys[0];
  QTest::keyClick(target, stroke.Key, stroke.Modifiers);
}

void TRandomUser::TypeIntoMemo() {
  // A person clicks into the text first, which gives it the focus, and then types.
  QPlainTextEdit* memo = FWindow.Memo();
  QWidget* area = memo->viewport();
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier,
                    QPoint(static_cast<int>(PickFraction() * (area->width() - 1)),
                           static_cast<int>(PickFraction() * (area->height() - 1))));
  if (QApplication::focusWidget() != memo) Breach("a click into Memo1 did not give it the focus");
  QWidget* target = KeyTarget(FWindow.Window());
  const std::uint32_t length = 1 + Pick(8);
  for (std::uint32_t i = 0; i < length; ++i) {
    Type(target, TypedCharacters[Pick(static_cast<std::uint32_t>(TypedCharacters.size()))]);
  }
}

void TRandomUser::CloseWindow() {
  ++FCloseRequests;
  FWindow.Window()->close();
  if (!Toolkit::Application->Terminated()) {
    Breach("closing the window did not mark the application as ending");
  }
}

void TRandomUser::CheckAfterEvent() {
  const QWidget* window = FWindow.Window();
  if (window == nullptr || !window->isVisible()) {
    Breach("the main window is gone or hidden");
    // Nothing more can be sent to it.
    FDone = FEvents;
    return;
  }
  for (const Toolkit::TRadioGroup* group : {Form1->RotateRBox, Form1->StyleBox}) {
    if (const std::string problem = WindowTest::GroupDisagreement(*group); !problem.empty()) {
      Breach(problem);
    }
  }
  if (FDrawings.Depth() > MaxDepth) {
    Breach(std::to_string(FDrawings.Depth()) + " drawings under way at once");
  }
  if (Toolkit::Application->Terminated()) {
    if (FStartedAtEnd < 0) {
      FStartedAtEnd = FDrawings.Started();
    } else if (FDrawings.Started() != FStartedAtEnd) {
      Breach("a press started a drawing after the close");
    }
  }
}

void TRandomUser::Breach(const std::string& what) {
  // The first few tell what went wrong; a fault that repeats after every event would
  // otherwise bury them.
  constexpr std::size_t kept = 20;
  if (FBreaches.size() < kept) FBreaches.push_back("event " + std::to_string(FDone) + ": " + what);
}

}  // namespace Stress
