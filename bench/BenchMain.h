#pragma once

// The start of a benchmark program that draws widgets: offscreen unless a platform is set.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Chooses the offscreen platform unless QT_QPA_PLATFORM names one; before the application object is made.
inline void UseOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the registered benchmarks offscreen (unless a platform is set) with the reporter, or the console's;
// registerMore adds benchmarks once the flags are read. Without a repetition count on the command line each
// benchmark runs repetitions times (when more than one) and only the statistics are reported. Before the
// application object goes, cleanup drops what the benchmarks kept.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter,
                         const std::function<void()>& registerMore, const std::function<void()>& cleanup,
                         int repetitions = 1)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    std::string repetitionFlag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string aggregatesFlag = "--benchmark_report_aggregates_only=true";
    const bool asked = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    });
    if (repetitions > 1 && !asked) {
        args.push_back(repetitionFlag.data());
        args.push_back(aggregatesFlag.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    if (registerMore)
        registerMore();
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup)
        cleanup();
    return 0;
}

} // namespace bench

// The main() of a program whose benchmarks are all registered statically.
#define TQ_WIDGET_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char** argv)                                                                               \
    {                                                                                                             \
        return bench::RunBenchmarks(argc, argv, nullptr, {}, {});                                                 \
    }
