// The main form: the explanatory text, the picture, the two option groups and the draw button,
// laid out by U_Vantrelle.dfm. A click on the button draws the 901 seeds of one sunflower for
// the options as they stand, handling waiting messages after every sixteenth seed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Program/SeedGeometry.h"
#include "Toolkit/Forms.h"

class TForm1 : public Toolkit::TForm {
 public:
  explicit TForm1(Toolkit::TComponent* owner) : Toolkit::TForm(owner) {}

  // Bound by name when the layout is read.
  Toolkit::TImage* Image1 = nullptr;
  Toolkit::TButton* DrawBtn = nullptr;
  Toolkit::TMemo* Memo1 = nullptr;
  Toolkit::TRadioGroup* RotateRBox = nullptr;
  Toolkit::TRadioGroup* StyleBox = nullptr;

  /// Draws one whole sunflower into Image1; the sender is not looked at.
  void DrawBtnClick(Toolkit::TObject* sender);

  /// The class's name, layout and published fields and handler, for the layout reader.
  static const Toolkit::TFormClassInfo& ClassInfo();

 private:
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  // The running drawing's cosines and sines of its seed angles; a drawing nested in it (a click
  // while messages are handled) puts its own here and the outer one back when it ends.
  SeedGeometry::TSeedTurns* SeedTurns = nullptr;
  // The tables themselves, one for each rotation choice, made by its first drawing. They depend
  // on θ alone, so drawings nested in each other share them instead of each keeping one of
  // 901 entries on the stack, which deep nesting would run out of.
  std::array<std::optional<SeedGeometry::TSeedTurns>, 3> TurnTables;

  void DrawSeed(std::int32_t size, double distance, double angle);
};

/// The one main form.
extern TForm1* Form1;
