// What the window offers beyond its looks, on Qt's offscreen platform: what assistive technology
// reads of every control (role, name, description, states) before, during and after a drawing
// (the events it is sent need a platform bridge, and are checked through AT-SPI by
// tests/e2e/accessibility.sh); and the picture's menu, which copies the
// picture to the clipboard and saves it to a file, both as the very PNG the renderer writes for
// the same options. Each test runs in a process of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "ControlWidgets.h"
#include "MainWindow.h"
#include "MessageHook.h"
#include "Program/U_Vantrelle.h"
#include "QtBackend/QtConvert.h"
#include "Toolkit/PictureFile.h"

using namespace WindowTest;
using QtBackend::ToQString;
using Toolkit::Application;

namespace {

// What assistive technology is told of one control.
struct TAccessibleView {
  QAccessible::Role Role = QAccessible::NoRole;
  QString Name;
  QString Description;
  QAccessible::State State;
};

// The notice inside the picture that a screen reader speaks wherever the focus is: its name and
// whether it shows, or an empty name when there is none.
std::pair<QString, bool> NoticeOf(QWidget* picture) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picture);
  for (int i = 0; face != nullptr && i < face->childCount(); ++i) {
    QAccessibleInterface* child = face->child(i);
    if (child != nullptr && child->role() == QAccessible::Notification) {
      return {child->text(QAccessible::Name), !child->state().invisible};
    }
  }
  return {};
}

TAccessibleView ViewOf(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  if (face == nullptr) return {};
  return {face->role(), face->text(QAccessible::Name), face->text(QAccessible::Description),
          face->state()};
}

QByteArray ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The renderer's PNG for these options, as the renderer itself writes it.
QByteArray RendererPng(int rotation, int style) {
  const QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("r.png")).toStdString();
  const pid_t child = fork();
  if (child == 0) {
    const std::string r = std::to_string(rotation);
    const std::string s = std::to_string(style);
    execl(VANTRELLE_RENDER_BINARY, VANTRELLE_RENDER_BINARY, "--rotation", r.c_str(), "--style",
          s.c_str(), "--output", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return {};
  }
  return ReadFile(path);
}

// The picture's menu as it is open now, or nullptr.
QMenu* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* ActionOf(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

// A right-click and keys as the platform delivers them, through the picture's window, so that
// Qt makes of them the context-menu event it makes of a person's.
void RightClick(QWidget* picture, QPoint at) {
  QTest::mouseClick(picture->window()->windowHandle(), Qt::RightButton, {},
                    picture->mapTo(picture->window(), at));
}
void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(widget->window()->windowHandle(), Qt::Key(key), modifiers);
}

// Picks an item of the open menu as a click on it does: the menu closes, then the item runs.
// False when no menu is open or the item is missing or greyed.
bool Choose(const QString& item) {
  const QPointer<QMenu> menu = OpenMenu();
  if (menu == nullptr) return false;
  QAction* action = ActionOf(menu, item);
  if (action == nullptr || !action->isEnabled()) return false;
  menu->hide();
  action->trigger();
  if (menu != nullptr) menu->close();
  return true;
}

const QString CopyText = QStringLiteral("Copy Picture");
const QString SaveText = QStringLiteral("Save Picture As\u2026");

void DrawWith(int rotation, int style) {
  Form1->RotateRBox->SetItemIndex(rotation);
  Form1->StyleBox->SetItemIndex(style);
  QTest::keyClick(WidgetOf(Form1->DrawBtn), Qt::Key_Space);
  QCoreApplication::processEvents();
}

}  // namespace

// Each test opens the main window in a process of its own, since a program shows its main
// form once; the window's end is the application's run's end.
class PictureAccess : public testing::Test {
 protected:
  void SetUp() override { FMainWindow = std::make_unique<const TMainWindow>(); }
  void TearDown() override { FMainWindow.reset(); }

  std::unique_ptr<const TMainWindow> FMainWindow;
};

TEST_F(PictureAccess, AccessibleTreeBeforeDuringAndAfterADrawing) {
  struct TExpected {
    Toolkit::TControl* Control;
    QAccessible::Role Role;
    QString Name;
    bool Focusable;
  };
  // The names are the captions, or the layout's own where a control shows none.
  const std::vector<TExpected> controls{
      {Form1, QAccessible::Window, QStringLiteral("Vantrelle"), false},
      {Form1->Image1, QAccessible::Graphic, QStringLiteral("Sunflower"), true},
      {Form1->DrawBtn, QAccessible::Button, QStringLiteral("Draw Sunflower"), true},
      {Form1->Memo1, QAccessible::EditableText,
       QStringLiteral("About Fibonacci numbers and \u03C6"), true},
      {Form1->RotateRBox, QAccessible::Grouping, QStringLiteral("Rotate for each seed"), false},
      {Form1->StyleBox, QAccessible::Grouping, QStringLiteral("Style"), false},
  };
  const auto checkAll = [&](const QString& pictureDescription, bool pictureBusy) {
    for (const TExpected& expected : controls) {
      const TAccessibleView view = ViewOf(WidgetOf(expected.Control));
      const QString what = ToQString(expected.Control->Name());
      EXPECT_TRUE(view.Role == expected.Role) << qPrintable(what);
      EXPECT_EQ(view.Name, expected.Name);
      const QString description = expected.Control == Form1->Image1
                                      ? pictureDescription
                                      : ToQString(expected.Control->AccessibleDescription());
      EXPECT_TRUE(!description.isEmpty()) << qPrintable(what + " has no description");
      EXPECT_EQ(view.Description, description);
      EXPECT_TRUE(bool(view.State.focusable) == expected.Focusable) << qPrintable(what);
      EXPECT_TRUE(bool(view.State.busy) == (pictureBusy && expected.Control == Form1->Image1))
          << qPrintable(what);
      EXPECT_TRUE(!view.State.invisible) << qPrintable(what);
    }
  };
  // The texts the window shows stay as laid out: the names are added, not put in their place.
  EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(Form1->DrawBtn))->text(),
            QStringLiteral("Draw Sunflower"));
  EXPECT_EQ(qobject_cast<QGroupBox*>(WidgetOf(Form1->RotateRBox))->title(),
            QStringLiteral("Rotate for each seed"));
  ASSERT_TRUE(ViewOf(WidgetOf(Form1->DrawBtn)).State.focused);

  checkAll(QStringLiteral("Empty"), false);
  QWidget* picture = WidgetOf(Form1->Image1);
  ASSERT_TRUE(!NoticeOf(picture).second);
  bool checkedDuring = false;
  {
    const TMessageHook hook([&](int call) {
      if (call != 20) return;
      checkAll(QStringLiteral("Empty"), true);
      checkedDuring = true;
    });
    DrawWith(1, 1);
  }
  ASSERT_TRUE(checkedDuring);
  const QString drawn = QStringLiteral(
      "Sunflower of 901 seeds, each turned 360\u00B0 \u00D7 21/34 from the one before, seeds "
      "that grow on a linear spiral");
  checkAll(drawn, false);
  // The end of the drawing is told wherever the focus is, by a notice that now shows.
  EXPECT_EQ(NoticeOf(picture), std::make_pair(drawn, true));
}

TEST_F(PictureAccess, PictureMenuCopiesAndSavesTheRenderersPng) {
  QWidget* picture = WidgetOf(Form1->Image1);
  // Before the first drawing there is nothing to take.
  RightClick(picture, QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() != nullptr; }));
  ASSERT_TRUE(!ActionOf(OpenMenu(), CopyText)->isEnabled());
  ASSERT_TRUE(!ActionOf(OpenMenu(), SaveText)->isEnabled());
  // The menu shows the keys that run its commands from anywhere in the window.
  EXPECT_EQ(ActionOf(OpenMenu(), CopyText)->shortcut().toString(), QStringLiteral("Ctrl+C"));
  EXPECT_EQ(ActionOf(OpenMenu(), SaveText)->shortcut().toString(), QStringLiteral("Ctrl+S"));
  OpenMenu()->close();

  const QTemporaryDir dir;
  const std::string target = dir.filePath(QStringLiteral("kept.png")).toStdString();
  {
    QFile older(QString::fromStdString(target));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older picture\n");
  }
  EXPECT_EQ(chmod(target.c_str(), 0640), 0);
  Toolkit::SetSaveFileAnswer([&target](const Toolkit::TSaveFileQuestion&) { return target; });

  struct TCase {
    int Rotation;
    int Style;
    int OpenWith;  // 0: the right mouse button, else a key
    Qt::KeyboardModifiers Modifiers;
  };
  const std::vector<TCase> cases{
      {0, 0, 0, {}}, {2, 1, Qt::Key_Menu, {}}, {1, 0, Qt::Key_F10, Qt::ShiftModifier}};
  for (const TCase& c : cases) {
    const QString trace = QStringLiteral("rotation %1 style %2").arg(c.Rotation).arg(c.Style);
    DrawWith(c.Rotation, c.Style);
    const QByteArray expected = RendererPng(c.Rotation, c.Style);
    EXPECT_TRUE(!expected.isEmpty()) << qPrintable(trace);

    for (const QString& item : {CopyText, SaveText}) {
      if (c.OpenWith == 0) {
        RightClick(picture, QPoint(100, 100));
      } else {
        // The keys work once the picture has the focus, as a click gives it.
        QTest::mouseClick(picture->window()->windowHandle(), Qt::LeftButton, {},
                          picture->mapTo(picture->window(), QPoint(100, 100)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture->hasFocus(); }));
        KeyClick(picture, c.OpenWith, c.Modifiers);
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() != nullptr; })) << qPrintable(trace);
      QGuiApplication::clipboard()->clear();
      EXPECT_TRUE(Choose(item)) << qPrintable(trace + " " + item);
      if (item == CopyText) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(data != nullptr && data->data(QStringLiteral("image/png")) == expected)
            << qPrintable(trace);
      } else {
        EXPECT_TRUE(ReadFile(target) == expected) << qPrintable(trace);
        struct stat status {};
        EXPECT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777u, 0640u);
      }
    }
  }
  ASSERT_TRUE(FMainWindow->ErrorBoxes().empty());
  Toolkit::SetSaveFileAnswer({});
}

TEST_F(PictureAccess, FailedSaveShowsWhyAndLeavesTheFileAlone) {
  DrawWith(0, 0);
  const QTemporaryDir dir;
  const std::string missing = dir.filePath(QStringLiteral("no/such/folder/p.png")).toStdString();
  Toolkit::SetSaveFileAnswer([&missing](const Toolkit::TSaveFileQuestion&) { return missing; });
  QWidget* picture = WidgetOf(Form1->Image1);
  RightClick(picture, QPoint(50, 50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMenu() != nullptr; }));
  ASSERT_TRUE(Choose(SaveText));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FMainWindow->ErrorBoxes().size() == std::size_t{1}; }));
  EXPECT_EQ(FMainWindow->ErrorBoxes().front().Text,
            QString::fromStdString("The picture could not be saved as \"" + missing +
                                   "\": No such file or directory."));
  ASSERT_TRUE(!QFile::exists(QString::fromStdString(missing)));
  Toolkit::SetSaveFileAnswer({});
}

// The save dialog itself, answered as a person answers it: it starts on sunflower.png, offers
// PNG pictures, takes a name of another type ("c.jpg") for a PNG under that name with .png
// added, and the next time starts in the folder saved to.
TEST_F(PictureAccess, TheSaveDialogAddsTheExtensionAndStartsInTheLastFolder) {
  DrawWith(2, 0);
  const QByteArray expected = RendererPng(2, 0);
  const QTemporaryDir dir;
  struct TSeen {
    QString Title;
    QStringList Filters;
    QString Folder;
    QString Proposed;
  };
  // Shows the dialog with Ctrl+S from the button and answers it, once it is up, with `name`
  // (an empty one cancels); gives what the dialog showed.
  const auto saveAnswering = [](const QString& name) {
    TSeen seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      answer.stop();
      seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath(),
              dialog->selectedFiles().value(0)};
      if (name.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
      }
    });
    answer.start(0);
    QTest::keyClick(WidgetOf(Form1->DrawBtn), Qt::Key_S, Qt::ControlModifier);
    answer.stop();
    return seen;
  };
  const TSeen first = saveAnswering(dir.filePath(QStringLiteral("c.jpg")));
  EXPECT_EQ(first.Title, QStringLiteral("Save Picture As"));
  EXPECT_EQ(first.Filters, QStringList{QStringLiteral("PNG pictures (*.png)")});
  EXPECT_EQ(QFileInfo(first.Proposed).fileName(), QStringLiteral("sunflower.png"));
  EXPECT_TRUE(ReadFile(dir.filePath(QStringLiteral("c.jpg.png")).toStdString()) == expected);
  EXPECT_TRUE(!QFile::exists(dir.filePath(QStringLiteral("c.jpg"))));

  const TSeen second = saveAnswering({});
  EXPECT_EQ(second.Folder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(second.Proposed, dir.filePath(QStringLiteral("sunflower.png")));
  EXPECT_TRUE(!QFile::exists(dir.filePath(QStringLiteral("sunflower.png"))));
  ASSERT_TRUE(FMainWindow->ErrorBoxes().empty());
}
