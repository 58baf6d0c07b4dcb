// The baseline of the window measurements: the sunflower window as a person would write it in
// plain Qt Widgets, with the same kinds of controls at the same places: a window of the same
// outer size, a plain-text edit holding the explanatory text, two group boxes of radio buttons,
// the draw button and the 425 × 425 picture. A click draws the same 901 seeds with the same
// toolkit canvas and shows the picture after each of the draw command's 57 steps, so that the
// difference to the real window is the cost of the toolkit and its layout, not of what the
// window shows. "--finish-pixel" prints the pixel that FindFinishPixel picks.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "SunflowerSteps.h"

namespace {

constexpr int OuterWidth = 697;
constexpr int OuterHeight = 493;
constexpr int PictureSize = 425;

// Shows the bitmap as the real window's picture does: a view on its pixels, painted in full.
// The bitmap keeps its size and so its buffer, so the view is made once.
class TPicture : public QWidget {
 public:
  using QWidget::QWidget;
  void SetBitmap(const Toolkit::TBitmap& bitmap) {
    FView = QImage(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                   static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (FView.isNull()) return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, FView);
  }

 private:
  QImage FView;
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

constexpr const char* ExplanatoryText = R"(A Fibonacci series of integers starts with 0,1 and 
each member thereafter is the sum of the 
previous two.  Thus 0,1,1,2,3,5,8,13,21.. etc.

The ratio of any two consectutive Fibonacci 
numbers approaches the "Golden Ratio",  
(1+sqrt(5))/2 = 1.618033... , commonly denoted 
by the Greek letter Phi (pronounced "fee").

The Golden Ratio has the unique property that  
Phi-1=1/Phi   and appears often in art and 
nature.

In particular, sunflowers seeds tend to be 
displaced from each other by Phi (or identically, 
Phi-1, or 1/Phi) fraction of a circle, 
approximately 222.5 degrees.  For common 
sized sunflower heads, the approximations of phi 
represented by 21/34 and 34/55 are close 
enough to phi, (21/34  < phi and 34/55 >phi), 
that we see the optical illlusion of spirals 
overlapping and moving in opposite directions.

Definitely worth further investigation.

)";

// A group box of radio buttons in one column, the first one checked.
QGroupBox* OptionGroup(const char* title, std::initializer_list<const char*> items,
                       QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* column = new QVBoxLayout(group);
  auto* buttons = new QButtonGroup(group);
  for (const char* item : items) {
    auto* button = new QRadioButton(item, group);
    buttons->addButton(button);
    column->addWidget(button);
  }
  buttons->buttons().first()->setChecked(true);
  return group;
}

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
  auto* text = new QPlainTextEdit(ExplanatoryText, &window);
  text->setGeometry(8, 8, 233, 329);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette yellow = text->palette();
  yellow.setColor(QPalette::Base, Qt::yellow);
  text->setPalette(yellow);
  OptionGroup("Rotate for each seed",
              {"360*Phi degrees", "360*(21/34) degress ", "360*(34/55) degrees"}, &window)
      ->setGeometry(8, 344, 145, 81);
  OptionGroup("Style", {"Fixed seed ", "Increasing "}, &window)->setGeometry(160, 344, 89, 81);
  button->setFocus();

  // Made on the first click, as the real picture makes its bitmap on the first use of its canvas.
  std::unique_ptr<Toolkit::TBitmap> bitmap;
  QObject::connect(button, &QPushButton::clicked, [&] {
    if (!bitmap) {
      bitmap = std::make_unique<Toolkit::TBitmap>(PictureSize, PictureSize);
      picture->SetBitmap(*bitmap);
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
