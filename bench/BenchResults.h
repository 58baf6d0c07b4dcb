// The benchmark run's reporting: the reporter that the command line asks for (console or JSON,
// as the library itself would choose it), wrapped so that the timings are also kept, and
// the table that sets them against the drawing's speed goals. The wrapper passes everything on
// unchanged, so the chosen format's output stays exactly what the library writes.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Bench {

/// Other stands for any format left to the library alone (its CSV output, or a wrong name).
enum class TOutputFormat { Console, Json, Other };

struct TReportOptions {
  TOutputFormat Format = TOutputFormat::Console;
  benchmark::ConsoleReporter::OutputOptions ConsoleOptions = benchmark::ConsoleReporter::OO_None;
};

/// Reads --benchmark_format, --benchmark_color and --benchmark_counters_tabular the way the
/// library does. Call it before benchmark::Initialize, which takes those flags out of argv.
TReportOptions ReportOptionsFrom(int argc, char** argv);

class TCollectingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit TCollectingReporter(const TReportOptions& options);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  /// Real time per iteration of a benchmark by name ("BM_Draw/0/1"), the median over its
  /// repetitions; nothing when it did not run or failed.
  std::optional<double> SecondsPerIteration(const std::string& name) const;
  bool AnyTimings() const noexcept { return !FSeconds.empty() || !FMedians.empty(); }
  bool AnyFailed() const noexcept { return FFailed; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> FDisplay;
  std::map<std::string, std::vector<double>> FSeconds;
  std::map<std::string, double> FMedians;
  bool FFailed = false;
};

/// The ratios per option pair, Draw/Floor and Cairo/Draw, and whether each meets its goal.
void PrintGoals(std::ostream& out, const TCollectingReporter& results);

}  // namespace Bench
