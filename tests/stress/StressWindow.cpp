/*
 * Starts the application with its real main form, finds the Qt widgets behind the form's controls
 * through their backend peers, and checks that the two sides agree. The constructor puts an event
 * filter on qApp, shows the form and then stores the widgets that the accessors and
 * MemoDisagreement use. The filter keeps its count of error boxes in the window object and closes
 * each box, so a test can go on and read the count later. The two checks return an empty string
 * for agreement and a description otherwise.
 */
#include "StressWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "QtBackend/QtControlPeer.h"
#include "QtBackend/QtRadioGroupPeer.h"

namespace Stress {
namespace {

// Throws rather than returning null, so callers can use the peer and its widget without a check of
// their own.
QtBackend::TQtControlPeer& PeerOf(const Toolkit::TControl* control) {
  QtBackend::TQtControlPeer* peer = QtBackend::TQtControlPeer::Of(control);
  if (peer == nullptr || peer->Widget() == nullptr) {
    throw std::runtime_error("a control of Form1 has no Qt widget");
  }
  return *peer;
}

template <class W>
W* WidgetOf(const Toolkit::TControl* control) {
  W* widget = qobject_cast<W*>(PeerOf(control).Widget());
  if (widget == nullptr) {
    throw std::runtime_error("a control of Form1 has a widget of another kind");
  }
  return widget;
}

std::string Describe(const Toolkit::TRadioGroup& group) {
  return group.Name() + " (ItemIndex " + std::to_string(group.ItemIndex()) + ")";
}

}  // namespace

TStressWindow::TStressWindow() {
  Toolkit::Application->Initialize();
  Toolkit::Application->CreateForm(Form1);
  // Installed before the form shows, so that an error box raised by showing it is counted and
  // answered too.
  WatchErrorBoxes();
  Form1->Show();
  FWindow = PeerOf(Form1).Widget();
  FContent = PeerOf(Form1).ClientWidget();
  FButton = WidgetOf<QPushButton>(Form1->DrawBtn);
  FMemo = WidgetOf<QPlainTextEdit>(Form1->Memo1);
  FPicture = PeerOf(Form1->Image1).Widget();
  if (!QTest::qWaitForWindowActive(Window())) {
    throw std::runtime_error("the main window did not become active");
  }
}

TStressWindow::~TStressWindow() {
  WidgetSet().Shutdown();
}

QtBackend::TQtWidgetSet& TStressWindow::WidgetSet() const {
  return dynamic_cast<QtBackend::TQtWidgetSet&>(Toolkit::Application->WidgetSet());
}

const std::vector<QRadioButton*>& TStressWindow::Items(const Toolkit::TRadioGroup& group) const {
  auto* peer = dynamic_cast<QtBackend::TQtRadioGroupPeer*>(&PeerOf(&group));
  if (peer == nullptr) throw std::runtime_error(group.Name() + " has no option group peer");
  return peer->Buttons();
}

QPoint TStressWindow::IndicatorPoint(const QRadioButton& button, double fractionX,
                                     double fractionY) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QRect indicator =
      button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
  // Keep a pixel away from the indicator's edge, where a round hit test may say no.
  const QRect inner = indicator.adjusted(1, 1, -1, -1);
  // With an indicator 16 pixels wide at x = 0, inner starts at 1 and is 14 wide: fraction 0 gives
  // 1, 0.5 gives 1 + 6 = 7, and 1 gives 14, the last inner pixel.
  return {inner.left() + static_cast<int>(fractionX * (inner.width() - 1)),
          inner.top() + static_cast<int>(fractionY * (inner.height() - 1))};
}

std::string TStressWindow::GroupDisagreement(const Toolkit::TRadioGroup& group) const {
  const std::vector<QRadioButton*>& buttons = Items(group);
  const auto count = static_cast<std::int32_t>(group.Items().Count());
  if (group.ItemIndex() < 0 || group.ItemIndex() >= count) {
    return Describe(group) + ": no item of " + std::to_string(count) + " is selected";
  }
  // Equal counts make the range check above hold for the buttons too, so indexing them by
  // ItemIndex below stays in bounds.
  if (static_cast<std::int32_t>(buttons.size()) != count) {
    return Describe(group) + ": " + std::to_string(buttons.size()) + " option buttons for " +
           std::to_string(count) + " items";
  }
  const auto checked = std::count_if(buttons.begin(), buttons.end(),
                                     [](const QRadioButton* b) { return b->isChecked(); });
  if (checked != 1) return Describe(group) + ": " + std::to_string(checked) + " buttons checked";
  if (!buttons[static_cast<std::size_t>(group.ItemIndex())]->isChecked()) {
    return Describe(group) + ": another button is checked";
  }
  return {};
}

std::string TStressWindow::MemoDisagreement() const {
  QStringList lines;
  for (const std::string& line : Form1->Memo1->Lines().Lines()) {
    lines.append(QString::fromStdString(line));
  }
  // Separators go between lines only, as in toPlainText: "a" and "b" become 3 characters. No lines
  // and one empty line both give an empty text, so this comparison does not tell them apart.
  const QString expected = lines.join(QLatin1Char('\n'));
  const QString shown = Memo()->toPlainText();
  if (expected == shown) return {};
  return "Memo1 holds " + std::to_string(Form1->Memo1->Lines().Count()) + " lines (" +
         std::to_string(expected.size()) + " characters) but its text box shows " +
         std::to_string(shown.size()) + " characters";
}

void TStressWindow::WatchErrorBoxes() {
  // The default error report is a modal box; answering it as it shows lets the run go on, and
  // counting it tells the test that an exception left an event handler.
  class TWatcher : public QObject {
   public:
    explicit TWatcher(TStressWindow& owner) : QObject(qApp), FOwner(owner) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (box != nullptr && event->type() == QEvent::Show) {
        if (FOwner.FErrorBoxes++ == 0) FOwner.FFirstErrorText = box->text().toStdString();
        // The box is still being shown here, so the zero timer puts the answer off until an event
        // loop runs. With box as the context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
      }
      return false;
    }

   private:
    TStressWindow& FOwner;
  };
  qApp->installEventFilter(new TWatcher(*this));
}

void QuietUnacceptedEventWarnings() {
  // The static makes the installation happen once. Installing again would return this same handler
  // as the previous one, and forwarding a message to it would recurse without end.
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

}  // namespace Stress
