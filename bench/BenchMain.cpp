// Runs the drawing benchmarks and then sets their timings against the speed goals. The goal
// table goes to standard output beside the console report, and to standard error beside a JSON
// report, so that the JSON stays valid. A benchmark that fails (the floor's pixel check, say)
// makes the program exit with 1. Other formats are left to the library, without the table.
#include <benchmark/benchmark.h>

#include <iostream>

#include "BenchResults.h"

int main(int argc, char** argv) {
  const Bench::TReportOptions options = Bench::ReportOptionsFrom(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  if (options.Format == Bench::TOutputFormat::Other) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

  Bench::TCollectingReporter reporter(options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (reporter.AnyTimings()) {
    Bench::PrintGoals(options.Format == Bench::TOutputFormat::Json ? std::cerr : std::cout,
                      reporter);
  }
  return reporter.AnyFailed() ? 1 : 0;
}
