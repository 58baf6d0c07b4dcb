// The Qt widget set: makes the QApplication (its only argument the program's name, so Qt's
// own options are not read, while QT_QPA_PLATFORM and the like still are), turns off Qt's
// scaling so that one layout pixel is one device pixel, takes the system colours from the
// desktop's palette, gives each control its Qt peer and runs Qt's event handling for the
// application object. Tests reach it through Toolkit::Application->WidgetSet().
//
// Qt's own static objects go before the toolkit's application object, which frees the forms
// and then the widget set only when the program's static objects are freed. So Qt is closed
// down by an exit handler that runs before Qt's statics go: it frees the windows and the
// QApplication, and the peers that the toolkit frees later find their widgets gone.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "Toolkit/WidgetSet.h"

namespace QtBackend {

class TQtWidgetSet : public Toolkit::TWidgetSet {
 public:
  TQtWidgetSet();
  ~TQtWidgetSet() override;
  TQtWidgetSet(const TQtWidgetSet&) = delete;
  TQtWidgetSet& operator=(const TQtWidgetSet&) = delete;

  std::unique_ptr<Toolkit::TControlPeer> CreatePeer(Toolkit::TControl& control) override;
  /// Handles every event that waits, posted events and repaints included, so the screen shows
  /// every picture as it now stands; then returns without waiting.
  void ProcessMessages() override;
  /// Waits for at least one event and handles what has come.
  void HandleMessage() override;
  /// A modal message box with the critical icon and one OK button, over the active window.
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  std::int32_t ScreenPixelsPerInch() override;
  std::int32_t MeasureTextHeight(const Toolkit::TFont& font) override;

  /// Frees every window and the QApplication; afterwards the peers show nothing and no peer
  /// can be made. Runs by itself at exit; a program that ends without its main form's
  /// closing (a test) calls it before returning from main.
  void Shutdown();

  /// Runs at the end of every ProcessMessages call, once the screen has caught up (for tests).
  std::function<void()> OnMessagesProcessed;

 private:
  /// Registers Shutdown to run at exit, before every static object made so far is freed.
  static void ShutdownAtExit();

  std::string FProgramName;
  int FArgc = 1;
  char* FArgv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> FApplication;
  bool FShutdownRegisteredAtEnd = false;
};

}  // namespace QtBackend
