// The Qt widget set: makes the QApplication (its only argument the program's name, so Qt's
// own options are not read, while QT_QPA_PLATFORM and the like still are), turns off Qt's
// scaling so that one layout pixel is one device pixel, takes the system colours from the
// desktop's palette, gives each control its Qt peer by the table in its constructor and runs
// Qt's event handling for the application object. Tests reach it through
// Toolkit::Application->WidgetSet().
//
// The application object frees it when its run ends, after the forms: freeing it frees any
// window left and then the QApplication, while Qt's own static objects still stand.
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

  /// Handles every event that waits, posted events and repaints included, so the screen shows
  /// every picture as it now stands; then returns without waiting.
  void ProcessMessages() override;
  /// Waits for at least one event and handles what has come.
  void HandleMessage() override;
  void WaitMessages(std::int32_t milliseconds) override;
  /// A modal message box with the critical icon and one OK button, over the active window.
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  std::int32_t ScreenPixelsPerInch() override;
  std::int32_t MeasureTextHeight(const Toolkit::TFont& font) override;
  /// The clipboard, the save dialog and windows beside the main one.
  bool Serves(Toolkit::TCommandService service) const noexcept override;
  void CopyPicture(const Toolkit::TBitmap& picture) override;
  /// Qt's save dialog over the active window.
  void SavePicture(const Toolkit::TBitmap& picture,
                   const Toolkit::TSaveFileQuestion& question) override;
  std::string AskSaveFile(const Toolkit::TSaveFileQuestion& question) override;

  /// Runs at the end of every ProcessMessages call, once the screen has caught up (for tests).
  std::function<void()> OnMessagesProcessed;

 private:
  std::string FProgramName;
  int FArgc = 1;
  char* FArgv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> FApplication;
};

}  // namespace QtBackend
