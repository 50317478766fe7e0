#pragma once

// The main() of a benchmark program that draws widgets: offscreen unless a platform is set.

#include <QApplication>

#include <benchmark/benchmark.h>

#define TQ_WIDGET_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char** argv)                                                                               \
    {                                                                                                             \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                       \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                              \
        QApplication app(argc, argv);                                                                             \
        benchmark::Initialize(&argc, argv);                                                                       \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                   \
            return 1;                                                                                             \
        benchmark::RunSpecifiedBenchmarks();                                                                      \
        benchmark::Shutdown();                                                                                    \
        return 0;                                                                                                 \
    }
