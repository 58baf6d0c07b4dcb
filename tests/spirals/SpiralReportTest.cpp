// The reports read back by an independent reader: the JSON report by a JSON parser, every
// number equal to the drawing's own to the last bit; the CSV seed table line by line; and the
// printed table's layout on a small hand-made case.
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Spirals/SpiralReport.h"

namespace {

using Spirals::TWinding;

// The centre's two coordinates differ, 212 and 213, so a report that swapped x and y would not
// pass.
TEST(SpiralReport, JsonReportReadsBackAsTheDrawingsSpiralsAndSeeds) {
  for (std::int32_t rotation = 0; rotation <= 2; ++rotation) {
    for (std::int32_t style = 0; style <= 1; ++style) {
      SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(style));
      const auto spirals = Spirals::AnalyseDrawing(rotation, style, {212, 213});
      // Text that is not valid JSON makes parse throw, which fails the test here. Below, at()
      // throws on an absent key, where operator[] on a const object would be undefined.
      const nlohmann::json report = nlohmann::json::parse(Spirals::JsonReport(spirals));

      EXPECT_EQ(report.at("format"), "vantrelle-spiral-report");
      EXPECT_EQ(report.at("version"), 1);
      EXPECT_EQ(report.at("rotation"), rotation);
      EXPECT_EQ(report.at("style"), style);
      // Exact equality holds only if the report writes enough digits for the parser to get the
      // same double back.
      EXPECT_EQ(report.at("turn").get<double>(), spirals.Theta);
      EXPECT_EQ(report.at("centre"), (nlohmann::json{{"x", 212}, {"y", 213}}));

      const auto& rings = report.at("rings");
      // The sizes must agree before the loop, since r indexes both lists.
      ASSERT_EQ(rings.size(), spirals.Rings.size());
      for (std::size_t r = 0; r < rings.size(); ++r) {
        const Spirals::TRing& ring = spirals.Rings[r];
        EXPECT_EQ(rings[r].at("first"), ring.First);
        EXPECT_EQ(rings[r].at("last"), ring.Last);
        const auto& families = rings[r].at("families");
        ASSERT_EQ(families.size(), ring.Families.size());
        for (std::size_t f = 0; f < families.size(); ++f) {
          EXPECT_EQ(families[f].at("spirals"), ring.Families[f].Count);
          EXPECT_EQ(families[f].at("winding"), Spirals::WindingName(ring.Families[f].Winding));
          EXPECT_EQ(families[f].at("seeds"), ring.Families[f].Seeds);
        }
      }

      const auto& seeds = report.at("seeds");
      ASSERT_EQ(seeds.size(), 901u);
      for (std::size_t i = 0; i < seeds.size(); ++i) {
        const auto& placed = spirals.Seeds[i];
        // A braced list of pairs that each start with a string becomes a JSON object, while the
        // four plain numbers of the box become an array. Comparing whole objects also catches a
        // key too many, which looking up single keys would miss.
        const nlohmann::json expected = {
            {"index", i},
            {"size", placed.Seed.Size},
            {"distance", placed.Seed.Distance},
            {"angle", placed.Seed.Angle},
            {"x", placed.Position.X},
            {"y", placed.Position.Y},
            {"box", {placed.Box.Left, placed.Box.Top, placed.Box.Right, placed.Box.Bottom}}};
        ASSERT_EQ(seeds[i], expected) << "seed " << i;
        // The reals come back as the very same doubles.
        ASSERT_EQ(seeds[i].at("distance").get<double>(), placed.Seed.Distance) << i;
        ASSERT_EQ(seeds[i].at("angle").get<double>(), placed.Seed.Angle) << i;
      }
    }
  }
}

// Splits at commas and keeps empty fields in the middle: "1,,2" gives three. An empty field after
// a trailing comma is dropped, so "1,2," gives two.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

// Reads the whole text as one number: "12a" stops at the a and fails the check, as do an empty
// field and a leading space. The failure doesn't end the test, and the caller still gets a value.
template <typename T>
T Parsed(const std::string& text) {
  // Starts at zero because from_chars leaves the value untouched when nothing can be parsed.
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
  return value;
}

TEST(SpiralReport, CsvSeedTableHasAHeaderAndEverySeedToTheLastBit) {
  const auto seeds = SeedGeometry::PlaceSeeds(1, 1, {212, 212});
  const std::string csv = Spirals::CsvSeedTable(seeds);
  // back() on an empty string is undefined, so this has to stop the test first.
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "index,size,distance,angle,x,y,left,top,right,bottom");
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    // A row too many stops here, before it would index past the seeds; rows too few show in the
    // count after the loop.
    ASSERT_LT(count, seeds.size());
    const auto& placed = seeds[count];
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 10u) << line;
    EXPECT_EQ(Parsed<std::int32_t>(fields[0]), static_cast<std::int32_t>(count));
    EXPECT_EQ(Parsed<std::int32_t>(fields[1]), placed.Seed.Size);
    EXPECT_EQ(Parsed<double>(fields[2]), placed.Seed.Distance);
    EXPECT_EQ(Parsed<double>(fields[3]), placed.Seed.Angle);
    EXPECT_EQ(Parsed<std::int32_t>(fields[4]), placed.Position.X);
    EXPECT_EQ(Parsed<std::int32_t>(fields[5]), placed.Position.Y);
    EXPECT_EQ(Toolkit::Rect(Parsed<std::int32_t>(fields[6]), Parsed<std::int32_t>(fields[7]),
                            Parsed<std::int32_t>(fields[8]), Parsed<std::int32_t>(fields[9])),
              placed.Box);
    ++count;
  }
  EXPECT_EQ(count, 901u);
}

// A share is the family's seeds over the ring's seeds, both ends included, to the nearest percent:
// ring 100-200 has 101 seeds, so 50 of them are 49.5%, printed as 50%. A ring with one family ends
// its line after that family, without padding.
TEST(SpiralReport, CountsTableHasALineForEachRing) {
  // Filled by hand without any seeds, and the title expected below then gives no number of seeds.
  Spirals::TDrawingSpirals spirals;
  spirals.Rotation = 2;
  spirals.Style = 1;
  spirals.Rings = {{0, 99, {{8, TWinding::CounterClockwise, 53}, {13, TWinding::Clockwise, 74}}},
                   {100, 200, {{34, TWinding::Straight, 101}, {55, TWinding::Clockwise, 50}}},
                   {201, 202, {{1, TWinding::Clockwise, 1}}}};
  EXPECT_EQ(Spirals::CountsTable(spirals),
            "Spiral families of rotation 2 (360° × 34/55), style 1 (increasing size), by "
            "ring of seeds:\n"
            "seeds      spirals  winding            share  spirals  winding            share\n"
            "0-99             8  counter-clockwise    53%       13  clockwise            74%\n"
            "100-200         34  straight            100%       55  clockwise            50%\n"
            "201-202          1  clockwise            50%\n"
            "Rings: the seeds by number as drawn, 100 to a ring. Share: the part of a ring's seeds "
            "with a neighbour along one of the family's spirals.\n");
}

// A drawing of other than the window's 901 seeds says how many, in the singular for one.
TEST(SpiralReport, CountsTableNamesTheNumberOfSeeds) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "style 0 (fixed size), 1 seed, by ring"},
      {2, "style 0 (fixed size), 2 seeds, by ring"},
      {901, "style 0 (fixed size), by ring"}};
  for (const auto& [seeds, words] : cases) {
    const Spirals::TDrawingSpirals spirals =
        Spirals::AnalyseDrawing(Spirals::RotationTurn(0), 0, {212, 212}, seeds);
    // The searched text runs unbroken from the rotation to "by ring", so for 901 seeds a number
    // slipped in after the style would make the search fail.
    EXPECT_NE(Spirals::CountsTable(spirals).find("of rotation 0 (360° × φ), " + words),
              std::string::npos)
        << Spirals::CountsTable(spirals);
  }
}

}  // namespace
