#include "Toolkit/StandInFaces.h"

#include <algorithm>
#include <array>

namespace Toolkit {
namespace {

// The classic 8-point sans serif face is missing on the desktops other than Windows and on
// the page. Liberation Sans has its line height (13 pixels for characters 11 pixels high) but
// is about 7 % wider, so it is drawn at 93 % of its width: the widest memo line then needs 221
// of the memo's 225 pixels and every caption keeps a few pixels to spare. The sample's width
// is Liberation Sans's at 93 %.
constexpr std::array StandIns{TFaceStandIn{
    "MS Sans Serif", "Liberation Sans", 93, 11, 13,
    "Sphinx of black quartz, judge my vow. 0123456789 PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS",
    468.07}};

}  // namespace

bool FixedPitchFace(std::string_view face) noexcept {
  constexpr std::string_view fixed[] = {"Courier New", "Courier",  "Consolas",    "Lucida Console",
                                        "Fixedsys",    "Terminal", "Andale Mono", "Cascadia Mono"};
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (const std::string_view name : fixed) {
    if (name.size() == face.size() &&
        std::equal(name.begin(), name.end(), face.begin(),
                   [&lower](char a, char b) { return lower(a) == lower(b); })) {
      return true;
    }
  }
  return false;
}

const TFaceStandIn* FaceStandIn(std::string_view face) noexcept {
  for (const TFaceStandIn& standIn : StandIns) {
    if (standIn.Face == face) return &standIn;
  }
  return nullptr;
}

}  // namespace Toolkit
