// The benchmarks' entry point. A case that cannot run (no assets, a file that
// does not load) reports its error through SkipWithError; this main turns any
// such error into a message and a non-zero exit, so a broken run cannot pass
// for a fast one.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

// Counts the runs that failed and hands every report on to the reporter the flags chose.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) ++errors;
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }
    int errors = 0;

private:
    benchmark::BenchmarkReporter* display_; // the library's own, never freed
};

} // namespace

int main(int argc, char** argv) {
    // No window and no sound card: the benchmarks run where the headless host runs.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%s: %d benchmark(s) failed to run; their figures mean nothing\n", argv[0],
                     reporter.errors);
        return 1;
    }
    if (ran == 0) {
        std::fprintf(stderr, "%s: no benchmark matched\n", argv[0]);
        return 1;
    }
    return 0;
}
