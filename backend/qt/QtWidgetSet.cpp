#include "QtBackend/QtWidgetSet.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "QtBackend/QtButtonPeer.h"
#include "QtBackend/QtCheckBoxPeer.h"
#include "QtBackend/QtConvert.h"
#include "QtBackend/QtDisplay.h"
#include "QtBackend/QtEditPeer.h"
#include "QtBackend/QtFonts.h"
#include "QtBackend/QtFormPeer.h"
#include "QtBackend/QtImagePeer.h"
#include "QtBackend/QtLabelPeer.h"
#include "QtBackend/QtMemoPeer.h"
#include "QtBackend/QtPictureTransfer.h"
#include "QtBackend/QtRadioGroupPeer.h"
#include "QtBackend/QtSpinEditPeer.h"
#include "QtBackend/QtStyle.h"
#include "QtBackend/QtTrackBarPeer.h"
#include "Toolkit/Forms.h"
#include "Toolkit/PictureFile.h"
#include "Toolkit/Resources.h"

namespace QtBackend {
namespace {

void TakeSystemColors(const QPalette& palette) {
  Toolkit::SetSystemColor(Toolkit::clBtnFace, FromQColor(palette.color(QPalette::Window)));
  Toolkit::SetSystemColor(Toolkit::clWindowText, FromQColor(palette.color(QPalette::WindowText)));
  Toolkit::SetSystemColor(Toolkit::clWindow, FromQColor(palette.color(QPalette::Base)));
}

// The quoted strings of an XPM image's text, in order: its header, colours and rows.
std::vector<std::string> XpmLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = text.find('"'); start != std::string_view::npos;
       start = text.find('"', start)) {
    const std::size_t end = text.find('"', start + 1);
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(start + 1, end - start - 1));
    start = end + 1;
  }
  return lines;
}

void TakeApplicationIcon() {
  // Read from its lines directly: going through Qt's image readers would first look for
  // image format plugins, which costs more at start-up than the whole icon.
  const std::vector<std::string> lines = XpmLines(Toolkit::FindResource("MAINICON"));
  if (lines.empty()) return;
  std::vector<const char*> xpm;
  xpm.reserve(lines.size());
  for (const std::string& line : lines) xpm.push_back(line.c_str());
  const QImage image(xpm.data());
  if (!image.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

}  // namespace

TQtWidgetSet::TQtWidgetSet() : FProgramName(Toolkit::Application->Title()) {
  // The layout counts in device pixels; Qt 6 would otherwise scale windows on a screen of
  // more dots per inch, and the toolkit does its own scaling by the font's line height.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  if (FProgramName.empty()) FProgramName = "application";
  RequireDisplay(FProgramName);
  FArgv[0] = FProgramName.data();
  {
    const TPlatformFailureGuard guard(FProgramName);
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
  }
  // The application object decides when the program ends, not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  // The application takes the style and frees it; the analyser cannot see that.
  // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
  QApplication::setStyle(new TQtStyle);
  TakeSystemColors(QApplication::palette());
  // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
  TakeApplicationIcon();

  // One peer class for each control class.
  RegisterPeer<Toolkit::TForm, TQtFormPeer>();
  RegisterPeer<Toolkit::TImage, TQtImagePeer>();
  RegisterPeer<Toolkit::TButton, TQtButtonPeer>();
  RegisterPeer<Toolkit::TMemo, TQtMemoPeer>();
  RegisterPeer<Toolkit::TRadioGroup, TQtRadioGroupPeer>();
  RegisterPeer<Toolkit::TLabel, TQtLabelPeer>();
  RegisterPeer<Toolkit::TCheckBox, TQtCheckBoxPeer>();
  RegisterPeer<Toolkit::TEdit, TQtEditPeer>();
  RegisterPeer<Toolkit::TTrackBar, TQtTrackBarPeer>();
  RegisterPeer<Toolkit::TSpinEdit, TQtSpinEditPeer>();
}

TQtWidgetSet::~TQtWidgetSet() {
  // The forms, and their windows with them, are gone by now; a window made outside them goes
  // before the application.
  for (QWidget* window : QApplication::topLevelWidgets()) delete window;
  FApplication.reset();
}

void TQtWidgetSet::ProcessMessages() {
  // A picture's repaint waits as a posted event, which this handles too: the widget paints
  // into the window's backing store and Qt flushes it to the screen before it returns.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (OnMessagesProcessed) OnMessagesProcessed();
}

void TQtWidgetSet::HandleMessage() {
  // Without an event loop of Qt's own, objects whose deletion was put off are deleted here,
  // where no event handler is under way.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TQtWidgetSet::WaitMessages(std::int32_t milliseconds) {
  const QDeadlineTimer deadline(std::max(milliseconds, 0), Qt::PreciseTimer);
  // The timer's event wakes the wait below when the time is up and no other event has come;
  // it is set again for what is left before each wait, so that it never fires before the end
  // and leaves the wait with nothing to wake it.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!Toolkit::Application->Terminated()) {
    const qint64 left = deadline.remainingTime();
    if (left <= 0) break;
    wake.start(static_cast<int>(std::min<qint64>(left, std::numeric_limits<int>::max())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (OnMessagesProcessed) OnMessagesProcessed();
}

void TQtWidgetSet::ShowErrorBox(const std::string& caption, const std::string& text) {
  QWidget* parent = QApplication::activeWindow();
  if (parent == nullptr) {
    const Toolkit::TForm* mainForm = Toolkit::Application->MainForm();
    if (const TQtControlPeer* peer = TQtControlPeer::Of(mainForm)) parent = peer->Widget();
  }
  QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok,
                  parent);
  box.exec();
  // Not every platform gives the activation back to the window under the box, and without it
  // the keyboard would reach nothing until the user clicked the window.
  if (parent != nullptr) parent->activateWindow();
}

std::int32_t TQtWidgetSet::ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchY()))
                           : 96;
}

bool TQtWidgetSet::Serves(Toolkit::TCommandService service) const noexcept {
  switch (service) {
    case Toolkit::TCommandService::Clipboard:
    case Toolkit::TCommandService::SaveFile:
    case Toolkit::TCommandService::SecondWindow:
      return true;
  }
  return false;
}

void TQtWidgetSet::CopyPicture(const Toolkit::TBitmap& picture) {
  QtBackend::CopyPicture(picture);
}

void TQtWidgetSet::SavePicture(const Toolkit::TBitmap& picture,
                               const Toolkit::TSaveFileQuestion& question) {
  Toolkit::SavePictureAsked(picture, question, [](const Toolkit::TSaveFileQuestion& asked) {
    return AskSavePath(QApplication::activeWindow(), asked);
  });
}

std::string TQtWidgetSet::AskSaveFile(const Toolkit::TSaveFileQuestion& question) {
  return AskSavePath(QApplication::activeWindow(), question);
}

std::int32_t TQtWidgetSet::MeasureTextHeight(const Toolkit::TFont& font) {
  return LineHeight(font);
}

}  // namespace QtBackend

std::unique_ptr<Toolkit::TWidgetSet> Toolkit::CreateWidgetSet() {
  return std::make_unique<QtBackend::TQtWidgetSet>();
}
