/*
 * Turns typed turns, slider positions, command lines and address queries into the renderer's
 * options, and writes such options back as text. Nearly all reading goes through the renderer's
 * own argument parser, by way of ReadAsRenderer, so its limits hold here too;
 * ParseExploreArguments narrows them to the explorer's options and number of seeds. Refused input
 * comes back as a sentence to show, or from ReadQuery as notes beside usable options. QueryOf
 * writes what ReadQuery reads, and PositionTurn undoes TurnPosition to the nearest position. The
 * functions share constants but no changing state.
 */
#include "Explorer/ExplorerModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "Spirals/SpiralReport.h"

namespace Explorer {

namespace {

// The options of the explorer's command line and query, in the order a query is written.
constexpr std::array<std::string_view, 8> ExploreOptions{
    "--rotation", "--turn", "--turn-fraction", "--style",
    "--seeds",    "--size", "--spirals",       "--colour-by"};

// The picture goes nowhere: the renderer's reading wants one, and its format.
const std::vector<std::string> NoPicture{"--output=-", "--format=png"};

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool IsGoldenName(std::string_view text) {
  // The Greek letter takes two bytes in UTF-8, so it has to be compared before the test for three
  // bytes, which would turn it away.
  if (text == "\u03C6" || text == "\u03A6") return true;
  if (text.size() != 3) return false;
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "phi";
}

// The renderer's reading of the arguments with nowhere to put the picture, which every option
// of the explorer's accepts.
Render::TParseResult ReadAsRenderer(std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), NoPicture.begin(), NoPicture.end());
  return Render::ParseArguments(arguments);
}

// A turn among the renderer's named choices is kept as its Rotation with Turn unset; a turn of
// one's own is kept in Turn, with Rotation 0. TurnText tells the two apart by whether Turn is set.
TTurnSetting SettingOf(const Render::TRenderOptions& options) {
  const Spirals::TTurn turn = Render::TurnOf(options);
  if (!turn.Own) return TTurnSetting{turn.Rotation, std::nullopt};
  return TTurnSetting{0, options.Turn};
}

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "21a" stops before the end, a sign is refused at once,
  // and a value past 64 bits sets the error. All of them give nothing rather than a part of the
  // number.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// The sentence for a fraction the renderer refused: what is wrong with it, in the edit's words.
std::string FractionFault(std::string_view text) {
  // The caller has already found a '/' in the text. A second one stays in the denominator, so
  // "1/2/3" fails as a whole number there and gets the general sentence at the end.
  const std::size_t slash = text.find('/');
  const std::optional<std::uint64_t> numerator = WholeNumber(Trimmed(text.substr(0, slash)));
  const std::optional<std::uint64_t> denominator = WholeNumber(Trimmed(text.substr(slash + 1)));
  // Zero is looked for before the sizes are compared: 5/0 would otherwise pass the test 5 >= 0 and
  // be told that it is not less than a full turn.
  if (numerator && denominator && *denominator == 0) {
    return "A fraction of a turn cannot have 0 below the line.";
  }
  if (numerator && denominator && *numerator >= *denominator) {
    return "A fraction of a turn must be less than a full turn: the number above the line "
           "smaller than the one below.";
  }
  return "A fraction of a turn is two whole numbers, such as 21/34.";
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sentence for degrees the renderer refused.
std::string DegreesFault(std::string_view text) {
  if (text.starts_with('-')) return "The turn cannot be negative: give 0 to 359.99… degrees.";
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Digits are needed on both sides of a point that is there, so "137." and ".5" end here, while
  // "137" without a point goes on.
  if (!AllDigits(whole) || (point != std::string_view::npos && !AllDigits(decimals))) {
    return "Type the turn as degrees (137.5), a fraction of a full turn (21/34) or \u03C6.";
  }
  if (decimals.size() > 15) return "The turn takes at most 15 digits after the point.";
  // What is left has the right shape and few enough decimals, so its size is taken as the reason,
  // as for "360".
  return "The turn must be below 360 degrees: a full turn or more is no turn of its own.";
}

std::string_view OptionName(std::string_view option) {
  // Drops the leading "--", which callers must make sure is there. The result is a view into the
  // option passed in, so it must not outlive that text.
  return option.substr(2);
}

// Decodes a query's %XX escapes and its '+' for a space; nothing for a broken escape.
std::optional<std::string> Decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] != '%') {
      decoded += text[i];
    } else {
      unsigned value = 0;
      // Both digits must lie within the text before they are read: in "%4" at the end, i + 2
      // equals the size and the escape is broken.
      if (i + 2 >= text.size()) return std::nullopt;
      const auto [stop, error] =
          std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      // A second character that is no hex digit stops the reading early without an error, as in
      // "%4G", so the stopping place is checked as well.
      if (error != std::errc{} || stop != text.data() + i + 3) return std::nullopt;
      decoded += static_cast<char>(value);
      // The loop's own step passes the '%' and this passes the two digits: "%41" gives the one
      // byte 65, an "A".
      i += 2;
    }
  }
  return decoded;
}

// What a query may show as it is: letters, digits and the few marks a query keeps.
std::string Encoded(std::string_view text) {
  static constexpr std::string_view Hex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The '/' stays as it is, so that a fraction such as 21/34 can be read in the address. The
    // cast above keeps bytes of UTF-8 letters from reaching isalnum as negative values.
    if (std::isalnum(code) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      encoded += c;
    } else {
      encoded += '%';
      // The byte's upper half and then its lower half: a space, 0x20, becomes "%20", which Decoded
      // reads just as it reads '+'.
      encoded += Hex[code >> 4];
      encoded += Hex[code & 15];
    }
  }
  return encoded;
}

std::string Quoted(std::string_view text) {
  return "\u201C" + std::string(text) + "\u201D";
}

}  // namespace

// Gives either the setting or a sentence to show the person. The renderer decides whether the
// value is good; the fault functions run only after it refuses, to find words for the reason.
std::variant<TTurnSetting, std::string> ReadTurn(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) {
    return "Type a turn: degrees (137.5), a fraction of a full turn (21/34) or \u03C6.";
  }
  if (IsGoldenName(text)) return TTurnSetting{0, std::nullopt};
  const bool fraction = text.find('/') != std::string_view::npos;
  std::string value(text);
  // The degree sign is two bytes in UTF-8, so "137.5°" loses two bytes to become "137.5".
  if (!fraction && value.ends_with("\u00B0")) value.resize(value.size() - 2);
  if (fraction) {
    // Spaces round the line are a person's way of writing a fraction.
    value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
  }
  const Render::TParseResult parsed =
      ReadAsRenderer({fraction ? "--turn-fraction" : "--turn", value});
  if (parsed.Outcome != Render::TParseOutcome::Render) {
    return fraction ? FractionFault(value) : DegreesFault(value);
  }
  return SettingOf(parsed.Options);
}

std::string TurnText(const TTurnSetting& turn) {
  if (!turn.Turn) {
    static constexpr std::array<std::string_view, 3> Choices{"\u03C6", "21/34", "34/55"};
    // Choices stands in the order of Rotation, and at() throws for a Rotation outside 0 to 2.
    return std::string(Choices.at(static_cast<std::size_t>(turn.Rotation)));
  }
  const std::string& name = turn.Turn->Name;
  static constexpr std::string_view Degree = "\u00B0";
  // A turn named in degrees goes back as those digits without the sign, and so keeps its decimals;
  // any other is written from its two whole numbers.
  if (name.ends_with(Degree)) return name.substr(0, name.size() - Degree.size());
  return std::to_string(turn.Turn->Numerator) + '/' + std::to_string(turn.Turn->Denominator);
}

std::int32_t TurnPosition(const Spirals::TTurn& turn) {
  const double degrees = std::fmod(turn.Theta * 180 / std::numbers::pi, 360.0);
  const auto position = static_cast<std::int64_t>(std::llround(degrees * PositionsPerDegree));
  // Rounding can carry a turn just short of 360 degrees up to the full turn, so the position is
  // held to the last one.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, LastTurnPosition));
}

// Works in whole numbers, so no rounding error gets into the text: 13750 gives "137", then 50
// hundredths give ".5" with no trailing zero, and 13705 gives "137.05".
TTurnSetting PositionTurn(std::int32_t position) {
  position = std::clamp(position, 0, LastTurnPosition);
  std::string degrees = std::to_string(position / PositionsPerDegree);
  if (const std::int32_t hundredths = position % PositionsPerDegree; hundredths != 0) {
    degrees += '.';
    degrees += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) degrees += static_cast<char>('0' + hundredths % 10);
  }
  // std::get throws if ReadTurn answers with a sentence, so the clamp above and the form of the
  // text must keep every position readable.
  return std::get<TTurnSetting>(ReadTurn(degrees));
}

Render::TRenderOptions DefaultOptions() {
  Render::TRenderOptions options = ReadAsRenderer({}).Options;
  options.Output.clear();
  return options;
}

std::variant<Render::TRenderOptions, std::string> ParseExploreArguments(
    const std::vector<std::string>& arguments) {
  for (const std::string& word : arguments) {
    if (!word.starts_with("--")) continue;  // a value, or the renderer's complaint about it
    // Cuts "--seeds=500" to "--seeds"; without a '=' the whole word is the name.
    const std::string_view name = std::string_view(word).substr(0, word.find('='));
    if (std::find(ExploreOptions.begin(), ExploreOptions.end(), name) == ExploreOptions.end()) {
      return "unknown option for --explore '" + word + "'";
    }
  }
  Render::TParseResult parsed = ReadAsRenderer(arguments);
  // The renderer's words, with the explorer's own most seeds.
  const std::string renderersSeeds = "--seeds must be a whole number from 1 to 1000000, not ";
  if (parsed.Outcome != Render::TParseOutcome::Render) {
    // Only the limit in the renderer's sentence is replaced, and the refused value after it is
    // kept. Should the renderer's wording change, the prefix no longer matches and its sentence
    // passes unchanged.
    if (parsed.Error.starts_with(renderersSeeds)) {
      return "--seeds must be a whole number from 1 to 100000, not " +
             parsed.Error.substr(renderersSeeds.size());
    }
    return parsed.Error;
  }
  // Numbers the renderer takes but the explorer does not. The limit is also written out in both
  // sentences, which must stay in step with MostSeeds.
  if (parsed.Options.Seeds > MostSeeds) {
    return "--seeds must be a whole number from 1 to 100000, not '" +
           std::to_string(parsed.Options.Seeds) + "'";
  }
  parsed.Options.Output.clear();
  return parsed.Options;
}

std::string_view ExploreUsage() {
  return "Usage: Vantrelle [--explore [--rotation 0|1|2 | --turn DEGREES | --turn-fraction P/Q]\n"
         "                 [--style 0|1] [--seeds N] [--size PIXELS] [--spirals]\n"
         "                 [--colour-by N]]\n";
}

// Always gives options that can be drawn: a setting that cannot be used is left out with a note.
// Each is tried alone first, and then all that passed are tried together.
TQueryReading ReadQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  TQueryReading reading{DefaultOptions(), {}};
  std::vector<std::string> arguments;
  std::vector<std::string_view> given;
  while (!query.empty()) {
    const std::size_t ampersand = query.find('&');
    const std::string_view part = query.substr(0, ampersand);
    query = ampersand == std::string_view::npos ? std::string_view{} : query.substr(ampersand + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    const std::optional<std::string> name = Decoded(part.substr(0, equals));
    const std::optional<std::string> value = equals == std::string_view::npos
                                                 ? std::optional<std::string>("")
                                                 : Decoded(part.substr(equals + 1));
    const auto option =
        name ? std::find_if(ExploreOptions.begin(), ExploreOptions.end(),
                            [&](std::string_view o) { return OptionName(o) == *name; })
             : ExploreOptions.end();
    if (option == ExploreOptions.end()) {
      reading.Notes.push_back("The address's " + Quoted(name.value_or(std::string(part))) +
                              " is no setting of the explorer, and was left out.");
      continue;
    }
    // Only settings that could be read are listed in given, so after an unreadable "seeds=x" a
    // later "seeds=500" still counts.
    if (std::find(given.begin(), given.end(), *option) != given.end()) {
      reading.Notes.push_back("The address gives " + Quoted(*name) +
                              " more than once; the first one holds.");
      continue;
    }
    std::vector<std::string> words;
    if (!value) {
      // A broken escape: nothing to read.
    } else if (*option == "--spirals") {
      if (*value == "0" || *value == "false") continue;
      if (value->empty() || *value == "1" || *value == "true") {
        words = {"--spirals"};
      }
    } else if (!value->empty()) {
      words = {std::string(*option), *value};
    }
    // Each setting alone first, so that a bad one leaves only itself at its default; the arms
    // of --colour-by are checked against the seeds once all are read.
    const bool readable =
        !words.empty() &&
        (*option == "--colour-by"
             ? WholeNumber(words[1]).value_or(0) >= 1
             : std::holds_alternative<Render::TRenderOptions>(ParseExploreArguments(words)));
    if (!readable) {
      reading.Notes.push_back("The address's " + Quoted(*name) + " of " +
                              Quoted(value.value_or("")) +
                              " cannot be read, so the explorer starts at its default.");
      continue;
    }
    given.push_back(*option);
    arguments.insert(arguments.end(), words.begin(), words.end());
  }
  std::variant<Render::TRenderOptions, std::string> together = ParseExploreArguments(arguments);
  if (auto* options = std::get_if<Render::TRenderOptions>(&together)) {
    reading.Options = std::move(*options);
    return reading;
  }
  // What cannot go together (two turns, more arms than seeds) leaves the later one out.
  while (!arguments.empty()) {
    // Only --spirals stands as a single word; the other options are followed by their value, so
    // two words go.
    const std::size_t words = arguments.back().starts_with("--") ? 1 : 2;
    // A copy, since the resize destroys the word that the note still quotes.
    const std::string dropped = arguments[arguments.size() - words];
    arguments.resize(arguments.size() - words);
    reading.Notes.push_back("The address's " + Quoted(OptionName(dropped)) +
                            " does not go with the settings before it, and was left out.");
    together = ParseExploreArguments(arguments);
    if (auto* options = std::get_if<Render::TRenderOptions>(&together)) {
      reading.Options = std::move(*options);
      return reading;
    }
  }
  return reading;
}

// Writes only what differs from the defaults, so untouched options give an empty query. A turn of
// 3/8 with the spirals drawn gives "turn-fraction=3/8&spirals=1".
std::string QueryOf(const Render::TRenderOptions& options) {
  const Render::TRenderOptions defaults = DefaultOptions();
  std::vector<std::string> parts;
  const auto add = [&](std::string_view option, const std::string& value) {
    parts.push_back(std::string(OptionName(option)) + '=' + Encoded(value));
  };
  if (options.Turn) {
    const std::string text = TurnText(TTurnSetting{0, options.Turn});
    add(text.find('/') == std::string::npos ? "--turn" : "--turn-fraction", text);
  } else if (options.Rotation != defaults.Rotation) {
    add("--rotation", std::to_string(options.Rotation));
  }
  if (options.Style != defaults.Style) add("--style", std::to_string(options.Style));
  if (options.Seeds != defaults.Seeds) add("--seeds", std::to_string(options.Seeds));
  if (options.Size != defaults.Size) add("--size", std::to_string(options.Size));
  if (options.Spirals) parts.push_back("spirals=1");
  if (options.ColourBy != 0) add("--colour-by", std::to_string(options.ColourBy));
  std::string query;
  for (const std::string& part : parts) {
    if (!query.empty()) query += '&';
    query += part;
  }
  return query;
}

std::string CountsWords(const Spirals::TDrawingSpirals& spirals) {
  const std::vector<Spirals::TFamily> families = Spirals::OuterFamilies(spirals.Rings);
  if (families.empty()) return "no spirals";
  const auto one = [](const Spirals::TFamily& family) {
    const std::string count = std::to_string(family.Count);
    if (family.Winding == Spirals::TWinding::Straight) {
      return count + (family.Count == 1 ? " straight ray" : " straight rays");
    }
    return count + ' ' + std::string(Spirals::WindingName(family.Winding));
  };
  if (families.size() == 1) return one(families[0]);
  const Spirals::TFamily& first = families[0];
  const Spirals::TFamily& second = families[1];
  // Straight rays wind neither way, so "one way" and "the other" are kept for two families that
  // wind against each other, as in "34 one way, 55 the other". Other pairs name each family's
  // winding.
  const bool opposite = first.Winding != Spirals::TWinding::Straight &&
                        second.Winding != Spirals::TWinding::Straight &&
                        first.Winding != second.Winding;
  if (opposite) {
    return std::to_string(first.Count) + " one way, " + std::to_string(second.Count) + " the other";
  }
  return one(first) + ", " + one(second);
}

}  // namespace Explorer
