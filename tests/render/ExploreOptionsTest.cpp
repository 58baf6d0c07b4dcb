// The renderer's options for exploring past the window's choices: a turn of one's own in degrees
// or as a fraction of a full turn, the number of seeds, the picture's size and the animation,
// what each good use asks for and the one-line complaint about each bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Render/RenderOptions.h"
#include "RenderChecks.h"

namespace {

using Render::TRenderOptions;
using Spirals::TOwnTurn;

// The least that the good command lines here ask for: a picture at a.png with every other option
// left at its default. It matches the "--output a.png" that the tests put on their command lines,
// so the two file names must change together.
TRenderOptions Picture() {
  TRenderOptions options;
  options.Output = "a.png";
  return options;
}

// The fraction is stored just as given and not reduced here, so a caller must pass lowest terms
// itself: the case for 42/68 expects Turned(21, 34, ...).
TRenderOptions Turned(std::uint64_t numerator, std::uint64_t denominator, std::string name) {
  TRenderOptions options = Picture();
  options.Turn = TOwnTurn{numerator, denominator, std::move(name)};
  return options;
}

// A turn in degrees is the exact fraction of a full turn that its decimal says, in lowest
// terms, and its name is the decimal without leading or trailing zeros.
TEST(ExploreOptions, TurnsAreExactFractionsOfAFullTurn) {
  struct TCase {
    std::vector<std::string> Turn;
    TRenderOptions Expected;
  };
  // A decimal with d digits after the point becomes its digits over 360 × 10^d, then is reduced.
  // 137.5 is 1375/3600, and dividing both by 25 gives 55/144; 222.4922 is 2224922/3600000, halved
  // to 1112461/1800000. With 15 digits the denominator is 360 × 10^15, which still fits in 64
  // bits. In the two cases with the longest numerators, numerator and denominator differ by one,
  // so they share no factor and must come back unreduced. A fraction's name is made from the
  // reduced terms, so 0/7 is called 0/1.
  const std::vector<TCase> cases = {
      {{"--turn", "137.3"}, Turned(1373, 3600, "137.3°")},
      {{"--turn=137.5"}, Turned(55, 144, "137.5°")},
      {{"--turn", "0137.50"}, Turned(55, 144, "137.5°")},
      {{"--turn", "222.4922"}, Turned(1112461, 1800000, "222.4922°")},
      {{"--turn", "90"}, Turned(1, 4, "90°")},
      {{"--turn", "0"}, Turned(0, 1, "0°")},
      {{"--turn", "0.000"}, Turned(0, 1, "0°")},
      {{"--turn", "359.999999999999999"},
       Turned(359'999'999'999'999'999, 360'000'000'000'000'000, "359.999999999999999°")},
      {{"--turn", "0.000000000000001"}, Turned(1, 360'000'000'000'000'000, "0.000000000000001°")},
      {{"--turn-fraction", "21/34"}, Turned(21, 34, "360° × 21/34")},
      {{"--turn-fraction=42/68"}, Turned(21, 34, "360° × 21/34")},
      {{"--turn-fraction", "0/7"}, Turned(0, 1, "360° × 0/1")},
      {{"--turn-fraction", "999999999999999998/999999999999999999"},
       Turned(999'999'999'999'999'998, 999'999'999'999'999'999,
              "360° × 999999999999999998/999999999999999999")},
  };
  for (const TCase& c : cases) {
    // The case is const, so its words are copied before the output is added.
    std::vector<std::string> arguments = c.Turn;
    arguments.insert(arguments.end(), {"--output", "a.png"});
    RenderTest::ExpectOptions(arguments, c.Expected);
  }
}

// Each expected value is built by hand from the defaults, so a case also checks that options it
// does not name stay as they were.
TEST(ExploreOptions, SeedsSizeAndAnimationGiveTheirOptions) {
  struct TCase {
    std::vector<std::string> Arguments;
    TRenderOptions Expected;
  };
  // The highest seeds and size accepted; one more of either, 1000001 or 4097, is among the bad
  // uses below.
  TRenderOptions many = Picture();
  many.Seeds = 1'000'000;
  many.Size = 4096;
  // The lowest seeds and size. With a single seed, 1 is both the lowest and the highest value that
  // --colour-by can take.
  TRenderOptions one = Picture();
  one.Seeds = 1;
  one.Size = 1;
  one.ColourBy = 1;
  TRenderOptions colouredMany = Picture();
  colouredMany.Seeds = 5000;
  colouredMany.ColourBy = 5000;
  // Built from bare defaults instead of Picture(), because an animation without a picture is a
  // complete request. The capitals in grow.GIF check that the ending is matched in either case and
  // the name kept as typed.
  TRenderOptions animationOnly;
  animationOnly.Animation = "grow.GIF";
  animationOnly.ColourBy = 34;
  animationOnly.Spirals = true;
  TRenderOptions animated = Picture();
  animated.Animation = "dir/grow.gif";
  animated.FrameDelay = 2;
  animated.Turn = TOwnTurn{1, 7, "360° × 1/7"};
  // Copied for the animation's name only: the command line of this case gives neither --colour-by
  // nor --spirals, so both go back to the values expected when they are absent. Its delay of 1000
  // is the highest accepted, as the 2 above is the lowest.
  TRenderOptions slow = animationOnly;
  slow.ColourBy = 0;
  slow.Spirals = false;
  slow.FrameDelay = 1000;
  slow.PrintCounts = true;
  const std::vector<TCase> cases = {
      {{"--seeds", "1000000", "--size=4096", "--output", "a.png"}, many},
      {{"--seeds=1", "--size", "1", "--colour-by", "1", "--output", "a.png"}, one},
      // --colour-by goes up to the number of seeds, given before it or after.
      {{"--colour-by", "5000", "--seeds", "5000", "--output", "a.png"}, colouredMany},
      {{"--animate", "grow.GIF", "--colour-by", "34", "--spirals"}, animationOnly},
      {{"--output", "a.png", "--animate=dir/grow.gif", "--frame-delay", "2", "--turn-fraction",
        "1/7"},
       animated},
      {{"--frame-delay=1000", "--animate", "grow.GIF", "--counts"}, slow},
  };
  for (const TCase& c : cases) RenderTest::ExpectOptions(c.Arguments, c.Expected);
}

// The whole message is compared, so any change to the wording, the quoting or the limits named in
// a complaint has to be made here too.
TEST(ExploreOptions, BadUsesSayWhatIsWrongInOneLine) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Error;
  };
  // These beginnings end in a space, and each case adds the argument in quotes exactly as it was
  // typed.
  const std::string notDegrees = "--turn must be a decimal number of degrees, such as 137.5, not ";
  // A well-formed number outside the range gets this complaint, even one too long for 64 bits such
  // as 99999999999999999999. The notation is judged first: -1 is out of range, but -x is not a
  // number.
  const std::string outOfRange = "--turn must be at least 0 and below 360 degrees, not ";
  const std::string notFraction =
      "--turn-fraction must be P/Q, two whole numbers below 10^18, not ";
  const std::string notPart = "--turn-fraction must be less than a full turn, P below Q, not ";
  // A zero Q has to be noticed before P is compared with Q, or 0/0 and 1/0 would be reported as
  // not less than a full turn.
  const std::string noWhole = "--turn-fraction's Q cannot be 0, as in ";
  // Several cases sit just past a limit: 16 digits after the point, 10^18 itself as Q, and 5/5 as
  // exactly a full turn. Where two options clash, the complaint names them in the order they were
  // given. The limit quoted for --colour-by is the number of seeds asked for, hence 99 there.
  const std::vector<TCase> cases = {
      {{"--turn", "abc"}, notDegrees + "'abc'"},
      {{"--turn", ""}, notDegrees + "''"},
      {{"--turn", "-1"}, outOfRange + "'-1'"},
      {{"--turn", "-0.5"}, outOfRange + "'-0.5'"},
      {{"--turn", "-x"}, notDegrees + "'-x'"},
      {{"--turn", "+90"}, notDegrees + "'+90'"},
      {{"--turn", "1e2"}, notDegrees + "'1e2'"},
      {{"--turn", ".5"}, notDegrees + "'.5'"},
      {{"--turn", "5."}, notDegrees + "'5.'"},
      {{"--turn", "1.2.3"}, notDegrees + "'1.2.3'"},
      {{"--turn", "137,5"}, notDegrees + "'137,5'"},
      {{"--turn", "nan"}, notDegrees + "'nan'"},
      {{"--turn", "360"}, outOfRange + "'360'"},
      {{"--turn", "360.0"}, outOfRange + "'360.0'"},
      {{"--turn", "1000"}, outOfRange + "'1000'"},
      {{"--turn", "99999999999999999999"}, outOfRange + "'99999999999999999999'"},
      {{"--turn", "1.0000000000000001"},
       "--turn takes at most 15 digits after the point, not '1.0000000000000001'"},
      {{"--turn-fraction", "21"}, notFraction + "'21'"},
      {{"--turn-fraction", "21/"}, notFraction + "'21/'"},
      {{"--turn-fraction", "/34"}, notFraction + "'/34'"},
      {{"--turn-fraction", "-1/34"}, notFraction + "'-1/34'"},
      {{"--turn-fraction", "1/2/3"}, notFraction + "'1/2/3'"},
      {{"--turn-fraction", "0.5/1"}, notFraction + "'0.5/1'"},
      {{"--turn-fraction", "1/1000000000000000000"}, notFraction + "'1/1000000000000000000'"},
      {{"--turn-fraction", "34/21"}, notPart + "'34/21'"},
      {{"--turn-fraction", "5/5"}, notPart + "'5/5'"},
      {{"--turn-fraction", "0/0"}, noWhole + "'0/0'"},
      {{"--turn-fraction", "1/0"}, noWhole + "'1/0'"},
      {{"--rotation", "1", "--turn", "137.5"},
       "--rotation and --turn cannot be combined: each gives the turn"},
      {{"--turn-fraction", "1/3", "--rotation", "0"},
       "--turn-fraction and --rotation cannot be combined: each gives the turn"},
      {{"--turn", "1", "--turn-fraction", "1/3"},
       "--turn and --turn-fraction cannot be combined: each gives the turn"},
      {{"--turn", "1", "--turn", "2"}, "--turn given more than once"},
      {{"--seeds", "0"}, "--seeds must be a whole number from 1 to 1000000, not '0'"},
      {{"--seeds", "1000001"}, "--seeds must be a whole number from 1 to 1000000, not '1000001'"},
      {{"--seeds", "5k"}, "--seeds must be a whole number from 1 to 1000000, not '5k'"},
      {{"--size", "0"}, "--size must be a whole number of pixels from 1 to 4096, not '0'"},
      {{"--size", "4097"}, "--size must be a whole number of pixels from 1 to 4096, not '4097'"},
      {{"--colour-by", "100", "--seeds", "99"},
       "--colour-by must be a whole number from 1 to 99, not '100'"},
      {{"--animate", "grow.png"},
       "cannot tell the format of 'grow.png': the animation's name must end in .gif"},
      {{"--animate", "-"}, "cannot tell the format of '-': the animation's name must end in .gif"},
      {{"--animate", ""}, "--animate needs a file name"},
      {{"--animate", "a.gif", "--frame-delay", "1"},
       "--frame-delay must be a whole number of hundredths of a second from 2 to 1000, not '1'"},
      {{"--animate", "a.gif", "--frame-delay", "1001"},
       "--frame-delay must be a whole number of hundredths of a second from 2 to 1000, not "
       "'1001'"},
      {{"--frame-delay", "10", "--output", "a.png"},
       "--frame-delay is the animation's: give --animate"},
      {{"--animate", "a.gif", "--format", "png"}, "--format is the picture's: give --output"},
  };
  for (const TCase& c : cases) {
    // Every case fails at the same line below, so the trace is what tells which arguments were at
    // fault.
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    std::vector<std::string> arguments = c.Arguments;
    // Each line is complete but for what it gets wrong.
    if (std::find(arguments.begin(), arguments.end(), "--animate") == arguments.end() &&
        std::find(arguments.begin(), arguments.end(), "--output") == arguments.end()) {
      // Without this, a case could be refused for having no output instead of for its own mistake.
      // Cases with --animate are left alone, since the one with --format depends on there being no
      // picture. Only the separate word "--output" is recognised, so a new case written as
      // --output=name would get a second output.
      arguments.insert(arguments.end(), {"--output", "a.png"});
    }
    EXPECT_EQ(RenderTest::RefusalOf(arguments), c.Error);
  }
}

}  // namespace
