// The real main window for the stress tests: the application object, Form1 built from its
// layout and shown by the Qt backend, and the Qt widgets that stand for its controls, so that a
// test can click and type on them through Qt as a person would. A process holds one window,
// since the toolkit has one application object; make one TStressWindow per test program.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "Program/U_Vantrelle.h"
#include "QtBackend/QtWidgetSet.h"

namespace Stress {

/// The number of times one drawing handles the waiting messages: after every seed whose index
/// is a multiple of 16, from 0 to 896, and not after the last seed, 900.
inline constexpr int MessageRoundsPerDrawing = 900 / 16 + 1;
/// Seeds 0 to 900.
inline constexpr int SeedsPerDrawing = 901;

class TStressWindow {
 public:
  /// Initialises the application, creates Form1, shows it and waits until it is active.
  TStressWindow();
  /// Frees the windows and Qt's application while the test can still see what goes wrong.
  ~TStressWindow();
  TStressWindow(const TStressWindow&) = delete;
  TStressWindow& operator=(const TStressWindow&) = delete;

  QtBackend::TQtWidgetSet& WidgetSet() const;
  // The widgets as the window was shown; each turns null should the backend free it.
  /// The top-level window of Form1.
  QWidget* Window() const noexcept { return FWindow.data(); }
  /// The widget the controls sit on, inside the window's scroll area.
  QWidget* Content() const noexcept { return FContent.data(); }
  QPushButton* Button() const noexcept { return FButton.data(); }
  QPlainTextEdit* Memo() const noexcept { return FMemo.data(); }
  QWidget* Picture() const noexcept { return FPicture.data(); }
  /// The option buttons of RotateRBox or StyleBox, in item order.
  const std::vector<QRadioButton*>& Items(const Toolkit::TRadioGroup& group) const;

  /// A point inside the round indicator of an option button, where a click surely selects it;
  /// `fraction` (0 to 1 each way) picks the spot within the indicator.
  static QPoint IndicatorPoint(const QRadioButton& button, double fractionX, double fractionY);

  /// Empty when the group's ItemIndex is in range, exactly one of its option buttons is
  /// checked and that button is the one at ItemIndex; otherwise what is wrong.
  std::string GroupDisagreement(const Toolkit::TRadioGroup& group) const;
  /// Empty when the memo's Lines are what its text box shows; otherwise what differs.
  std::string MemoDisagreement() const;

  /// The error boxes shown so far; each is answered at once so that the run goes on.
  int ErrorBoxes() const noexcept { return FErrorBoxes; }
  const std::string& FirstErrorText() const noexcept { return FFirstErrorText; }

 private:
  void WatchErrorBoxes();

  QPointer<QWidget> FWindow;
  QPointer<QWidget> FContent;
  QPointer<QPushButton> FButton;
  QPointer<QPlainTextEdit> FMemo;
  QPointer<QWidget> FPicture;
  int FErrorBoxes = 0;
  std::string FFirstErrorText;
};

/// Makes Qt's own warnings about test events that no widget took (a key that a radio button
/// ignores, a click on a group box's frame) quiet, since a random stream sends many of them;
/// every other message still goes to standard error.
void QuietUnacceptedEventWarnings();

}  // namespace Stress
