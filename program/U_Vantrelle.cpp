#include "Program/U_Vantrelle.h"

#include <string>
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

// Marks the picture busy while a drawing runs, however it ends; a drawing nested in another
// leaves it busy for the outer one.
class TBusyWhileDrawing {
 public:
  explicit TBusyWhileDrawing(TImage& image) : FImage(image), FOuter(image.Busy()) {
    FImage.SetBusy(true);
  }
  ~TBusyWhileDrawing() { FImage.SetBusy(FOuter); }
  TBusyWhileDrawing(const TBusyWhileDrawing&) = delete;
  TBusyWhileDrawing& operator=(const TBusyWhileDrawing&) = delete;

 private:
  TImage& FImage;
  bool FOuter;
};

// What a finished drawing shows, in words, for a screen reader: the turn and the seed style it
// was drawn with, or both styles when the style changed while it was drawn.
std::string DrawingDescription(std::int32_t rotation, std::int32_t firstStyle,
                               std::int32_t lastStyle) {
  static const char* const styles[] = {"seeds of one size on a square-root spiral",
                                       "seeds that grow on a linear spiral"};
  std::string text = "Sunflower of " + std::to_string(SeedGeometry::LastSeed + 1) +
                     " seeds, each turned " +
                     std::string(SeedGeometry::TurnNames[static_cast<std::size_t>(rotation)]) +
                     " from the one before, ";
  if (firstStyle != lastStyle) {
    text += "seeds of one size and growing seeds, as the style changed while it was drawn";
  } else {
    text += styles[firstStyle];
  }
  return text;
}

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
  const std::int32_t rotation = RotateRBox->ItemIndex();
  const std::optional<double> theta = SeedGeometry::AngleStep(rotation, phi);
  if (!theta) return;  // no option selected: there is no turn to draw with

  CenterX = Image1->Width() / 2;
  CenterY = Image1->Height() / 2;

  // The cosines and sines of all the seed angles of this θ, worked out together by the first
  // drawing with it. DrawSeed still takes each seed's angle and looks it up, so an angle the
  // table was not made for is right too, and a drawing nested in this one with the same θ only
  // moves the table's place for the next seed.
  std::optional<SeedGeometry::TSeedTurns>& turns =
      TurnTables.at(static_cast<std::size_t>(rotation));
  if (!turns) turns.emplace(*theta);
  const TTurnsInUse inUse(SeedTurns, *turns);

  const TBusyWhileDrawing busy(*Image1);
  LogEvent("drawing started");
  TCanvas& canvas = Image1->Canvas();
  canvas.Brush.Color = clWhite;
  canvas.Rectangle(Image1->ClientRect());
  canvas.Brush.Color = clYellow;

  std::int32_t firstStyle = -1;
  std::int32_t lastStyle = -1;
  for (std::int32_t i = SeedGeometry::FirstSeed; i <= SeedGeometry::LastSeed; ++i) {
    // The style is read before every seed, so a change during the drawing shows at once.
    const std::int32_t style = StyleBox->ItemIndex();
    if (const auto seed = SeedGeometry::SeedFor(style, i, *theta)) {
      DrawSeed(seed->Size, seed->Distance, seed->Angle);
      if (firstStyle < 0) firstStyle = style;
      lastStyle = style;
    }
    if (i % 16 == 0) Application->ProcessMessages();
  }
  // Told before the picture stops being busy, so that the end of the drawing brings the words
  // for what it shows.
  if (firstStyle >= 0) {
    Image1->SetAccessibleDescription(DrawingDescription(rotation, firstStyle, lastStyle));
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
