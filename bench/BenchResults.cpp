/*
 * Reads the report flags from the command line, keeps the timings in seconds while handing the
 * runs on to a reporter of the library, and turns the timings into a table of ratios. ReportRuns
 * files them under names such as BM_Draw/0/1, and PrintGoals builds the same names to look them up
 * through SecondsPerIteration, so the two spellings must stay in step. PrintGoals belongs after
 * the run, when the timings are complete. A timing that is absent shows as a dash and does not
 * count as a failure.
 */
#include "BenchResults.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <string_view>

namespace Bench {

namespace {

// The drawing's speed goals: the draw command within one and a half times its floor, and at
// least twenty times as fast as cairo.
constexpr double kMaxDrawOverFloor = 1.5;
constexpr double kMinCairoOverDraw = 20.0;

// The value of "--name=value" in arg, if arg is that flag.
std::optional<std::string> FlagValue(std::string_view arg, std::string_view name) {
  if (!arg.starts_with("--") || !arg.substr(2).starts_with(name)) return std::nullopt;
  const std::string_view rest = arg.substr(2 + name.size());
  // A bare flag gives an empty string, which differs from nullopt: FlagIsOn takes it as on, while
  // an empty format name ends as TOutputFormat::Other.
  if (rest.empty()) return std::string();
  // Only the start of the flag has been compared so far, so a longer name is turned away here:
  // "--benchmark_formats=json" leaves "s=json".
  if (rest.front() != '=') return std::nullopt;
  return std::string(rest.substr(1));
}

// A flag given without a value is on; otherwise only the usual words for "no" turn it off.
bool FlagIsOn(std::string value) {
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !(value == "0" || value == "f" || value == "n" || value == "false" || value == "no" ||
           value == "off");
}

// False when the output goes to a file or pipe, or when TERM is unset, empty or "dumb"; the null
// test must come before TERM is read.
bool StandardOutputIsColourTerminal() {
  const char* const term = std::getenv("TERM");
  return isatty(fileno(stdout)) != 0 && term != nullptr && *term != '\0' &&
         std::string_view(term) != "dumb";
}

// The factor from a run's own unit to seconds, so that benchmarks registered in different units
// can be divided by each other: 250 in microseconds becomes 250 * 1e-6 = 0.00025.
double SecondsPerUnit(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return 1e-9;
    case benchmark::kMicrosecond:
      return 1e-6;
    case benchmark::kMillisecond:
      return 1e-3;
    case benchmark::kSecond:
      return 1.0;
  }
  return 1.0;
}

// Other shares the console branch, so the result is not null for any format; the reporter's
// methods use FDisplay without a test.
std::unique_ptr<benchmark::BenchmarkReporter> MakeDisplayReporter(const TReportOptions& options) {
  switch (options.Format) {
    case TOutputFormat::Json:
      return std::make_unique<benchmark::JSONReporter>();
    case TOutputFormat::Console:
    case TOutputFormat::Other:
      break;
  }
  return std::make_unique<benchmark::ConsoleReporter>(options.ConsoleOptions);
}

// The widths 12 and 9 match the headings in PrintGoals. Without a ratio both columns hold a dash,
// whatever met says.
void PrintRatio(std::ostream& out, std::optional<double> ratio, bool met) {
  if (!ratio) {
    out << std::setw(12) << "-" << std::setw(9) << "-";
    return;
  }
  out << std::setw(12) << std::fixed << std::setprecision(2) << *ratio << std::setw(9)
      << (met ? "met" : "NOT MET");
}

}  // namespace

TReportOptions ReportOptionsFrom(int argc, char** argv) {
  std::string format = "console";
  std::string colour = "auto";
  bool tabular = false;
  // The loop runs to the end, so the last of several equal flags wins.
  for (int i = 1; i < argc; ++i) {
    if (auto value = FlagValue(argv[i], "benchmark_format")) format = *value;
    if (auto value = FlagValue(argv[i], "benchmark_color")) colour = *value;
    if (auto value = FlagValue(argv[i], "benchmark_counters_tabular")) tabular = FlagIsOn(*value);
  }
  TReportOptions options;
  if (format == "json") options.Format = TOutputFormat::Json;
  if (format != "json" && format != "console") options.Format = TOutputFormat::Other;
  const bool useColour = colour == "auto" ? StandardOutputIsColourTerminal() : FlagIsOn(colour);
  int consoleOptions = benchmark::ConsoleReporter::OO_None;
  if (useColour) consoleOptions |= benchmark::ConsoleReporter::OO_Color;
  if (tabular) consoleOptions |= benchmark::ConsoleReporter::OO_Tabular;
  options.ConsoleOptions = static_cast<benchmark::ConsoleReporter::OutputOptions>(consoleOptions);
  return options;
}

TCollectingReporter::TCollectingReporter(const TReportOptions& options)
    : FDisplay(MakeDisplayReporter(options)) {}

bool TCollectingReporter::ReportContext(const Context& context) {
  return FDisplay->ReportContext(context);
}

void TCollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A failed run adds no timing, but it still reaches the display below, which gets the whole
    // vector. FFailed is not reset by later runs that succeed.
    if (run.error_occurred) {
      FFailed = true;
      continue;
    }
    const std::string name = run.run_name.function_name + "/" + run.run_name.args;
    const double seconds = run.GetAdjustedRealTime() * SecondsPerUnit(run.time_unit);
    if (run.run_type == Run::RT_Iteration) {
      FSeconds[name].push_back(seconds);
    } else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime) {
      // With --benchmark_report_aggregates_only the repetitions themselves never arrive.
      FMedians[name] = seconds;
    }
  }
  FDisplay->ReportRuns(runs);
}

void TCollectingReporter::Finalize() {
  FDisplay->Finalize();
}

std::optional<double> TCollectingReporter::SecondsPerIteration(const std::string& name) const {
  // A median worked out by the library comes before one taken from the single repetitions.
  if (const auto median = FMedians.find(name); median != FMedians.end()) return median->second;
  const auto found = FSeconds.find(name);
  if (found == FSeconds.end() || found->second.empty()) return std::nullopt;
  // Sorts a copy, as the method is const. Times 3, 1, 2 give 2; times 4, 1, 3, 2 give (2 + 3) / 2
  // = 2.5.
  std::vector<double> seconds = found->second;
  std::sort(seconds.begin(), seconds.end());
  const std::size_t middle = seconds.size() / 2;
  return seconds.size() % 2 == 1 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
}

void PrintGoals(std::ostream& out, const TCollectingReporter& results) {
  out << "\nSpeed goals: Draw/Floor at most " << kMaxDrawOverFloor << ", Cairo/Draw at least "
      << kMinCairoOverDraw << "\n"
      << std::left << std::setw(8) << "options" << std::right << std::setw(12) << "Draw/Floor"
      << std::setw(9) << "goal" << std::setw(12) << "Cairo/Draw" << std::setw(9) << "goal"
      << "\n";
  for (int rotation = 0; rotation <= 2; ++rotation) {
    for (int style = 0; style <= 1; ++style) {
      const std::string pair = std::to_string(rotation) + "/" + std::to_string(style);
      const auto draw = results.SecondsPerIteration("BM_Draw/" + pair);
      const auto floor = results.SecondsPerIteration("BM_Floor/" + pair);
      const auto cairo = results.SecondsPerIteration("BM_Cairo/" + pair);
      std::optional<double> drawOverFloor;
      std::optional<double> cairoOverDraw;
      // With draw at 300, floor at 240 and cairo at 4500 microseconds the ratios are 1.25, which
      // is met, and 15.00, which is not. The goals are tested on the unrounded ratios, so 1.504
      // prints as 1.50 and still misses.
      if (draw && floor) drawOverFloor = *draw / *floor;
      if (draw && cairo) cairoOverDraw = *cairo / *draw;
      out << std::left << std::setw(8) << pair << std::right;
      PrintRatio(out, drawOverFloor, drawOverFloor && *drawOverFloor <= kMaxDrawOverFloor);
      PrintRatio(out, cairoOverDraw, cairoOverDraw && *cairoOverDraw >= kMinCairoOverDraw);
      out << "\n";
    }
  }
  out.flush();
}

}  // namespace Bench
