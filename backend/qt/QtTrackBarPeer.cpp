#include "QtBackend/QtTrackBarPeer.h"

#include <QKeyEvent>

#include <optional>

#include "Toolkit/Forms.h"

namespace QtBackend {
namespace {

std::optional<Toolkit::TTrackKey> TrackKey(int key) {
  switch (key) {
    case Qt::Key_Up:
      return Toolkit::TTrackKey::Up;
    case Qt::Key_Down:
      return Toolkit::TTrackKey::Down;
    case Qt::Key_Left:
      return Toolkit::TTrackKey::Left;
    case Qt::Key_Right:
      return Toolkit::TTrackKey::Right;
    case Qt::Key_PageUp:
      return Toolkit::TTrackKey::PageUp;
    case Qt::Key_PageDown:
      return Toolkit::TTrackKey::PageDown;
    case Qt::Key_Home:
      return Toolkit::TTrackKey::Home;
    case Qt::Key_End:
      return Toolkit::TTrackKey::End;
    default:
      return std::nullopt;
  }
}

// A QSlider whose moving keys follow the track bar's rule.
class TTrackSlider final : public QSlider {
 public:
  TTrackSlider(Toolkit::TTrackBar& bar, QWidget* parent)
      : QSlider(Qt::Horizontal, parent), FBar(bar) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<Toolkit::TTrackKey> key = TrackKey(event->key());
    if (!key || event->modifiers() != Qt::NoModifier) {
      QSlider::keyPressEvent(event);
      return;
    }
    event->accept();
    Toolkit::TTrackBar& bar = FBar;
    const Toolkit::TTrackKey pressed = *key;
    // The position is worked out when the handler runs, from the one the control has then.
    Toolkit::Application->CallHandler(
        [&bar, pressed] { bar.SetPosition(bar.KeyPosition(pressed)); });
  }

 private:
  Toolkit::TTrackBar& FBar;
};

}  // namespace

TQtTrackBarPeer::TQtTrackBarPeer(Toolkit::TTrackBar& bar)
    : TQtPeer(bar, new TTrackSlider(bar, ParentWidget(bar))) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
  Widget()->setAutoFillBackground(true);
  Widget()->setTracking(true);
  QObject::connect(Widget(), &QSlider::valueChanged, Widget(), [this, &bar](int value) {
    if (FShowing) return;
    Toolkit::Application->CallHandler([&bar, value] { bar.SetPosition(value); });
  });
}

void TQtTrackBarPeer::ApplyChange(Toolkit::TPeerChange what) {
  Toolkit::TTrackBar& bar = Control();
  FShowing = true;
  switch (what) {
    case Toolkit::TPeerChange::Range:
      Widget()->setRange(bar.Min(), bar.Max());
      Widget()->setSingleStep(bar.LineSize());
      Widget()->setPageStep(bar.PageSize());
      Widget()->setValue(bar.Position());
      break;
    case Toolkit::TPeerChange::Position:
      Widget()->setValue(bar.Position());
      break;
    case Toolkit::TPeerChange::Caption:
      // A track bar shows no caption.
      break;
    default:
      TQtControlPeer::ApplyChange(what);
      break;
  }
  FShowing = false;
}

}  // namespace QtBackend
