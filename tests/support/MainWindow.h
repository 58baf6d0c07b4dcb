// The real main window under test: the application object, Form1 built from its layout and
// shown by the Qt backend, and the Qt widgets that stand for its controls, so that a test can
// click and type on them through Qt as a person would. Every error box that shows is noted and
// answered with Enter, as a person would answer it, so that the run goes on and the test can
// read what it said. A process holds one window, since the toolkit has one application object:
// make one TMainWindow per test program.
#pragma once

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <vector>

#include "Program/U_Vantrelle.h"

namespace WindowTest {

/// One error box as it showed.
struct TErrorBox {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

class TMainWindow {
 public:
  /// Initialises the application, creates Form1, shows it and waits until it is active;
  /// throws std::runtime_error when it does not become active.
  TMainWindow();
  /// Ends the application's run, which frees the form, its windows and Qt's application while
  /// the test can still see what goes wrong.
  ~TMainWindow();
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  // The widgets as the window was shown; each turns null should the backend free it.
  /// The top-level window of Form1.
  QWidget* Window() const noexcept { return FWindow.data(); }
  /// The widget the controls sit on, inside the window's scroll area.
  QWidget* Content() const noexcept { return FContent.data(); }
  QPushButton* Button() const noexcept { return FButton.data(); }
  QPlainTextEdit* Memo() const noexcept { return FMemo.data(); }
  QWidget* Picture() const noexcept { return FPicture.data(); }

  /// The error boxes shown so far, in order.
  const std::vector<TErrorBox>& ErrorBoxes() const noexcept { return FErrorBoxes; }

 private:
  void WatchErrorBoxes();

  QPointer<QWidget> FWindow;
  QPointer<QWidget> FContent;
  QPointer<QPushButton> FButton;
  QPointer<QPlainTextEdit> FMemo;
  QPointer<QWidget> FPicture;
  std::vector<TErrorBox> FErrorBoxes;
};

/// Makes Qt's own warnings about test events that no widget took (a key that a radio button
/// ignores, a click on a group box's frame) quiet, since a random stream sends many of them;
/// every other message still goes to standard error.
void QuietUnacceptedEventWarnings();

}  // namespace WindowTest
