#include "MainWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "ControlWidgets.h"
#include "Toolkit/Forms.h"

namespace WindowTest {

TMainWindow::TMainWindow() {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  WatchErrorBoxes();
  Form1->Show();
  FWindow = &WidgetAs<QWidget>(Form1);
  FContent = &ClientWidgetOf(Form1);
  FButton = &WidgetAs<QPushButton>(Form1->DrawBtn);
  FMemo = &WidgetAs<QPlainTextEdit>(Form1->Memo1);
  FPicture = &WidgetAs<QWidget>(Form1->Image1);
  if (!QTest::qWaitForWindowActive(Window())) {
    throw std::runtime_error("the main window did not become active");
  }
}

TMainWindow::~TMainWindow() {
  // Ends as the program does: closing the main form makes the run return, and the run frees
  // the form and then the backend. A test that ran the application itself is past that.
  if (Toolkit::TForm* form = Toolkit::Application->MainForm()) form->Close();
  Toolkit::Application->Run();
}

void TMainWindow::WatchErrorBoxes() {
  // The default error report is a modal box: noting it as it shows tells the test that an
  // exception left an event handler, and answering it lets the run go on.
  class TWatcher : public QObject {
   public:
    explicit TWatcher(TMainWindow& owner) : QObject(qApp), FOwner(owner) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (box != nullptr && event->type() == QEvent::Show) {
        FOwner.FErrorBoxes.push_back(
            TErrorBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
      }
      return false;
    }

   private:
    TMainWindow& FOwner;
  };
  qApp->installEventFilter(new TWatcher(*this));
}

void QuietUnacceptedEventWarnings() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg &&
            message.contains(QLatin1String("not accepted by receiving widget"))) {
          return;
        }
        if (previous != nullptr) {
          previous(type, context, message);
        } else {
          std::fprintf(stderr, "%s\n", qPrintable(message));
        }
      });
}

}  // namespace WindowTest
