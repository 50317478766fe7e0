// How the time of repeated file loads grows with their number.
//
// - BM_FileLoaded/N: the module started and shown, a file object with 20 default names selected; the host
//   loads a file N times (each FileLoaded has the module read the selected object's names again), the journal
//   recording as the stand-in application's does. Per load, the time must stay flat from 1,250 to 10,000 loads.
// - BM_ExtendedOutVector/N: the simulated host alone, asked N times for the 20 names into one vector that is
//   never emptied, so each answer extends the last one. The host's extension must grow the vector as vectors
//   grow, not by the exact size (which copies the whole vector on every call: quadratic).
// Both report their complexity; the time of one load (per_load) is the figure to compare across N.

#include "bench/BenchMain.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

QStringList Names(int n, const QString& prefix)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names.append(prefix + QString::number(i));
    return names;
}

void BM_FileLoaded(benchmark::State& state)
{
    const int loads = static_cast<int>(state.range(0));
    auto fx = std::make_unique<tq::ModuleFixture>();
    if (!fx->start()) {
        state.SkipWithError(qPrintable(fx->lastError()));
        return;
    }
    tq::BuildPanelScene(fx->host.scene, Names(20, QStringLiteral("Default_")), Names(20, QStringLiteral("Group_")));
    fx->host.LoadFile(ZD::FT_Avatar);
    tq::ModuleFixture::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < loads; ++i)
            fx->host.LoadFile(ZD::FT_Avatar);
        state.PauseTiming();
        fx->clearCalls();
        state.ResumeTiming();
    }
    state.SetComplexityN(loads);
    state.counters["per_load"] = benchmark::Counter(static_cast<double>(loads),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    fx.reset();
    tq::ModuleFixture::processEvents();
}
BENCHMARK(BM_FileLoaded)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oN);

void BM_ExtendedOutVector(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(0));
    constexpr ZD::ObjectHandle kObject = 7;
    sim::SimulatedHost host;
    host.journal().setEnabled(false);
    host.scene.AddAvatar(kObject, Names(20, QStringLiteral("Group_")));
    for (auto _ : state) {
        ZD::WStringList names;
        for (int i = 0; i < calls; ++i)
            host.GetHideGroupNames(kObject, names);
        benchmark::DoNotOptimize(names.data());
    }
    state.SetComplexityN(calls);
    state.counters["per_load"] = benchmark::Counter(static_cast<double>(calls),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtendedOutVector)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

TQ_WIDGET_BENCHMARK_MAIN()
