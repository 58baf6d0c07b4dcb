/*
 * One form serves every call: drawings go through its option boxes and click handler, while the
 * seed boxes are computed from the picture's size alone.
 */
#include "SunflowerForm.h"

#include "Program/SeedGeometry.h"
#include "Toolkit/Forms.h"

namespace Bench {

TForm1& SunflowerForm() {
  // The static's initialiser runs on the first call only, and Form1 is dereferenced after
  // CreateForm has run.
  static TForm1& form = []() -> TForm1& {
    Toolkit::Application->Initialize();
    Toolkit::Application->CreateForm(Form1);
    return *Form1;
  }();
  return form;
}

Toolkit::TBitmap& DrawSunflower(std::int32_t rotation, std::int32_t style) {
  TForm1& form = SunflowerForm();
  form.RotateRBox->SetItemIndex(rotation);
  form.StyleBox->SetItemIndex(style);
  form.DrawBtnClick(nullptr);
  return *form.Image1->Picture();
}

std::vector<Toolkit::TRect> SeedBoxes(std::int32_t rotation, std::int32_t style) {
  const Toolkit::TImage& picture = *SunflowerForm().Image1;
  const Toolkit::TPoint centre{picture.Width() / 2, picture.Height() / 2};
  std::vector<Toolkit::TRect> boxes;
  for (const auto& seed : SeedGeometry::PlaceSeeds(rotation, style, centre))
    boxes.push_back(seed.Box);
  return boxes;
}

void AllOptionPairs(benchmark::internal::Benchmark* benchmark) {
  // Rotation goes first because RotationOf reads range(0) and StyleOf range(1); the pairs run 0/0,
  // 0/1, 1/0 up to 2/1.
  for (std::int64_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int64_t style = 0; style <= 1; ++style) benchmark->Args({rotation, style});
  }
}

}  // namespace Bench
