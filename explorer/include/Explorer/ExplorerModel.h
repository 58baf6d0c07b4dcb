// What the explorer knows apart from its window: how it reads a turn typed in its edit, the
// options it draws with (the renderer's own, Render::TRenderOptions, so that its pictures are
// the renderer's), how it reads them from its command line and from a page's address query and
// writes them back as a query, and the spirals' counts in words. All of it is pure: it looks at
// the text it is given and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Render/RenderOptions.h"
#include "Spirals/SpiralCounts.h"

namespace Explorer {

/// The turn slider's unit: hundredths of a degree, from 0 to 359.99°.
inline constexpr std::int32_t PositionsPerDegree = 100;
inline constexpr std::int32_t LastTurnPosition = 360 * PositionsPerDegree - 1;
/// The explorer's seeds: from 1 to 100,000, the window's 901 at the start.
inline constexpr std::int32_t LeastSeeds = 1;
inline constexpr std::int32_t MostSeeds = 100'000;

/// A turn as the edit shows and reads it: the options' Rotation or Turn, and the text.
struct TTurnSetting {
  std::int32_t Rotation = 0;
  std::optional<Spirals::TOwnTurn> Turn;
  friend bool operator==(const TTurnSetting&, const TTurnSetting&) = default;
};

/// Reads the turn edit's text: a decimal number of degrees from 0 up to 360 ("137.50776", a
/// trailing "°" allowed), a fraction of a full turn P/Q with P below Q ("21/34"), or the golden
/// turn as "φ" or "phi" (in any case), spaces round it ignored. A fraction or a number of
/// degrees whose θ is one of the main window's choices is that choice, bit for bit, as for the
/// renderer; "φ" is rotation 0. Anything else gives the sentence that says what is wrong.
std::variant<TTurnSetting, std::string> ReadTurn(std::string_view text);

/// The text the edit shows for a turn: "φ", "21/34" and "34/55" for the main window's three
/// choices, P/Q for a fraction and the decimal of degrees for a turn given in degrees.
std::string TurnText(const TTurnSetting& turn);

/// The slider's position, in hundredths of a degree, nearest to the turn.
std::int32_t TurnPosition(const Spirals::TTurn& turn);
/// The turn of a slider position: its degrees as a decimal (13751 is 137.51°).
TTurnSetting PositionTurn(std::int32_t position);

/// The options of an explorer at the start: the window's turn, style, seeds and picture.
Render::TRenderOptions DefaultOptions();

/// What `Vantrelle --explore` was given after --explore: the renderer's --rotation, --turn,
/// --turn-fraction, --style, --seeds (at most MostSeeds here), --size, --spirals and
/// --colour-by, read by the renderer's own reading, or the one line that says what is wrong.
std::variant<Render::TRenderOptions, std::string> ParseExploreArguments(
    const std::vector<std::string>& arguments);

/// The usage line of the explorer's command line, ending in a newline.
std::string_view ExploreUsage();

/// The options a page's address query gives (the part after '?', or without it), and a note
/// for every parameter that was left out: names are the command line's options without their
/// "--" (`turn-fraction=13/34&seeds=2000&style=1&size=500`), `spirals` alone or `spirals=1`
/// turns the spirals on. An unknown parameter, a bad value, a name given twice or two that
/// cannot go together is left at its default, and said so in Notes; the rest still holds.
struct TQueryReading {
  Render::TRenderOptions Options;
  std::vector<std::string> Notes;
};
TQueryReading ReadQuery(std::string_view query);

/// The query that gives these options back, without '?': only the options that differ from the
/// defaults, in the command line's order; "" for the defaults.
std::string QueryOf(const Render::TRenderOptions& options);

/// The spirals that cross near the rim, in words: "21 one way, 34 the other" for two families
/// that wind opposite ways, "13 straight rays" for seeds on rays, each family's winding where
/// they wind alike, and "no spirals" when there is nothing to count.
std::string CountsWords(const Spirals::TDrawingSpirals& spirals);

}  // namespace Explorer
