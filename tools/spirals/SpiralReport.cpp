/*
 * Writes an analysed drawing as text: a table for reading, a JSON report, or the seeds alone as
 * CSV. Each function builds one string and returns it, leaving output to the caller. Numbers in
 * the JSON and CSV go through AppendNumber, which gives a real in a short form that reads back as
 * the same double. In the JSON, nested TMembers objects append to the same string, so an inner
 * object must be finished and closed before the outer one writes its next member.
 */
#include "Spirals/SpiralReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace Spirals {

namespace {

constexpr std::array<std::string_view, 2> StyleNames{"fixed size", "increasing size"};
// Both ends are included, hence the 1.
constexpr std::size_t WindowSeeds = SeedGeometry::LastSeed - SeedGeometry::FirstSeed + 1;

// The sign is tested before the cast, which would turn a negative choice into a huge index.
std::string_view NameOf(std::span<const std::string_view> names, std::int32_t choice) {
  return choice >= 0 && static_cast<std::size_t>(choice) < names.size()
             ? names[static_cast<std::size_t>(choice)]
             : std::string_view("unknown");
}

void AppendNumber(std::string& text, double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion below cannot run
  // out of room.
  char buffer[32];
#ifdef __EMSCRIPTEN__
  // The browser's C++ library has no floating-point to_chars. The page writes no report, but
  // the explorer there takes the counts from this file: the shortest %g that reads back as the
  // value stands in.
  for (int digits = 1; digits <= 17; ++digits) {
    // Seventeen digits are enough for any finite double, so the loop finds a match by then: 137.5
    // fails as 1e+02, 1.4e+02 and 138 and stops at four digits.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  text += buffer;
#else
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end comes from its result.
  text.append(buffer, result.ptr);
#endif
}

void AppendNumber(std::string& text, std::int32_t value) {
  text += std::to_string(value);
}

// The members of one JSON object as they are written, "name": value, with the separator before
// every member but the first.
class TMembers {
 public:
  // Keeps a reference to the text and a view of the separator, so both must outlive this object.
  TMembers(std::string& text, std::string_view separator) : FText(text), FSeparator(separator) {}

  /// Writes the member's name; its value goes after it.
  std::string& Name(std::string_view name) {
    // The name is written as it stands, without escaping, so it must hold no quotes or
    // backslashes. The returned string is the whole text: the caller appends the value, with its
    // own quotes or brackets, before asking for the next name.
    if (!FFirst) FText += FSeparator;
    FFirst = false;
    FText += '"';
    FText += name;
    FText += "\": ";
    return FText;
  }

  template <typename TNumber>
  void Number(std::string_view name, TNumber value) {
    // Name runs while the arguments are evaluated, so the name is in the text before the number.
    // The number's type picks the overload.
    AppendNumber(Name(name), value);
  }

 private:
  std::string& FText;
  std::string_view FSeparator;
  // Kept for each object, so a nested one starts without a separator whatever the outer one has
  // written.
  bool FFirst = true;
};

// The window's drawings name their rotation choice; any other names its turn, and a number of
// seeds other than the window's too.
std::string Description(const TDrawingSpirals& spirals) {
  std::string text;
  if (spirals.OwnTurn) {
    text = "turn " + spirals.OwnTurn->Name;
  } else {
    text = "rotation " + std::to_string(spirals.Rotation) + " (";
    text += NameOf(SeedGeometry::TurnNames, spirals.Rotation);
    text += ')';
  }
  text += ", style " + std::to_string(spirals.Style) + " (";
  text += NameOf(StyleNames, spirals.Style);
  text += ')';
  // A drawing that carries no seeds gets no number rather than "0 seeds".
  if (!spirals.Seeds.empty() && spirals.Seeds.size() != WindowSeeds) {
    text += ", " + std::to_string(spirals.Seeds.size()) +
            (spirals.Seeds.size() == 1 ? " seed" : " seeds");
  }
  return text;
}

std::int32_t RingSize(const TRing& ring) {
  // Last belongs to the ring: 800 to 900 is 101 seeds.
  return ring.Last - ring.First + 1;
}

}  // namespace

std::string_view WindingName(TWinding winding) noexcept {
  switch (winding) {
    case TWinding::Clockwise:
      return "clockwise";
    case TWinding::CounterClockwise:
      return "counter-clockwise";
    case TWinding::Straight:
      return "straight";
  }
  // Reached only by a value outside the enumeration.
  return "straight";
}

std::string CountsTable(const TDrawingSpirals& spirals) {
  std::string text = "Spiral families of " + Description(spirals) + ", by ring of seeds:\n";
  // Ample for a row's parts: even with the widest 32-bit seed numbers the heading stays under 100
  // characters.
  char line[160];
  // The seeds' column is as wide as its widest entry, 13 for rings of a million seeds.
  const auto seedsOf = [](const TRing& ring) {
    return std::to_string(ring.First) + '-' + std::to_string(ring.Last);
  };
  // Nine is the least width, so short ranges still leave room under the heading.
  int seedsWidth = 9;
  for (const TRing& ring : spirals.Rings) {
    seedsWidth = std::max(seedsWidth, static_cast<int>(seedsOf(ring).size()));
  }
  std::snprintf(line, sizeof line, "%-*s  %7s  %-17s  %5s  %7s  %-17s  %5s\n", seedsWidth, "seeds",
                "spirals", "winding", "share", "spirals", "winding", "share");
  text += line;
  for (const TRing& ring : spirals.Rings) {
    std::snprintf(line, sizeof line, "%-*s", seedsWidth, seedsOf(ring).c_str());
    text += line;
    // A ring with fewer than two families simply gets a shorter row.
    for (const TFamily& family : ring.Families) {
      // Adding half the ring's size rounds to the nearest per cent: 50 of 101 seeds give 5050 /
      // 101 = 50. The two shares may add up to more than 100, as one seed can count for both
      // families.
      const std::int32_t share = (family.Seeds * 100 + RingSize(ring) / 2) / RingSize(ring);
      // %s needs a terminated string, which a string_view does not promise; the temporary copy
      // lives until the call has returned.
      std::snprintf(line, sizeof line, "  %7d  %-17s  %4d%%", family.Count,
                    std::string(WindingName(family.Winding)).c_str(), share);
      text += line;
    }
    text += '\n';
  }
  text +=
      "Rings: the seeds by number as drawn, 100 to a ring. Share: the part of a ring's seeds "
      "with a neighbour along one of the family's spirals.\n";
  return text;
}

// The report has two forms, told apart by version: a rotation choice is given by its number, while
// a turn of one's own has a null rotation and its exact fraction. Both give the angle used as
// "turn".
std::string JsonReport(const TDrawingSpirals& spirals) {
  std::string text = "{\n  ";
  TMembers report(text, ",\n  ");
  report.Name("format") += "\"vantrelle-spiral-report\"";
  if (spirals.OwnTurn) {
    report.Number("version", OwnTurnReportVersion);
    report.Name("rotation") += "null";
    report.Name("turn-fraction") += '{';
    TMembers fraction(text, ", ");
    // Not through Number: the fraction's terms can be too large for 32 bits, and a double holds
    // whole numbers exactly only up to 2^53.
    fraction.Name("numerator") += std::to_string(spirals.OwnTurn->Numerator);
    fraction.Name("denominator") += std::to_string(spirals.OwnTurn->Denominator);
    text += '}';
  } else {
    report.Number("version", ReportVersion);
    report.Number("rotation", spirals.Rotation);
  }
  report.Number("style", spirals.Style);
  report.Number("turn", spirals.Theta);
  report.Name("centre") += '{';
  TMembers centre(text, ", ");
  centre.Number("x", spirals.Centre.X);
  centre.Number("y", spirals.Centre.Y);
  text += '}';

  report.Name("rings") += '[';
  for (std::size_t r = 0; r < spirals.Rings.size(); ++r) {
    const TRing& ring = spirals.Rings[r];
    // The comma goes before each entry but the first, since JSON allows none after the last.
    text += r == 0 ? "\n    {" : ",\n    {";
    TMembers members(text, ", ");
    members.Number("first", ring.First);
    members.Number("last", ring.Last);
    members.Name("families") += '[';
    for (std::size_t f = 0; f < ring.Families.size(); ++f) {
      const TFamily& family = ring.Families[f];
      text += f == 0 ? "{" : ", {";
      TMembers familyMembers(text, ", ");
      familyMembers.Number("spirals", family.Count);
      familyMembers.Name("winding") += '"';
      // Name has already put the opening quote into this same string.
      text += WindingName(family.Winding);
      text += '"';
      familyMembers.Number("seeds", family.Seeds);
      text += '}';
    }
    text += "]}";
  }
  // With no rings this still closes a valid, empty array.
  text += "\n  ]";

  report.Name("seeds") += '[';
  for (std::size_t i = 0; i < spirals.Seeds.size(); ++i) {
    const SeedGeometry::TPlacedSeed& seed = spirals.Seeds[i];
    text += i == 0 ? "\n    {" : ",\n    {";
    TMembers members(text, ", ");
    // The same numbering as first and last in the rings, so a reader can match seeds to their
    // ring.
    members.Number("index", static_cast<std::int32_t>(i));
    members.Number("size", seed.Seed.Size);
    members.Number("distance", seed.Seed.Distance);
    members.Number("angle", seed.Seed.Angle);
    members.Number("x", seed.Position.X);
    members.Number("y", seed.Position.Y);
    members.Name("box") += '[';
    // The order is part of the format, as the array carries no names: left, top, right, bottom, as
    // in the CSV columns.
    const std::int32_t edges[] = {seed.Box.Left, seed.Box.Top, seed.Box.Right, seed.Box.Bottom};
    for (std::size_t e = 0; e < std::size(edges); ++e) {
      if (e > 0) text += ", ";
      AppendNumber(text, edges[e]);
    }
    text += "]}";
  }
  text += "\n  ]\n}\n";
  return text;
}

std::string CsvSeedTable(std::span<const SeedGeometry::TPlacedSeed> seeds) {
  // The columns must stay in the order the loop below appends them. Without seeds this heading is
  // the whole table.
  std::string text = "index,size,distance,angle,x,y,left,top,right,bottom\n";
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const SeedGeometry::TPlacedSeed& seed = seeds[i];
    AppendNumber(text, static_cast<std::int32_t>(i));
    text += ',';
    AppendNumber(text, seed.Seed.Size);
    // The values are all plain numbers, with no comma or quote in them, so no field needs quoting.
    for (const double real : {seed.Seed.Distance, seed.Seed.Angle}) {
      text += ',';
      AppendNumber(text, real);
    }
    for (const std::int32_t whole : {seed.Position.X, seed.Position.Y, seed.Box.Left, seed.Box.Top,
                                     seed.Box.Right, seed.Box.Bottom}) {
      text += ',';
      AppendNumber(text, whole);
    }
    text += '\n';
  }
  return text;
}

}  // namespace Spirals
