// The explorer's window on Qt's offscreen platform, worked with the keyboard alone and with the
// mouse as a person would: every picture it shows is the renderer's PNG for the same options,
// pixel for pixel, on the bitmap and on the screen; a change that comes while 100,000 seeds are
// drawn replaces that drawing; the growth plays and stops; Save… writes the renderer's bytes and
// tells in the form why a file could not be written; bad input is answered in the form and the
// last good picture stays; and the main window's Explore… opens it with the main window's turn
// and style. Each test runs in a process of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControlWidgets.h"
#include "Explorer/ExplorerModel.h"
#include "Explorer/ExplorerStart.h"
#include "Explorer/U_Explorer.h"
#include "MainWindow.h"
#include "MessageHook.h"
#include "Pictures.h"
#include "Toolkit/Commands.h"
#include "Toolkit/PictureFile.h"

using namespace WindowTest;
using Toolkit::Application;

namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the renderer with these arguments; whether it succeeded.
bool RunRenderer(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(VANTRELLE_RENDER_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execv(VANTRELLE_RENDER_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The file the renderer writes for the explorer's options (its own words for them) to a file
// named `name`, with `--output` or `--animate` as `outputOption` says.
QByteArray RendererFile(std::vector<std::string> arguments, const QString& name,
                        const std::string& outputOption = "--output") {
  const QTemporaryDir dir;
  const QString path = dir.filePath(name);
  arguments.push_back(outputOption);
  arguments.push_back(path.toStdString());
  EXPECT_TRUE(RunRenderer(arguments)) << testing::PrintToString(arguments);
  return ReadFile(path);
}

QImage RendererImage(const std::vector<std::string>& arguments) {
  return QImage::fromData(RendererFile(arguments, QStringLiteral("r.png")))
      .convertToFormat(QImage::Format_RGB32);
}

// The command line that gives the options: the query's names are the options' own.
std::vector<std::string> ArgumentsOf(const Render::TRenderOptions& options) {
  std::vector<std::string> arguments;
  const std::string query = Explorer::QueryOf(options);
  std::size_t start = 0;
  while (start < query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string part = query.substr(start, end - start);
    const std::size_t equals = part.find('=');
    if (part.substr(0, equals) == "spirals") {
      arguments.push_back("--spirals");
    } else {
      arguments.push_back("--" + part.substr(0, equals));
      arguments.push_back(part.substr(equals + 1));
    }
    start = end + 1;
  }
  return arguments;
}

Render::TRenderOptions OptionsOf(const std::vector<std::string>& arguments) {
  const auto parsed = Explorer::ParseExploreArguments(arguments);
  EXPECT_TRUE(std::holds_alternative<Render::TRenderOptions>(parsed));
  return std::get<Render::TRenderOptions>(parsed);
}

// Keys and clicks as the platform delivers them, through the window, so that the form's
// shortcuts and the tab order see them as they see a person's.
void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus->window()->windowHandle(), Qt::Key(key), modifiers);
}
void Type(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, text);
}
void Click(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                    widget->mapTo(widget->window(), at));
}
void Click(QWidget* widget) {
  Click(widget, widget->rect().center());
}

QWidget* Focused() {
  return QApplication::focusWidget();
}

// The explorer as the program's main form, as `Vantrelle --explore` opens it.
class ExplorerWindow : public testing::Test {
 protected:
  void Open(const Render::TRenderOptions& options = Explorer::DefaultOptions()) {
    Application->Initialize();
    Application->CreateForm(ExplorerForm);
    ExplorerForm->Explore(options);
    ExplorerForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(ExplorerForm)));
  }
  void TearDown() override {
    Toolkit::SetSaveFileAnswer({});
    if (Toolkit::TForm* form = Application->MainForm()) form->Close();
    Application->Run();
  }

  static QImage Shown() { return ImageOf(*ExplorerForm->Picture->Picture()); }

  // The picture is the renderer's for the explorer's options, in the bitmap and on the screen.
  static void ExpectRenderersPicture() {
    SCOPED_TRACE(Explorer::QueryOf(ExplorerForm->Options()));
    ASSERT_FALSE(ExplorerForm->Drawing());
    QCoreApplication::processEvents();
    const QImage expected = RendererImage(ArgumentsOf(ExplorerForm->Options()));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(Shown() == expected);
    EXPECT_TRUE(ScreenImage(WidgetOf(ExplorerForm->Picture)) == expected);
  }
};

TEST_F(ExplorerWindow, PicturesAreTheRenderersForEveryOptionSet) {
  Open();
  ExpectRenderersPicture();
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--turn", "137.5", "--seeds", "2000", "--style", "1"},
           {"--turn-fraction", "13/34", "--spirals"},
           {"--rotation", "2", "--colour-by", "21", "--spirals"},
           {"--rotation", "1", "--style", "1", "--colour-by", "34"},
           {"--turn", "0.5", "--seeds", "1"},
           {"--turn-fraction", "1/2", "--seeds", "3000", "--spirals"},
       }) {
    ExplorerForm->Explore(OptionsOf(arguments));
    ExpectRenderersPicture();
  }
  // The counts as the renderer tells them, in words and ring by ring.
  ExplorerForm->Explore(OptionsOf({}));
  EXPECT_EQ(ExplorerForm->CountsLabel->Caption(), "Spirals near the rim: 55 one way, 89 the other");
  ExplorerForm->TableBox->SetChecked(true);
  const QTemporaryDir dir;
  const QByteArray table = [&] {
    const QString path = dir.filePath(QStringLiteral("counts.txt"));
    const std::string command =
        std::string(VANTRELLE_RENDER_BINARY) + " --counts > '" + path.toStdString() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFile(path);
  }();
  EXPECT_EQ(Toolkit::JoinLines(ExplorerForm->TableMemo->Lines(), "\n"), table.toStdString());
}

TEST_F(ExplorerWindow, SizeAndSeedsFromTheStartHold) {
  Open(OptionsOf({"--turn", "99.9", "--seeds", "5000", "--size", "300", "--spirals"}));
  EXPECT_EQ(ExplorerForm->Picture->Picture()->Width(), 300);
  ExpectRenderersPicture();
}

// The keyboard alone, from the focus the window opens with: the slider's keys, the turn
// typed, the main window's turns, the style, the seeds, the spirals and the saves.
TEST_F(ExplorerWindow, KeyboardAlone) {
  Open();
  auto* bar = &WidgetAs<QSlider>(ExplorerForm->TurnBar);
  ASSERT_EQ(Focused(), bar);
  Key(Qt::Key_Right);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "222.5");
  ExpectRenderersPicture();
  Key(Qt::Key_PageUp);
  Key(Qt::Key_Down);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "223.49");
  ExpectRenderersPicture();
  Key(Qt::Key_End);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "359.99");
  Key(Qt::Key_Home);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "0");
  ExpectRenderersPicture();

  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), WidgetOf(ExplorerForm->TurnEdit));
  Type(QStringLiteral("21/34"));
  EXPECT_EQ(ExplorerForm->TurnBox->ItemIndex(), 1);
  EXPECT_EQ(ExplorerForm->Options().Rotation, 1);
  EXPECT_FALSE(ExplorerForm->Options().Turn.has_value());
  EXPECT_EQ(bar->value(), 22235);
  ExpectRenderersPicture();

  Key(Qt::Key_Tab);  // the main window's turns, at the one chosen
  Key(Qt::Key_Down);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "34/55");
  Key(Qt::Key_Tab);  // the style
  Key(Qt::Key_Down);
  EXPECT_EQ(ExplorerForm->Options().Style, 1);
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), WidgetOf(ExplorerForm->SeedsEdit));
  Type(QStringLiteral("2000"));
  Key(Qt::Key_Tab);  // which commits the number typed
  EXPECT_EQ(ExplorerForm->Options().Seeds, 2000);
  Key(Qt::Key_Space);
  EXPECT_TRUE(ExplorerForm->Options().Spirals);
  ExpectRenderersPicture();
  const std::vector<std::string> arguments{"--rotation", "2",    "--style",  "1",
                                           "--seeds",    "2000", "--spirals"};
  EXPECT_EQ(ArgumentsOf(ExplorerForm->Options()), arguments);

  // Save… on Space, three times: PNG, SVG and the growth's GIF, each the renderer's bytes.
  const QTemporaryDir dir;
  std::vector<std::string> answers{dir.filePath("k.png").toStdString(),
                                   dir.filePath("k.svg").toStdString(),
                                   dir.filePath("k.gif").toStdString()};
  std::vector<Toolkit::TSaveFileQuestion> asked;
  Toolkit::SetSaveFileAnswer([&](const Toolkit::TSaveFileQuestion& question) {
    asked.push_back(question);
    const std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
  Key(Qt::Key_Tab);  // the colours
  Key(Qt::Key_Tab);  // the table
  Key(Qt::Key_Tab);  // Grow
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), WidgetOf(ExplorerForm->SaveBtn));
  for (int save = 0; save < 3; ++save) Key(Qt::Key_Space);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].Extension, "png");
  ASSERT_EQ(asked[0].MoreTypes.size(), 2u);
  EXPECT_EQ(asked[0].MoreTypes[1].Extension, "gif");
  EXPECT_EQ(ReadFile(dir.filePath("k.png")), RendererFile(arguments, "r.png"));
  EXPECT_EQ(ReadFile(dir.filePath("k.svg")), RendererFile(arguments, "r.svg"));
  EXPECT_EQ(ReadFile(dir.filePath("k.gif")), RendererFile(arguments, "r.gif", "--animate"));
  EXPECT_EQ(ExplorerForm->NoteLabel->Caption(),
            "Saved as \"" + dir.filePath("k.gif").toStdString() + "\".");
}

TEST_F(ExplorerWindow, Mouse) {
  Open();
  Click(RadioButton(ExplorerForm->TurnBox, 2),
        IndicatorPoint(*RadioButton(ExplorerForm->TurnBox, 2), 0.5, 0.5));
  EXPECT_EQ(ExplorerForm->Options().Rotation, 2);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "34/55");
  Click(RadioButton(ExplorerForm->StyleBox, 1),
        IndicatorPoint(*RadioButton(ExplorerForm->StyleBox, 1), 0.5, 0.5));
  auto& spirals = WidgetAs<QCheckBox>(ExplorerForm->SpiralsBox);
  Click(&spirals, QPoint(6, spirals.height() / 2));
  EXPECT_TRUE(ExplorerForm->Options().Spirals);
  ExpectRenderersPicture();
  // Colour by the second family the counts offer.
  ASSERT_EQ(RadioButtons(ExplorerForm->ColourBox).size(), 3u);
  QRadioButton* second = RadioButton(ExplorerForm->ColourBox, 2);
  const std::string offered = second->text().toStdString();
  Click(second, IndicatorPoint(*second, 0.5, 0.5));
  EXPECT_EQ(std::to_string(ExplorerForm->Options().ColourBy) + " arms", offered);
  ExpectRenderersPicture();
  // A click on the slider's track moves the turn.
  auto* bar = &WidgetAs<QSlider>(ExplorerForm->TurnBar);
  const int before = bar->value();
  Click(bar, QPoint(bar->width() - 4, bar->height() / 2));
  EXPECT_GT(bar->value(), before);
  EXPECT_EQ(Explorer::TurnText(Explorer::PositionTurn(bar->value())),
            ExplorerForm->TurnEdit->Text());
  ExpectRenderersPicture();
}

// The growth as the main form draws it, a picture after every sixteenth seed, and Stop, which
// finishes the picture at once.
TEST_F(ExplorerWindow, GrowAndStop) {
  Open();
  std::vector<QImage> steps;
  {
    const TMessageHook hook([&](int) {
      if (ExplorerForm->Growing() && (steps.empty() || !(steps.back() == Shown()))) {
        steps.push_back(Shown());
      }
    });
    Click(WidgetOf(ExplorerForm->GrowBtn));
  }
  EXPECT_EQ(steps.size(), static_cast<std::size_t>(MessageRoundsPerDrawing));
  EXPECT_EQ(ExplorerForm->GrowBtn->Caption(), "Grow");
  ExpectRenderersPicture();

  bool stopped = false;
  {
    const TMessageHook hook([&](int call) {
      if (call != 3) return;
      EXPECT_EQ(ExplorerForm->GrowBtn->Caption(), "Stop");
      Click(WidgetOf(ExplorerForm->GrowBtn));
      stopped = !ExplorerForm->Growing() && ExplorerForm->Drawing() &&
                ExplorerForm->GrowBtn->Caption() == "Grow";
    });
    Click(WidgetOf(ExplorerForm->GrowBtn));
  }
  EXPECT_TRUE(stopped);
  ExpectRenderersPicture();
}

// A drag while 100,000 seeds are drawn: each new value replaces the drawing under way, and the
// picture that is finished is the newest value's, the only one finished.
TEST_F(ExplorerWindow, ANewerValueReplacesTheDrawingUnderWay) {
  Open();
  auto* bar = &WidgetAs<QSlider>(ExplorerForm->TurnBar);
  const std::int32_t finished = ExplorerForm->FinishedDrawings();
  std::vector<int> values{13750, 13760, 13770};
  int calls = 0;
  {
    const TMessageHook hook([&](int call) {
      calls = call;
      if (!values.empty() && ExplorerForm->Drawing()) {
        bar->setValue(values.front());
        values.erase(values.begin());
      }
    });
    ExplorerForm->SeedsEdit->SetValue(100000);
  }
  EXPECT_TRUE(values.empty());
  EXPECT_GT(calls, 3);
  EXPECT_EQ(ExplorerForm->FinishedDrawings(), finished + 1);
  EXPECT_EQ(ExplorerForm->ReplacedDrawings(), 3);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "137.7");
  EXPECT_EQ(ExplorerForm->Options().Seeds, 100000);
  ExpectRenderersPicture();
}

// Once many seeds are drawn, their spirals are counted while the window handles its messages:
// the finished seeds show meanwhile, and a newer value that comes then replaces the drawing as
// one during the seeds does, its counts and picture the newer value's. On a picture this large
// even the last of 10,000 seeds shows, so that all of them showing is the seeds' end; the
// spirals are drawn, so that their lines come after the count.
TEST_F(ExplorerWindow, MessagesAreHandledWhileTheSpiralsOfManySeedsAreCounted) {
  Open(OptionsOf({"--seeds", "10000", "--size", "1200", "--spirals"}));
  auto* bar = &WidgetAs<QSlider>(ExplorerForm->TurnBar);
  const std::int32_t finished = ExplorerForm->FinishedDrawings();
  const std::int32_t replaced = ExplorerForm->ReplacedDrawings();
  // The seeds of the turn a step along the slider, before their spirals are drawn.
  const Explorer::TTurnSetting step = Explorer::PositionTurn(bar->value() + 1);
  Render::TRenderOptions seedsOnly = ExplorerForm->Options();
  seedsOnly.Rotation = step.Turn ? 0 : step.Rotation;
  seedsOnly.Turn = step.Turn;
  seedsOnly.Spirals = false;
  const QImage allSeeds = RendererImage(ArgumentsOf(seedsOnly));
  ASSERT_FALSE(allSeeds.isNull());
  int whileCounted = 0;
  {
    const TMessageHook hook([&](int) {
      if (!ExplorerForm->Drawing() || !(Shown() == allSeeds)) return;
      if (++whileCounted == 1) bar->setValue(13760);
    });
    bar->setValue(bar->value() + 1);
  }
  EXPECT_GE(whileCounted, 1);
  EXPECT_EQ(ExplorerForm->FinishedDrawings(), finished + 1);
  EXPECT_EQ(ExplorerForm->ReplacedDrawings(), replaced + 1);
  EXPECT_EQ(ExplorerForm->TurnEdit->Text(), "137.6");
  const Render::TRenderOptions& options = ExplorerForm->Options();
  EXPECT_EQ(ExplorerForm->CountsLabel->Caption(),
            "Spirals near the rim: " + Explorer::CountsWords(Spirals::AnalyseDrawing(
                                           Render::TurnOf(options), options.Style,
                                           {options.Size / 2, options.Size / 2}, options.Seeds)));
  ExpectRenderersPicture();
}

// The ring table is of fixed pitch, so that its columns line up, whatever face the desktop
// takes for the layout's Courier New.
TEST_F(ExplorerWindow, TheRingTableIsOfFixedPitch) {
  Open();
  const QFont font = WidgetOf(ExplorerForm->TableMemo)->font();
  EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
  const QFontMetricsF metrics(font);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiiiiiiii")),
            metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW")));
}

// Bad input is answered in the form's note; the picture and the options stay the last good.
TEST_F(ExplorerWindow, BadInputKeepsTheLastPicture) {
  Open(OptionsOf({"--turn", "137.5"}));
  const QImage good = Shown();
  const Render::TRenderOptions options = ExplorerForm->Options();
  const struct {
    Toolkit::TEdit* Edit;
    QString Typed;
    std::string Says;
  } cases[] = {
      {ExplorerForm->TurnEdit, "", "Type a turn"},
      {ExplorerForm->TurnEdit, "abc", "Type the turn as degrees"},
      {ExplorerForm->TurnEdit, "360", "below 360"},
      {ExplorerForm->TurnEdit, "-1", "cannot be negative"},
      {ExplorerForm->TurnEdit, "0/0", "0 below the line"},
      {ExplorerForm->TurnEdit, "5/3", "less than a full turn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    // The whole text at once, pasted over what the edit holds, since its beginnings may be good.
    auto& edit = WidgetAs<QLineEdit>(c.Edit);
    edit.setFocus();
    edit.selectAll();
    if (c.Typed.isEmpty()) {
      QTest::keyClick(&edit, Qt::Key_Delete);
    } else {
      QApplication::clipboard()->setText(c.Typed);
      QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_EQ(c.Edit->Text(), c.Typed.toStdString());
    EXPECT_NE(ExplorerForm->NoteLabel->Caption().find(c.Says), std::string::npos)
        << ExplorerForm->NoteLabel->Caption();
    EXPECT_EQ(ExplorerForm->Options(), options);
    EXPECT_TRUE(Shown() == good);
    edit.selectAll();
    QTest::keyClicks(&edit, "137.5");
    EXPECT_EQ(ExplorerForm->NoteLabel->Caption(), "");
  }
  ExpectRenderersPicture();

  // The number of seeds is held from 1 to 100,000 by its number edit, which the note then says,
  // even where the seeds were at that end already; what is no number leaves the seeds as they
  // were, and a good number takes the note away.
  auto& seeds = WidgetAs<QSpinBox>(ExplorerForm->SeedsEdit);
  const struct {
    QString Typed;
    std::int32_t Seeds;
    std::string Note;
  } numbers[] = {
      {"many", 901, ""},
      {"0", 1, "Seeds go from 1 to 100,000: the number typed is drawn as 1 seed."},
      {"100001", 100000, "Seeds go from 1 to 100,000: the number typed is drawn as 100,000 seeds."},
      {"-5", 1, "Seeds go from 1 to 100,000: the number typed is drawn as 1 seed."},
      {"250", 250, ""},
  };
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.Typed.toStdString());
    seeds.setFocus();
    seeds.selectAll();
    QTest::keyClicks(&seeds, n.Typed);
    QTest::keyClick(&seeds, Qt::Key_Return);
    EXPECT_EQ(ExplorerForm->Options().Seeds, n.Seeds);
    EXPECT_EQ(seeds.text().toStdString(), std::to_string(n.Seeds));
    EXPECT_EQ(ExplorerForm->NoteLabel->Caption(), n.Note);
    if (n.Seeds == 901) {
      EXPECT_TRUE(Shown() == good);
    }
  }
  ExpectRenderersPicture();
}

// A save where no file can be made says why in the form, and the picture stays.
TEST_F(ExplorerWindow, ASaveThatFailsSaysWhy) {
  Open();
  const QTemporaryDir dir;
  const QString notAFolder = dir.filePath(QStringLiteral("file"));
  QFile file(notAFolder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::string path = (notAFolder + QStringLiteral("/s.png")).toStdString();
  Toolkit::SetSaveFileAnswer([&](const Toolkit::TSaveFileQuestion&) { return path; });
  const QImage before = Shown();
  Click(WidgetOf(ExplorerForm->SaveBtn));
  EXPECT_EQ(ExplorerForm->NoteLabel->Caption(),
            "The picture could not be saved as \"" + path +
                "\": Not a directory. The file was left as it was.");
  EXPECT_TRUE(Shown() == before);
  EXPECT_EQ(ReadFile(notAFolder), QByteArray());
}

// The main window's Explore… opens the explorer with the main window's turn and style; its
// close hides it and leaves the main window, and a second Explore… shows it again.
TEST(ExplorerFromTheMainWindow, CarriesTheMainWindowsTurnAndStyle) {
  const TMainWindow window;
  Explorer::AddExploreCommand(*Form1);
  const std::vector<Toolkit::TCommand>& commands = *Form1->Image1->Commands();
  const auto explore =
      std::find_if(commands.begin(), commands.end(),
                   [](const Toolkit::TCommand& c) { return c.Caption == "Explore\u2026"; });
  ASSERT_NE(explore, commands.end());
  EXPECT_TRUE(Toolkit::CommandEnabled(*explore));
  for (const auto& [rotation, style] : {std::pair{2, 1}, std::pair{1, 0}}) {
    Form1->RotateRBox->SetItemIndex(rotation);
    Form1->StyleBox->SetItemIndex(style);
    ASSERT_TRUE(Toolkit::RunCommand(*explore));
    ASSERT_NE(ExplorerForm, nullptr);
    EXPECT_TRUE(ExplorerForm->Visible());
    EXPECT_TRUE(WidgetOf(ExplorerForm)->isVisible());
    EXPECT_EQ(ExplorerForm->Options().Rotation, rotation);
    EXPECT_EQ(ExplorerForm->Options().Style, style);
    EXPECT_EQ(ExplorerForm->TurnBox->ItemIndex(), rotation);
    const QImage expected =
        RendererImage({"--rotation", std::to_string(rotation), "--style", std::to_string(style)});
    EXPECT_TRUE(ImageOf(*ExplorerForm->Picture->Picture()) == expected);
    Application->RequestClose(*ExplorerForm);
    EXPECT_FALSE(WidgetOf(ExplorerForm)->isVisible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(WidgetOf(Form1)->isVisible());
  }
}

}  // namespace
