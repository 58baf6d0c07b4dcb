// The explorer's model without its window: the turn typed in its edit (the renderer's reading
// of degrees and fractions, the golden turn by name, and a clear sentence for each bad text),
// the slider's hundredths of a degree, its command line, the page's address query both ways,
// and the counts in words.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Explorer/ExplorerModel.h"
#include "Program/SeedGeometry.h"
#include "Render/RenderOptions.h"

namespace {

using Explorer::TTurnSetting;
using Render::TRenderOptions;

// Comparing the bit patterns makes a difference in the last place fail, and tells 0.0 from -0.0,
// which == on doubles takes as equal.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// The turn that the renderer reads from the same words.
TTurnSetting RendererTurn(const std::vector<std::string>& words) {
  std::vector<std::string> arguments = words;
  // The parse is expected to end in the outcome Render, so an output is named for it. The words
  // come in as const, hence the copy.
  arguments.push_back("--output=a.png");
  const Render::TParseResult parsed = Render::ParseArguments(arguments);
  // A function that returns a value cannot use ASSERT_*, so a refused parse is recorded here and
  // the setting is still built from whatever options came back.
  EXPECT_EQ(parsed.Outcome, Render::TParseOutcome::Render) << parsed.Error;
  return TTurnSetting{parsed.Options.Rotation, parsed.Options.Turn};
}

// Unwraps a reading that should succeed. A refusal fails the test with the fault's own words, and
// a default setting is returned so that the caller can run on instead of throwing from std::get.
TTurnSetting Read(const std::string& text) {
  const auto read = Explorer::ReadTurn(text);
  if (const auto* fault = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << "'" << text << "' is refused: " << *fault;
    return {};
  }
  return std::get<TTurnSetting>(read);
}

// Both settings under comparison pass through the same Render::TurnOf with all other options at
// their defaults, so a difference in Theta can come only from how the text was read.
double ThetaOf(const TTurnSetting& turn) {
  TRenderOptions options;
  options.Rotation = turn.Rotation;
  options.Turn = turn.Turn;
  return Render::TurnOf(options).Theta;
}

TEST(ExplorerTurn, ReadsDegreesAndFractionsAsTheRendererDoes) {
  // 359.999999999999999 is a case at the edge: doubles near 360 lie about 5.7e-14 apart, so as a
  // double it would round to 360 itself, yet it has to be accepted as below 360. "26 / 68" has
  // spaces round its slash and must come out in lowest terms, as the renderer's 13/34.
  const struct {
    std::string Typed;
    std::vector<std::string> Renderer;
  } cases[] = {
      {"137.50776", {"--turn", "137.50776"}},
      {"137.5\u00B0", {"--turn", "137.5"}},
      {"  0.25 ", {"--turn", "0.25"}},
      {"0", {"--turn", "0"}},
      {"359.999999999999999", {"--turn", "359.999999999999999"}},
      {"13/34", {"--turn-fraction", "13/34"}},
      {"26 / 68", {"--turn-fraction", "13/34"}},
      {"0/5", {"--turn-fraction", "0/5"}},
      {"1/2", {"--turn-fraction", "1/2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const TTurnSetting turn = Read(c.Typed);
    const TTurnSetting expected = RendererTurn(c.Renderer);
    EXPECT_EQ(turn.Rotation, expected.Rotation);
    EXPECT_EQ(Bits(ThetaOf(turn)), Bits(ThetaOf(expected)));
    // Fatal, because the block below dereferences both optionals after testing just one of them.
    ASSERT_EQ(turn.Turn.has_value(), expected.Turn.has_value());
    if (turn.Turn) {
      // Equal angles alone would not show whether 26/68 was reduced, so the numerator and
      // denominator are compared too.
      EXPECT_EQ(turn.Turn->Numerator, expected.Turn->Numerator);
      EXPECT_EQ(turn.Turn->Denominator, expected.Turn->Denominator);
    }
  }
}

// The golden turn by its name, and the main window's fractions, are its choices, with the very
// bits of its draw command.
TEST(ExplorerTurn, TheMainWindowsTurnsHaveItsBits) {
  // 42/68 halves to 21/34 and so must give rotation 1 as well: the match with a main window's
  // fraction is made on the value, not on the text.
  const struct {
    std::string Typed;
    std::int32_t Rotation;
  } cases[] = {{"\u03C6", 0}, {"phi", 0},   {" PHI ", 0}, {"Phi", 0},
               {"21/34", 1},  {"42/68", 1}, {"34/55", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const TTurnSetting turn = Read(c.Typed);
    EXPECT_EQ(turn.Rotation, c.Rotation);
    // An engaged Turn would mean that the text was kept as a fraction of its own instead of
    // becoming one of the numbered choices.
    EXPECT_FALSE(turn.Turn.has_value());
    // The angle is checked twice: here against the step that SeedGeometry computes for the
    // rotation, and below against the renderer's reading of --rotation.
    EXPECT_EQ(Bits(ThetaOf(turn)),
              Bits(*SeedGeometry::AngleStep(c.Rotation, SeedGeometry::GoldenRatio())));
    EXPECT_EQ(Bits(ThetaOf(turn)),
              Bits(ThetaOf(RendererTurn({"--rotation", std::to_string(c.Rotation)}))));
  }
}

TEST(ExplorerTurn, BadTextIsAnsweredInASentence) {
  // The kind of text decides which sentence answers it: "-1" is told that it cannot be negative,
  // but "-1/3" has a slash and is told to use two whole numbers. 360 and 21/21 are both exactly a
  // full turn and are refused, so the upper limit is exclusive. The long decimal has 16 digits
  // after its point, one over the 15 its message names.
  const struct {
    std::string Typed;
    std::string Says;
  } cases[] = {
      {"", "Type a turn"},
      {"   ", "Type a turn"},
      {"abc", "Type the turn as degrees"},
      {"12.3.4", "Type the turn as degrees"},
      {"1e3", "Type the turn as degrees"},
      {"360", "below 360"},
      {"360.0", "below 360"},
      {"1000", "below 360"},
      {"-1", "cannot be negative"},
      {"-0.5", "cannot be negative"},
      {"1.1234567890123456", "15 digits"},
      {"0/0", "0 below the line"},
      {"5/0", "0 below the line"},
      {"34/21", "less than a full turn"},
      {"21/21", "less than a full turn"},
      {"1/2/3", "two whole numbers"},
      {"1.5/3", "two whole numbers"},
      {"-1/3", "two whole numbers"},
      {"/", "two whole numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const auto read = Explorer::ReadTurn(c.Typed);
    // Has to be fatal: std::get below throws if the text was accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    const std::string& fault = std::get<std::string>(read);
    EXPECT_NE(fault.find(c.Says), std::string::npos) << fault;
    EXPECT_TRUE(fault.ends_with('.')) << fault;
  }
}

TEST(ExplorerTurn, TheEditShowsTurnsAsTheyAreReadBack) {
  // These texts are already in the form the edit shows, so they must survive the round trip
  // unchanged. The two checks after the loop start from other spellings: 26/68 is reduced, and
  // 137.500° loses its trailing zeros and its sign.
  for (const std::string text : {"\u03C6", "21/34", "34/55", "137.5", "0", "13/34", "359.99"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Explorer::TurnText(Read(text)), text);
  }
  EXPECT_EQ(Explorer::TurnText(Read("26/68")), "13/34");
  EXPECT_EQ(Explorer::TurnText(Read("137.500\u00B0")), "137.5");
}

// The slider's hundredths of a degree: each position is its own turn in degrees, and the
// position of that turn; a turn between positions goes to the nearest, and the golden turn's
// 582.49…° to its place on the circle.
TEST(ExplorerTurn, SliderPositionsAreHundredthsOfADegree) {
  // A step of 97 shares no factor with 100, so the hundredths vary from one position to the next.
  // With a last position of 35999 the loop ends at 97 * 371 = 35987, which is why the last
  // position has checks of its own below.
  for (std::int32_t position = 0; position <= Explorer::LastTurnPosition; position += 97) {
    const TTurnSetting turn = Explorer::PositionTurn(position);
    ASSERT_TRUE(turn.Turn.has_value());
    TRenderOptions options;
    options.Turn = turn.Turn;
    EXPECT_EQ(Explorer::TurnPosition(Render::TurnOf(options)), position);
  }
  EXPECT_EQ(Explorer::TurnText(Explorer::PositionTurn(13751)), "137.51");
  EXPECT_EQ(Explorer::TurnText(Explorer::PositionTurn(13750)), "137.5");
  EXPECT_EQ(Explorer::TurnText(Explorer::PositionTurn(Explorer::LastTurnPosition)), "359.99");
  TRenderOptions golden;
  // Default options hold the golden turn: 582.49 - 360 = 222.49 degrees, which is position 22249.
  EXPECT_EQ(Explorer::TurnPosition(Render::TurnOf(golden)), 22249);
  TRenderOptions nearlyFull;
  // 359.999 degrees is 35999.9 hundredths, and the nearest whole number, 36000, is one past the
  // slider's end. The position must stop at the last one and not wrap round to 0.
  nearlyFull.Turn = Read("359.999").Turn;
  EXPECT_EQ(Explorer::TurnPosition(Render::TurnOf(nearlyFull)), Explorer::LastTurnPosition);
}

TEST(ExplorerArguments, TakesTheRenderersPictureOptions) {
  const std::vector<std::string> arguments{
      "--turn-fraction", "13/34", "--style=1", "--seeds",     "2000",
      "--size",          "500",   "--spirals", "--colour-by", "13"};
  const auto parsed = Explorer::ParseExploreArguments(arguments);
  // The streamed std::get runs only when the assertion fails, and then the variant does hold the
  // error text, so it does not throw on success.
  ASSERT_TRUE(std::holds_alternative<TRenderOptions>(parsed)) << std::get<std::string>(parsed);
  std::vector<std::string> rendered = arguments;
  rendered.push_back("--output=a.png");
  TRenderOptions expected = Render::ParseArguments(rendered).Options;
  // The output was added just for the renderer's parse. It is cleared so that the two option sets
  // can be compared whole.
  expected.Output.clear();
  EXPECT_EQ(std::get<TRenderOptions>(parsed), expected);
  EXPECT_EQ(std::get<TRenderOptions>(Explorer::ParseExploreArguments({})),
            Explorer::DefaultOptions());
}

TEST(ExplorerArguments, RefusesWhatItCannotTakeInOneLine) {
  // The upper limit of --colour-by follows the number of seeds: with 5 seeds, 8 is refused and the
  // message gives the range 1 to 5.
  const struct {
    std::vector<std::string> Arguments;
    std::string Says;
  } cases[] = {
      {{"--output", "a.png"}, "unknown option for --explore '--output'"},
      {{"--counts"}, "unknown option for --explore '--counts'"},
      {{"--animate=a.gif"}, "unknown option for --explore '--animate=a.gif'"},
      {{"--seeds", "100001"}, "--seeds must be a whole number from 1 to 100000, not '100001'"},
      {{"--seeds", "0"}, "--seeds must be a whole number from 1 to 100000, not '0'"},
      {{"--turn", "360"}, "--turn must be at least 0 and below 360 degrees"},
      {{"--turn-fraction", "0/0"}, "--turn-fraction's Q cannot be 0"},
      {{"--rotation", "1", "--turn", "10"}, "cannot be combined"},
      {{"--seeds", "5", "--colour-by", "8"}, "--colour-by must be a whole number from 1 to 5"},
      {{"extra"}, "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const auto parsed = Explorer::ParseExploreArguments(c.Arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// For queries that should read without complaint: a note fails the test even if the options come
// out right. Queries that should leave notes call ReadQuery directly.
TRenderOptions Options(std::string_view query) {
  const Explorer::TQueryReading reading = Explorer::ReadQuery(query);
  EXPECT_TRUE(reading.Notes.empty()) << testing::PrintToString(reading.Notes);
  return reading.Options;
}

TEST(ExplorerQuery, ReadsTheAddressesStateAndWritesItBack) {
  TRenderOptions expected = Explorer::DefaultOptions();
  expected.Turn = Read("13/34").Turn;
  expected.Seeds = 2000;
  expected.Style = 1;
  expected.Size = 500;
  EXPECT_EQ(Options("turn-fraction=13/34&seeds=2000&style=1&size=500"), expected);
  EXPECT_EQ(Options("?turn-fraction=13%2F34&seeds=2000&style=1&size=500"), expected);
  // The order written is fixed and does not follow the order read: style comes before seeds here,
  // though both queries above have seeds first. The slash is written plain, while %2F is accepted
  // on reading.
  EXPECT_EQ(Explorer::QueryOf(expected), "turn-fraction=13/34&style=1&seeds=2000&size=500");
  // Settings at their default are left out of the query, so the default options give an empty one.
  EXPECT_EQ(Explorer::QueryOf(Explorer::DefaultOptions()), "");
  EXPECT_EQ(Options(""), Explorer::DefaultOptions());

  // Every setting the explorer can show comes back from its query.
  const std::vector<std::vector<std::string>> settings{
      {"--rotation", "2"},
      {"--turn", "137.50776", "--style", "1", "--spirals"},
      {"--turn-fraction", "1/2", "--seeds", "100000", "--colour-by", "2"},
      {"--turn", "0", "--seeds", "1", "--size", "1"},
      {"--rotation", "1", "--seeds", "5000", "--colour-by", "34", "--spirals", "--size", "4096"},
  };
  for (const auto& words : settings) {
    SCOPED_TRACE(testing::PrintToString(words));
    const TRenderOptions options = std::get<TRenderOptions>(Explorer::ParseExploreArguments(words));
    const std::string query = Explorer::QueryOf(options);
    EXPECT_EQ(Options(query), options) << query;
  }
  // The bare name switches the spirals on, just as a value of 1 does.
  EXPECT_TRUE(Options("spirals").Spirals);
  EXPECT_TRUE(Options("spirals=1").Spirals);
  EXPECT_FALSE(Options("spirals=0").Spirals);
  EXPECT_EQ(Options("turn=137%2E5").Turn, Read("137.5").Turn);
}

// A parameter that cannot be read is left at its default, and said so; the others still hold.
TEST(ExplorerQuery, BadParametersLeaveTheirDefaultWithANote) {
  // Where two parameters clash, the expected options show which one stays: the first of two seeds,
  // rotation over turn, and seeds over a colour-by of 21 that 5 seeds cannot have. An empty Holds
  // parses to the default options.
  const struct {
    std::string Query;
    std::size_t Notes;
    std::string Says;
    std::vector<std::string> Holds;  // the options that still hold, as a command line
  } cases[] = {
      {"colour=5", 1, "\u201Ccolour\u201D is no setting", {}},
      {"seeds=0", 1, "\u201Cseeds\u201D of \u201C0\u201D cannot be read", {}},
      {"seeds=100001", 1, "cannot be read", {}},
      {"seeds=", 1, "cannot be read", {}},
      {"turn=400", 1, "\u201Cturn\u201D of \u201C400\u201D cannot be read", {}},
      {"turn-fraction=0/0", 1, "cannot be read", {}},
      {"spirals=yes", 1, "cannot be read", {}},
      {"style=2&seeds=abc", 2, "cannot be read", {}},
      {"%zz=1", 1, "is no setting", {}},
      {"seeds=7&seeds=8", 1, "more than once", {"--seeds", "7"}},
      {"style=1&seeds=x", 1, "cannot be read", {"--style", "1"}},
      {"rotation=1&turn=137.5", 1, "\u201Cturn\u201D does not go with", {"--rotation", "1"}},
      {"seeds=5&colour-by=21", 1, "\u201Ccolour-by\u201D does not go with", {"--seeds", "5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Query);
    const Explorer::TQueryReading reading = Explorer::ReadQuery(c.Query);
    EXPECT_EQ(reading.Options, std::get<TRenderOptions>(Explorer::ParseExploreArguments(c.Holds)));
    // Fatal, since front() on an empty list of notes below would be undefined.
    ASSERT_EQ(reading.Notes.size(), c.Notes) << testing::PrintToString(reading.Notes);
    EXPECT_NE(reading.Notes.front().find(c.Says), std::string::npos) << reading.Notes.front();
  }
}

Spirals::TDrawingSpirals WithOuterFamilies(std::vector<Spirals::TFamily> families) {
  Spirals::TDrawingSpirals spirals;
  // An inner ring, whose families the words leave out, and the outer one.
  spirals.Rings.push_back(Spirals::TRing{0, 99, {{3, Spirals::TWinding::Clockwise, 50}}});
  // The outer ring goes in last. If the words were taken from the first ring instead, the cases
  // would all speak of the 3 clockwise arms.
  spirals.Rings.push_back(Spirals::TRing{100, 199, std::move(families)});
  return spirals;
}

TEST(ExplorerCounts, TellTheFamiliesNearTheRimInWords) {
  using Spirals::TWinding;
  // "One way" and "the other" are for two families that wind in opposite senses, whichever comes
  // first. Two of the same winding, or a straight one beside a curved one, are named in full, and
  // a single ray is in the singular. With no families in the outer ring the answer is "no
  // spirals", not the inner ring's 3.
  const struct {
    std::vector<Spirals::TFamily> Families;
    std::string Words;
  } cases[] = {
      {{{21, TWinding::Clockwise, 80}, {34, TWinding::CounterClockwise, 70}},
       "21 one way, 34 the other"},
      {{{34, TWinding::CounterClockwise, 80}, {55, TWinding::Clockwise, 70}},
       "34 one way, 55 the other"},
      {{{8, TWinding::Clockwise, 80}, {13, TWinding::Clockwise, 70}}, "8 clockwise, 13 clockwise"},
      {{{34, TWinding::Straight, 80}, {55, TWinding::Clockwise, 70}},
       "34 straight rays, 55 clockwise"},
      {{{2, TWinding::Straight, 100}}, "2 straight rays"},
      {{{1, TWinding::Straight, 100}}, "1 straight ray"},
      {{{5, TWinding::CounterClockwise, 100}}, "5 counter-clockwise"},
      {{}, "no spirals"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Explorer::CountsWords(WithOuterFamilies(c.Families)), c.Words);
  }
  // Here there is no ring at all, so there is no outer ring to look into, and the words must be
  // the same as for an empty one.
  EXPECT_EQ(Explorer::CountsWords(Spirals::TDrawingSpirals{}), "no spirals");
}

}  // namespace
