#include "QtBackend/QtTrackBarPeer.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <cmath>
#include <optional>

#include "QtBackend/QtConvert.h"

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
  Toolkit::TTrackBar& Bar() const noexcept { return FBar; }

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

// What assistive technology reads of the slider: its position in the bar's units (degrees for
// hundredths of a degree), as a number and as the text of its value.
class TAccessibleTrack final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleTrack(TTrackSlider& slider)
      : QAccessibleWidget(&slider, QAccessible::Slider), FSlider(slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return ToQString(Bar().UnitText(Bar().Position()));
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return Units(Bar().Position()); }
  void setCurrentValue(const QVariant& value) override {
    const double positions = std::round(value.toDouble() * Bar().PositionsPerUnit());
    if (!std::isfinite(positions)) return;
    Toolkit::TTrackBar& bar = Bar();
    const auto position =
        static_cast<std::int32_t>(std::clamp<double>(positions, bar.Min(), bar.Max()));
    Toolkit::Application->CallHandler([&bar, position] { bar.SetPosition(position); });
  }
  QVariant maximumValue() const override { return Units(Bar().Max()); }
  QVariant minimumValue() const override { return Units(Bar().Min()); }
  QVariant minimumStepSize() const override { return Units(Bar().LineSize()); }

 private:
  Toolkit::TTrackBar& Bar() const noexcept { return FSlider.Bar(); }
  double Units(std::int32_t positions) const noexcept {
    return static_cast<double>(positions) / Bar().PositionsPerUnit();
  }
  TTrackSlider& FSlider;
};

QAccessibleInterface* TrackFactory(const QString& /*className*/, QObject* object) {
  auto* slider = dynamic_cast<TTrackSlider*>(object);
  return slider != nullptr ? new TAccessibleTrack(*slider) : nullptr;
}

}  // namespace

TQtTrackBarPeer::TQtTrackBarPeer(Toolkit::TTrackBar& bar)
    : TQtPeer(bar, new TTrackSlider(bar, ParentWidget(bar))) {
  // Qt asks the factories it was given before its own, and one for every slider is enough.
  static const bool installed = [] {
    QAccessible::installFactory(TrackFactory);
    return true;
  }();
  static_cast<void>(installed);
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
      if (bar.PositionsPerUnit() != 1) {
        // The slider tells of its value in positions; what a screen reader says is in units.
        QAccessibleValueChangeEvent event(
            Widget(), static_cast<double>(bar.Position()) / bar.PositionsPerUnit());
        QAccessible::updateAccessibility(&event);
      }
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
