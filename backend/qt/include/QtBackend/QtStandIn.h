// Finding a stand-in for a face the desktop lacks, by measuring the faces it has. A layout is
// made for its face's line height and widths: a face with a taller line makes the toolkit scale
// every control, and a wider one wraps and cuts texts. So a stand-in must give the very line
// height at the layout's character height, and is drawn narrower or wider until a sample text
// is as wide as in the face it stands in for.
#pragma once

#include <QString>
#include <optional>

#include "Toolkit/StandInFaces.h"

namespace QtBackend {

struct TStandInFace {
  QString Family;
  int Stretch;  // percent of the face's own width
};

/// The installed face that has the wanted face's line height at its character height and, drawn at
/// the stretch given with it (within 85 to 110 %), the sample's width: of those that do, the one
/// least stretched, the first by name on a tie. Symbol, fixed-pitch and bitmap faces are not
/// considered. Nothing when no installed face fits. Measuring every face costs time, so a caller
/// asks only when the face it prefers is missing.
std::optional<TStandInFace> MeasuredStandIn(const Toolkit::TFaceStandIn& wanted);

}  // namespace QtBackend
