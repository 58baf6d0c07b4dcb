#include "Program/U_Vantrelle.h"

#include <utility>

#include "Program/SeedGeometry.h"
#include "Toolkit/EventLog.h"
#include "Toolkit/Resources.h"

using namespace Toolkit;

TForm1* Form1 = nullptr;

namespace {

// Makes a drawing's table the one DrawSeed uses until the drawing ends, however it ends, and
// then puts back the table of the drawing it was nested in.
class TTurnsInUse {
 public:
  TTurnsInUse(SeedGeometry::TSeedTurns*& slot, SeedGeometry::TSeedTurns& turns)
      : FSlot(slot), FOuter(std::exchange(slot, &turns)) {}
  ~TTurnsInUse() { FSlot = FOuter; }
  TTurnsInUse(const TTurnsInUse&) = delete;
  TTurnsInUse& operator=(const TTurnsInUse&) = delete;

 private:
  SeedGeometry::TSeedTurns*& FSlot;
  SeedGeometry::TSeedTurns* FOuter;
};

}  // namespace

const TFormClassInfo& TForm1::ClassInfo() {
  static const TFormClassInfo info{
      "TForm1",
      FindResource("TFORM1"),
      {PublishedField("Image1", &TForm1::Image1), PublishedField("DrawBtn", &TForm1::DrawBtn),
       PublishedField("Memo1", &TForm1::Memo1), PublishedField("RotateRBox", &TForm1::RotateRBox),
       PublishedField("StyleBox", &TForm1::StyleBox)},
      {PublishedMethod("DrawBtnClick", &TForm1::DrawBtnClick)}};
  return info;
}

void TForm1::DrawBtnClick(TObject* /*sender*/) {
  const double phi = SeedGeometry::GoldenRatio();
  // The rotation is read here only: a change during a drawing counts from the next one on.
  const std::optional<double> theta = SeedGeometry::AngleStep(RotateRBox->ItemIndex(), phi);
  if (!theta) return;  // no option selected: there is no turn to draw with

  CenterX = Image1->Width() / 2;
  CenterY = Image1->Height() / 2;

  // The cosines and sines of all the seed angles of this θ, worked out together. DrawSeed still
  // takes each seed's angle and looks it up, so an angle the table was not made for is right too.
  SeedGeometry::TSeedTurns turns(*theta);
  const TTurnsInUse inUse(SeedTurns, turns);

  LogEvent("drawing started");
  TCanvas& canvas = Image1->Canvas();
  canvas.Brush.Color = clWhite;
  canvas.Rectangle(Image1->ClientRect());
  canvas.Brush.Color = clYellow;

  for (std::int32_t i = SeedGeometry::FirstSeed; i <= SeedGeometry::LastSeed; ++i) {
    // The style is read before every seed, so a change during the drawing shows at once.
    if (const auto seed = SeedGeometry::SeedFor(StyleBox->ItemIndex(), i, *theta)) {
      DrawSeed(seed->Size, seed->Distance, seed->Angle);
    }
    if (i % 16 == 0) Application->ProcessMessages();
  }
  LogEvent("drawing finished", Image1->Picture());
}

void TForm1::DrawSeed(std::int32_t size, double distance, double angle) {
  const SeedGeometry::TSeed seed{size, distance, angle};
  const TPoint centre{CenterX, CenterY};
  Image1->Canvas().Ellipse(SeedTurns != nullptr
                               ? SeedGeometry::PlaceSeed(seed, centre, *SeedTurns).Box
                               : SeedGeometry::PlaceSeed(seed, centre).Box);
}
