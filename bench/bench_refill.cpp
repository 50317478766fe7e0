// How long a refill of the current group list takes, in default and in custom mode, against the floor of
// filling the same list widget with finished items. Each refill is started by the radio button of its mode,
// whose click runs the refill alone (and the display of the current group that ends it). The journal is off.
// The verdict at the end comes from the BM_Paired* benchmarks, which run each refill and its floor in turn.

#include "bench/BenchLists.h"
#include "tests/support/ModuleFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QListWidget>
#include <QSignalBlocker>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::kAvatar;

enum class Setup { Floor, Default, Custom };

// The module loaded and in the edit mode, in the mode of the setup; with current, the first row was clicked
// and is the current group (a refill then makes it current again). One is kept while the benchmarks of one
// setup run.
struct Loaded {
    Setup setup = Setup::Floor;
    int n = -1;
    bool current = false;
    std::unique_ptr<tq::ModuleFixture> fx;
    QListWidget* general = nullptr;
    QAbstractButton* trigger = nullptr;
};

// Dropped before the application object goes.
Loaded g_loaded;

Loaded* Load(Setup setup, int n, bool current, benchmark::State& state)
{
    Loaded& loaded = g_loaded;
    if (loaded.fx && loaded.setup == setup && loaded.n == n && loaded.current == current)
        return &loaded;
    loaded = Loaded();
    loaded.setup = setup;
    loaded.n = n;
    loaded.current = current;
    loaded.fx = std::make_unique<tq::ModuleFixture>();
    tq::ModuleFixture& fx = *loaded.fx;
    const auto fail = [&](const QString& why) -> Loaded* {
        state.SkipWithError(qPrintable(why));
        loaded.fx.reset();
        return nullptr;
    };
    if (!fx.start())
        return fail(fx.lastError());
    fx.host.journal().setEnabled(false);
    if (setup == Setup::Default)
        bench::FillDefaultScene(fx.host.scene, n);
    else if (setup == Setup::Custom)
        bench::FillCustomScene(fx.host.scene, n);
    bench::LoadSceneAndEnter(fx);

    loaded.general = fx.widget<QListWidget>("qtGeneralListWidget");
    const char* const button =
        setup == Setup::Custom ? "qtCustomHideGroupRadioButton" : "qtDefaultHideGroupRadioButton";
    loaded.trigger = fx.widget<QAbstractButton>(button);
    if (!loaded.general || !loaded.trigger)
        return fail(fx.lastError());
    if (setup != Setup::Floor) {
        loaded.trigger->click();
        tq::ModuleFixture::processEvents();
        if (current && !fx.clickListRow("qtGeneralListWidget", 0))
            return fail(fx.lastError());
    }
    tq::ModuleFixture::processEvents();
    return &loaded;
}

void Report(benchmark::State& state, QListWidget* list)
{
    state.counters["rows"] = list->count();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One refill per iteration, started by the mode's radio button. Between iterations the event loop runs
// (untimed), so each refill starts from a list that is laid out and painted.
// With afterFileLoad, the file is loaded again before each refill (untimed), so the refill works out what it
// keeps for the file's names anew.
void Refill(benchmark::State& state, Setup setup, bool current, bool afterFileLoad = false)
{
    const int n = static_cast<int>(state.range(0));
    Loaded* const loaded = Load(setup, n, current, state);
    if (!loaded)
        return;
    sim::Scene& scene = loaded->fx->host.scene;
    for (auto _ : state) {
        state.PauseTiming();
        if (afterFileLoad) {
            const ZD::ObjectHandle selected = scene.selected;
            scene.selected = bench::kFile;
            loaded->fx->host.LoadFile(ZD::FT_Avatar);
            scene.selected = selected;
        }
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        loaded->trigger->click();
    }
    const int expectedRow = current ? 0 : -1;
    if (loaded->general->currentRow() != expectedRow || loaded->general->count() == 0)
        state.SkipWithError("the refill did not leave the expected rows");
    Report(state, loaded->general);
}

// The current group is in the list: making its row current lays the list out at once.
void BM_RefillDefault(benchmark::State& state)
{
    Refill(state, Setup::Default, true);
}

// The first refill after a file load.
void BM_RefillDefaultAfterFileLoad(benchmark::State& state)
{
    Refill(state, Setup::Default, true, true);
}

void BM_RefillCustom(benchmark::State& state)
{
    Refill(state, Setup::Custom, true);
}

// No current group: the list's layout waits for the event loop, as the floor's does.
void BM_RefillDefaultNoCurrent(benchmark::State& state)
{
    Refill(state, Setup::Default, false);
}

void BM_RefillCustomNoCurrent(benchmark::State& state)
{
    Refill(state, Setup::Custom, false);
}

// The floor: what the same list widget needs to drop its rows and take N green items. With build, the
// items are made inside the timing from prepared texts and a prepared brush (built, coloured, then added:
// the cheapest way to fill a list with coloured items, and the work a refill cannot avoid); without it they
// are made beforehand. With layOut, also the layout of all rows that the list needs before it can show
// them (a refill with a current group pays it inside the refill, when the row becomes current).
void Floor(benchmark::State& state, bool layOut, bool build = false)
{
    const int n = static_cast<int>(state.range(0));
    Loaded* const loaded = Load(Setup::Floor, n, false, state);
    if (!loaded)
        return;
    QListWidget* const list = loaded->general;
    if (build && !layOut) {
        bench::TimeFillBuilt(state, list, n);
        Report(state, list);
        return;
    }
    const QBrush green(Qt::green, Qt::SolidPattern);
    const QStringList texts = bench::FloorTexts(n);
    std::vector<QListWidgetItem*> items(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        tq::ModuleFixture::processEvents();
        if (build) {
            state.ResumeTiming();
            bench::FillBuilt(list, texts, green, items);
        } else {
            for (int i = 0; i < n; ++i) {
                items[static_cast<std::size_t>(i)] = new QListWidgetItem(texts[i]);
                items[static_cast<std::size_t>(i)]->setForeground(green);
            }
            state.ResumeTiming();
            list->clear();
            for (QListWidgetItem* item : items)
                list->addItem(item);
        }
        if (layOut)
            benchmark::DoNotOptimize(list->visualItemRect(items.back()));
    }
    Report(state, list);
}

// The floor of a default-mode refill: the list drops its rows, takes all texts in one insertion and colours
// every second row green (as many as the default scene's avatar holds), the way a default refill fills.
[[gnu::noinline]] void FillAddItems(QListWidget* list, const QStringList& texts, const QBrush& green)
{
    list->clear();
    list->addItems(texts);
    for (int row = 0; row < texts.size(); row += 2)
        list->item(row)->setForeground(green);
}

void AddItemsFloor(benchmark::State& state, bool layOut)
{
    const int n = static_cast<int>(state.range(0));
    Loaded* const loaded = Load(Setup::Floor, n, false, state);
    if (!loaded)
        return;
    QListWidget* const list = loaded->general;
    const QBrush green(Qt::green, Qt::SolidPattern);
    const QStringList texts = bench::FloorTexts(n);
    for (auto _ : state) {
        state.PauseTiming();
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        FillAddItems(list, texts, green);
        if (layOut)
            benchmark::DoNotOptimize(list->visualItemRect(list->item(n - 1)));
    }
    Report(state, list);
}

void BM_FillFloorAddItems(benchmark::State& state)
{
    AddItemsFloor(state, false);
}

void BM_FillFloorAddItemsLaidOut(benchmark::State& state)
{
    AddItemsFloor(state, true);
}

void BM_FillFloor(benchmark::State& state)
{
    Floor(state, false);
}

void BM_FillFloorLaidOut(benchmark::State& state)
{
    Floor(state, true);
}

void BM_FillFloorBuilt(benchmark::State& state)
{
    Floor(state, false, true);
}

void BM_FillFloorBuiltLaidOut(benchmark::State& state)
{
    Floor(state, true, true);
}

// The simulated host's own share of a refill: one GetHideGroupNames of N names with the journal off (a
// default-mode refill with a current group makes two, a custom-mode refill one).
void BM_HostGetHideGroupNames(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Loaded* const loaded = Load(Setup::Default, n, true, state);
    if (!loaded)
        return;
    for (auto _ : state) {
        ZD::WStringList names;
        loaded->fx->host.GetHideGroupNames(kAvatar, names);
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A refill and its floor in turn on the same list, pair after pair: whatever slows the machine for a while
// slows both, and both start from the same list (N rows, laid out and painted). The floor fills the list with
// the list's and its selection's signals blocked, so the section never sees it; the next refill drops the
// floor's rows as it drops its own. Then, apart, the simulated host answers the refill's GetHideGroupNames
// calls (hostReads, into a list kept as the section keeps its own). The reported time is the refill's; the
// counters are the medians of the pairs: refill_ms, floor_ms, host_ms, ratio (of each pair's refill to its
// floor) and ratio_host (to its floor and the host's answers).
void Paired(benchmark::State& state, Setup setup, bool current, int hostReads)
{
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    Loaded* const loaded = Load(setup, n, current, state);
    if (!loaded)
        return;
    QListWidget* const list = loaded->general;
    const QBrush green(Qt::green, Qt::SolidPattern);
    const QStringList texts = bench::FloorTexts(n);
    std::vector<QListWidgetItem*> items(static_cast<std::size_t>(n));
    std::vector<double> refills;
    std::vector<double> floors;
    std::vector<double> hosts;
    std::vector<double> ratios;
    std::vector<double> hostRatios;
    sim::SimulatedHost& host = loaded->fx->host;
    ZD::WStringList names;
    bool rowsAsExpected = true;
    const int expectedRow = current ? 0 : -1;
    for (auto _ : state) {
        tq::ModuleFixture::processEvents();
        const Clock::time_point refillStart = Clock::now();
        loaded->trigger->click();
        const double refill = std::chrono::duration<double>(Clock::now() - refillStart).count();
        rowsAsExpected = rowsAsExpected && list->currentRow() == expectedRow && list->count() > 0;
        tq::ModuleFixture::processEvents();
        double floor = 0;
        {
            const QSignalBlocker listSignals(list);
            const QSignalBlocker selectionSignals(list->selectionModel());
            const Clock::time_point floorStart = Clock::now();
            if (setup == Setup::Custom)
                bench::FillBuilt(list, texts, green, items);
            else
                FillAddItems(list, texts, green);
            if (current)
                benchmark::DoNotOptimize(list->visualItemRect(list->item(n - 1)));
            floor = std::chrono::duration<double>(Clock::now() - floorStart).count();
        }
        const Clock::time_point hostStart = Clock::now();
        for (int read = 0; read < hostReads; ++read) {
            host.GetHideGroupNames(kAvatar, names);
            benchmark::DoNotOptimize(names.data());
            names.clear();
        }
        const double answers = std::chrono::duration<double>(Clock::now() - hostStart).count();
        state.SetIterationTime(refill);
        refills.push_back(refill);
        floors.push_back(floor);
        hosts.push_back(answers);
        ratios.push_back(refill / floor);
        hostRatios.push_back(refill / (floor + answers));
    }
    if (!rowsAsExpected)
        state.SkipWithError("the refill did not leave the expected rows");
    state.counters["refill_ms"] = bench::Median(refills) * 1e3;
    state.counters["floor_ms"] = bench::Median(floors) * 1e3;
    state.counters["host_ms"] = bench::Median(hosts) * 1e3;
    state.counters["ratio"] = bench::Median(ratios);
    state.counters["ratio_host"] = bench::Median(hostRatios);
    Report(state, list);
}

// Against the one-insertion fill, laid out when a current group lays the refill's list out. With a current
// group the refill reads the avatar's names twice (for the colours, then for Delete).
void BM_PairedDefault(benchmark::State& state)
{
    Paired(state, Setup::Default, true, 2);
}

void BM_PairedDefaultNoCurrent(benchmark::State& state)
{
    Paired(state, Setup::Default, false, 1);
}

// Against the built-items fill.
void BM_PairedCustom(benchmark::State& state)
{
    Paired(state, Setup::Custom, true, 1);
}

void BM_PairedCustomNoCurrent(benchmark::State& state)
{
    Paired(state, Setup::Custom, false, 1);
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench::WithLeast(bench->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(0.5));
}

void PairedSizes(benchmark::internal::Benchmark* bench)
{
    bench::WithLeast(bench->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime());
}

BENCHMARK(BM_FillFloor)->Apply(Sizes);
BENCHMARK(BM_FillFloorLaidOut)->Apply(Sizes);
BENCHMARK(BM_FillFloorBuilt)->Apply(Sizes);
BENCHMARK(BM_FillFloorBuiltLaidOut)->Apply(Sizes);
BENCHMARK(BM_FillFloorAddItems)->Apply(Sizes);
BENCHMARK(BM_FillFloorAddItemsLaidOut)->Apply(Sizes);
BENCHMARK(BM_RefillDefault)->Apply(Sizes);
BENCHMARK(BM_RefillDefaultAfterFileLoad)->Apply(Sizes);
BENCHMARK(BM_HostGetHideGroupNames)->Apply(Sizes);
BENCHMARK(BM_RefillDefaultNoCurrent)->Apply(Sizes);
BENCHMARK(BM_RefillCustom)->Apply(Sizes);
BENCHMARK(BM_RefillCustomNoCurrent)->Apply(Sizes);
BENCHMARK(BM_PairedDefault)->Apply(PairedSizes);
BENCHMARK(BM_PairedDefaultNoCurrent)->Apply(PairedSizes);
BENCHMARK(BM_PairedCustom)->Apply(PairedSizes);
BENCHMARK(BM_PairedCustomNoCurrent)->Apply(PairedSizes);

// Each refill against its floor at 10,000 rows: a default refill against the one-insertion fill, a custom one
// against the built-items fill, each laid out as the refill is (a current group lays the list out at once).
void PrintRatios(const bench::FigureReporter& table)
{
    constexpr double kTarget = 1.3;
    constexpr long long kRows = 10000;
    struct Pair {
        const char* refill;
        const char* floor;
        int hostReads; // the GetHideGroupNames calls of the refill, each answered by the simulated host
    };
    const Pair pairs[] = {{"BM_RefillDefault", "BM_FillFloorAddItemsLaidOut", 2},
                          {"BM_RefillDefaultNoCurrent", "BM_FillFloorAddItems", 1},
                          {"BM_RefillCustom", "BM_FillFloorBuiltLaidOut", 1},
                          {"BM_RefillCustomNoCurrent", "BM_FillFloorBuilt", 1}};
    const bench::Figure* host = table.find("BM_HostGetHideGroupNames", kRows);
    std::printf("\nEach refill against its floor at %lld rows (the least of the repetitions, ms); \"+host\" adds the "
                "simulated host's own answers to the floor:\n",
                kRows);
    std::vector<std::string> over;
    for (const Pair& pair : pairs) {
        const bench::Figure* refill = table.find(pair.refill, kRows);
        const bench::Figure* floor = table.find(pair.floor, kRows);
        if (!refill || !floor)
            continue;
        const double ratio = refill->seconds / floor->seconds;
        std::printf("  %-26s %7.3f   %-28s %7.3f   ratio %5.2f", pair.refill, refill->seconds * 1e3, pair.floor,
                    floor->seconds * 1e3, ratio);
        if (host)
            std::printf("   +host %7.3f, ratio %5.2f", (floor->seconds + pair.hostReads * host->seconds) * 1e3,
                        refill->seconds / (floor->seconds + pair.hostReads * host->seconds));
        std::printf("\n");
        if (ratio > kTarget)
            over.push_back(pair.refill);
    }
    const std::string target = QString::number(kTarget, 'f', 1).toStdString();
    bench::PrintFlagged("Above " + target + " x the floor, each timed alone", over);

    // The verdict: the pairs, where the refill and its floor ran in turn on the same list.
    std::printf("\nEach refill and its floor in turn on the same list at %lld rows (ms, the medians of the pairs, "
                "then of the repetitions):\n",
                kRows);
    const char* const paired[] = {"BM_PairedDefault", "BM_PairedDefaultNoCurrent", "BM_PairedCustom",
                                  "BM_PairedCustomNoCurrent"};
    std::vector<std::string> pairedOver;
    for (const char* name : paired) {
        const bench::Figure* figure = table.find(name, kRows);
        if (!figure || !figure->medianCounters.count("ratio"))
            continue;
        const std::map<std::string, double>& median = figure->medianCounters;
        const double ratio = median.at("ratio");
        std::printf("  %-26s refill %7.3f   floor %7.3f   ratio %5.2f (least %5.2f)   host's answers %6.3f, "
                    "ratio to floor + host %5.2f\n",
                    name, median.at("refill_ms"), median.at("floor_ms"), ratio, figure->counters.at("ratio"),
                    median.at("host_ms"), median.at("ratio_host"));
        if (ratio > kTarget)
            pairedOver.push_back(name);
    }
    bench::PrintFlagged("Above " + target + " x the floor, in pairs", pairedOver);
}

} // namespace

int main(int argc, char** argv)
{
    bench::FigureReporter table;
    return bench::RunBenchmarks(
        argc, argv, &table, {},
        [&table] {
            PrintRatios(table);
            g_loaded.fx.reset();
        },
        5);
}
