// The baseline of the window measurements: the least Qt Widgets program that shows what the
// sunflower window shows, a window of the same outer size with a 425 × 425 picture and a draw
// button. A click draws the same 901 seeds with the same toolkit canvas and shows the picture
// after each of the draw command's 57 steps, so that the difference to the real window is the
// cost of the window itself. "--finish-pixel" prints the pixel that FindFinishPixel picks.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <memory>

#include "SunflowerSteps.h"

namespace {

constexpr int OuterWidth = 697;
constexpr int OuterHeight = 493;
constexpr int PictureSize = 425;

// Shows the bitmap as the real window's picture does: a view on its pixels, painted in full.
class TPicture : public QWidget {
 public:
  using QWidget::QWidget;
  void SetBitmap(const Toolkit::TBitmap* bitmap) { FBitmap = bitmap; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (FBitmap == nullptr) return;
    const QImage view(reinterpret_cast<const uchar*>(FBitmap->Pixels()), FBitmap->Width(),
                      FBitmap->Height(), static_cast<qsizetype>(FBitmap->Width()) * 4,
                      QImage::Format_RGB32);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, view);
  }

 private:
  const Toolkit::TBitmap* FBitmap = nullptr;
};

// Keeps the outer size, frame included, once the window manager has told the frame's size.
class TWindow : public QWidget {
 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Move ||
        event->type() == QEvent::Resize) {
      if (const QWindow* handle = windowHandle()) {
        const QMargins frame = handle->frameMargins();
        if (frame != FFitted) {
          FFitted = frame;
          resize(OuterWidth - frame.left() - frame.right(),
                 OuterHeight - frame.top() - frame.bottom());
        }
      }
    }
    return handled;
  }

 private:
  QMargins FFitted;
};

int PrintFinishPixel() {
  const auto pixel = BareWindow::FindFinishPixel(PictureSize, PictureSize);
  if (!pixel) {
    std::fprintf(stderr, "no pixel takes its colour only in the finished picture\n");
    return 1;
  }
  std::printf("%d %d %06X\n", pixel->X, pixel->Y, pixel->Rgb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--finish-pixel") == 0) return PrintFinishPixel();

  // The same scaling choice as the real window, which counts in device pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  TWindow window;
  window.setWindowTitle("Bare window");
  auto* picture = new TPicture(&window);
  picture->setGeometry(256, 8, PictureSize, PictureSize);
  auto* button = new QPushButton("Draw Sunflower", &window);
  button->setGeometry(8, 432, 99, 25);

  // Made on the first click, as the real picture makes its bitmap on the first use of its canvas.
  std::unique_ptr<Toolkit::TBitmap> bitmap;
  QObject::connect(button, &QPushButton::clicked, [&] {
    if (!bitmap) {
      bitmap = std::make_unique<Toolkit::TBitmap>(PictureSize, PictureSize);
      picture->SetBitmap(bitmap.get());
    }
    BareWindow::DrawSunflower(*bitmap, [&] {
      picture->update();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
    picture->update();
  });

  window.move(4, 12);
  window.resize(OuterWidth, OuterHeight);
  window.show();
  return QApplication::exec();
}
