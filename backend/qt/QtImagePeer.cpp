#include "QtBackend/QtImagePeer.h"

#include "QtBackend/QtAccessible.h"
#include "QtBackend/QtConvert.h"
#include "QtBackend/QtShortCuts.h"
#include "Toolkit/Commands.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace QtBackend {
namespace {

class TPictureWidget : public QWidget {
 public:
  TPictureWidget(const Toolkit::TImage& image, QWidget* parent) : QWidget(parent), FImage(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const Toolkit::TBitmap* bitmap = FImage.Picture();
    if (bitmap == nullptr || bitmap->Width() == 0 || bitmap->Height() == 0) {
      if (hasFocus()) {
        QPainter painter(this);
        PaintFocusCue(painter);
      }
      return;
    }
    // The bitmap's 0xAARRGGBB rows are what Format_RGB32 reads, so Qt can paint from them
    // without a copy.
    const QImage view(reinterpret_cast<const uchar*>(bitmap->Pixels()), bitmap->Width(),
                      bitmap->Height(), static_cast<qsizetype>(bitmap->Width()) * 4,
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, view);
    if (hasFocus()) PaintFocusCue(painter);
  }

  // The right mouse button brings the menu where it was pressed. The keys for it on the
  // desktops, the Menu key and Shift+F10, bring it in the middle of the picture; a platform
  // that makes a context-menu event of the Menu key as well finds the menu open already.
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (FMenuOpen) return;
    ShowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                         : mapToGlobal(rect().center()));
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
      if (!FMenuOpen) ShowMenu(mapToGlobal(rect().center()));
    } else {
      QWidget::keyPressEvent(event);
    }
  }

 private:
  // A line of the desktop's highlight colour round the toolkit's focus rectangle. The style's
  // own focus frame would wash the picture over with a tint, which is no longer the drawing.
  void PaintFocusCue(QPainter& painter) {
    const Toolkit::TRect cue = Toolkit::FocusCueRect(FImage);
    painter.save();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen's rectangle covers one pixel more than its size, right and below.
    painter.drawRect(cue.Left, cue.Top, cue.Width() - 1, cue.Height() - 1);
    painter.restore();
  }

  // The menu of the picture: the image's commands that this backend serves, greyed where they
  // cannot run now, with their shortcuts. The menu is not modal, so a drawing under way goes on.
  void ShowMenu(const QPoint& where) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FMenuOpen = true;
    connect(menu, &QMenu::aboutToHide, this, [this] { FMenuOpen = false; });
    const std::vector<Toolkit::TCommand>& commands = *FImage.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const Toolkit::TCommand& command = commands[i];
      if (!Toolkit::CommandOffered(command)) continue;
      QAction* action = menu->addAction(ToQString(command.Caption), this, [this, i] {
        // The list may have grown while the menu was open, never shrunk.
        const std::vector<Toolkit::TCommand>& now = *FImage.Commands();
        if (i < now.size()) Toolkit::RunCommand(now[i]);
      });
      // Shown in the menu; the keys themselves are the form's (QtShortCuts.h).
      action->setShortcut(KeySequenceOf(command.ShortCut));
      action->setShortcutContext(Qt::WidgetShortcut);
      action->setEnabled(Toolkit::CommandEnabled(command));
    }
    menu->popup(where);
  }

  const Toolkit::TImage& FImage;
  bool FMenuOpen = false;
};

}  // namespace

TQtImagePeer::TQtImagePeer(Toolkit::TImage& image)
    : TQtPeer(image, new TPictureWidget(image, ParentWidget(image))) {
  // A picture for assistive technology, which reads its name and description. A click gives
  // it the focus, so that the keyboard can open its menu, while Tab passes it by as before;
  // the commands' shortcuts work from anywhere in the window.
  SetAccessibleRole(*Widget(), QAccessible::Graphic);
  Widget()->setFocusPolicy(Qt::ClickFocus);
  // A screen reader speaks a changed description only of the control that has the focus,
  // which while a drawing runs is mostly the button; a notification that shows is spoken
  // wherever the focus is. It is one pixel that paints nothing and lets every click through.
  FNotice = new QWidget(Widget());
  FNotice->setGeometry(0, 0, 1, 1);
  FNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
  FNotice->setFocusPolicy(Qt::NoFocus);
  SetAccessibleRole(*FNotice, QAccessible::Notification);
  FNotice->hide();
}

void TQtImagePeer::ApplyChange(Toolkit::TPeerChange what) {
  if (what == Toolkit::TPeerChange::Picture) {
    Widget()->update();
    return;
  }
  TQtControlPeer::ApplyChange(what);
  if (what != Toolkit::TPeerChange::Accessibility || FNotice == nullptr) return;
  // At the end of a drawing the notice shows what the picture now shows; the next drawing
  // takes it away again.
  const bool busy = Control().Busy();
  if (busy && !FWasBusy) {
    FNotice->hide();
  } else if (!busy && FWasBusy && !Control().AccessibleDescription().empty()) {
    FNotice->hide();
    FNotice->setAccessibleName(ToQString(Control().AccessibleDescription()));
    FNotice->show();
  }
  FWasBusy = busy;
}

}  // namespace QtBackend
