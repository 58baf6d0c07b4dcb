#include "Spirals/SpiralReport.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Spirals {

namespace {

constexpr std::array<std::string_view, 3> RotationNames{"golden ratio", "21/34", "34/55"};
constexpr std::array<std::string_view, 2> StyleNames{"fixed size", "increasing size"};

std::string_view NameOf(std::span<const std::string_view> names, std::int32_t choice) {
  return choice >= 0 && static_cast<std::size_t>(choice) < names.size()
             ? names[static_cast<std::size_t>(choice)]
             : std::string_view("unknown");
}

void AppendNumber(std::string& text, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

void AppendNumber(std::string& text, std::int32_t value) {
  text += std::to_string(value);
}

std::string Description(const TDrawingSpirals& spirals) {
  std::string text = "rotation " + std::to_string(spirals.Rotation) + " (";
  text += NameOf(RotationNames, spirals.Rotation);
  text += "), style " + std::to_string(spirals.Style) + " (";
  text += NameOf(StyleNames, spirals.Style);
  text += ')';
  return text;
}

std::int32_t RingSize(const TRing& ring) {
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
  return "straight";
}

std::string CountsTable(const TDrawingSpirals& spirals) {
  std::string text = "Spiral families of " + Description(spirals) + ", by ring of seeds:\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-9s  %7s  %-17s  %5s  %7s  %-17s  %5s\n", "seeds", "spirals",
                "winding", "share", "spirals", "winding", "share");
  text += line;
  for (const TRing& ring : spirals.Rings) {
    const std::string seeds = std::to_string(ring.First) + '-' + std::to_string(ring.Last);
    std::snprintf(line, sizeof line, "%-9s", seeds.c_str());
    text += line;
    for (const TFamily& family : ring.Families) {
      const std::int32_t share = (family.Seeds * 100 + RingSize(ring) / 2) / RingSize(ring);
      std::snprintf(line, sizeof line, "  %7d  %-17s  %4d%%", family.Count,
                    std::string(WindingName(family.Winding)).c_str(), share);
      text += line;
    }
    text += '\n';
  }
  return text;
}

std::string JsonReport(const TDrawingSpirals& spirals) {
  std::string text = "{\n  \"format\": \"vantrelle-spiral-report\",\n  \"version\": ";
  AppendNumber(text, ReportVersion);
  text += ",\n  \"rotation\": ";
  AppendNumber(text, spirals.Rotation);
  text += ",\n  \"style\": ";
  AppendNumber(text, spirals.Style);
  text += ",\n  \"turn\": ";
  AppendNumber(text, spirals.Theta);
  text += ",\n  \"centre\": {\"x\": ";
  AppendNumber(text, spirals.Centre.X);
  text += ", \"y\": ";
  AppendNumber(text, spirals.Centre.Y);
  text += "},\n  \"rings\": [";
  for (std::size_t r = 0; r < spirals.Rings.size(); ++r) {
    const TRing& ring = spirals.Rings[r];
    text += r == 0 ? "\n" : ",\n";
    text += "    {\"first\": ";
    AppendNumber(text, ring.First);
    text += ", \"last\": ";
    AppendNumber(text, ring.Last);
    text += ", \"families\": [";
    for (std::size_t f = 0; f < ring.Families.size(); ++f) {
      const TFamily& family = ring.Families[f];
      text += f == 0 ? "" : ", ";
      text += "{\"spirals\": ";
      AppendNumber(text, family.Count);
      text += ", \"winding\": \"";
      text += WindingName(family.Winding);
      text += "\", \"seeds\": ";
      AppendNumber(text, family.Seeds);
      text += '}';
    }
    text += "]}";
  }
  text += "\n  ],\n  \"seeds\": [";
  for (std::size_t i = 0; i < spirals.Seeds.size(); ++i) {
    const SeedGeometry::TPlacedSeed& seed = spirals.Seeds[i];
    text += i == 0 ? "\n" : ",\n";
    text += "    {\"index\": ";
    AppendNumber(text, static_cast<std::int32_t>(i));
    text += ", \"size\": ";
    AppendNumber(text, seed.Seed.Size);
    text += ", \"distance\": ";
    AppendNumber(text, seed.Seed.Distance);
    text += ", \"angle\": ";
    AppendNumber(text, seed.Seed.Angle);
    text += ", \"x\": ";
    AppendNumber(text, seed.Position.X);
    text += ", \"y\": ";
    AppendNumber(text, seed.Position.Y);
    text += ", \"box\": [";
    AppendNumber(text, seed.Box.Left);
    text += ", ";
    AppendNumber(text, seed.Box.Top);
    text += ", ";
    AppendNumber(text, seed.Box.Right);
    text += ", ";
    AppendNumber(text, seed.Box.Bottom);
    text += "]}";
  }
  text += "\n  ]\n}\n";
  return text;
}

std::string CsvSeedTable(std::span<const SeedGeometry::TPlacedSeed> seeds) {
  std::string text = "index,size,distance,angle,x,y,left,top,right,bottom\n";
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const SeedGeometry::TPlacedSeed& seed = seeds[i];
    AppendNumber(text, static_cast<std::int32_t>(i));
    text += ',';
    AppendNumber(text, seed.Seed.Size);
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
