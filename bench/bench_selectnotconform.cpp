// How long select-not-conform takes on a first mesh of 10 million conform values of which half qualify,
// started by its button, against the floor of a bare loop that scans the same values and appends the
// qualifying indices to a vector; and how much memory one run needs on top of what was live before.
//
// Every allocation of this program (the module's included) goes through the counting operator new below,
// which keeps the live and the peak bytes (usable sizes) and logs the large blocks of a measured run.

#include "bench/BenchMain.h"
#include "host/ElementSelection.h"
#include "tests/support/ModuleFixture.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// --- Counting allocator ---

namespace {

struct BigBlock {
    void* pointer;
    std::size_t requested;
    std::size_t usable;
    bool freed;
    bool liveAtPeak;
};

constexpr std::size_t kBigBlock = 1u << 20;
constexpr int kMaxBigBlocks = 64;

std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;
bool g_logBig = false;
BigBlock g_bigBlocks[kMaxBigBlocks];
int g_bigCount = 0;
// The logged blocks live now and when the peak was reached, one bit per block.
std::uint64_t g_liveBig = 0;
std::uint64_t g_liveBigAtPeak = 0;

void* CountedAllocate(std::size_t size, std::size_t alignment, bool nothrow)
{
    void* pointer = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (posix_memalign(&pointer, alignment, size ? size : 1) != 0)
            pointer = nullptr;
    } else {
        pointer = std::malloc(size ? size : 1);
    }
    if (!pointer) {
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    const std::size_t usable = malloc_usable_size(pointer);
    g_liveBytes += usable;
    if (g_logBig && size >= kBigBlock && g_bigCount < kMaxBigBlocks) {
        g_liveBig |= std::uint64_t(1) << g_bigCount;
        g_bigBlocks[g_bigCount++] = {pointer, size, usable, false, false};
    }
    if (g_liveBytes > g_peakBytes) {
        g_peakBytes = g_liveBytes;
        g_liveBigAtPeak = g_liveBig;
    }
    return pointer;
}

void CountedFree(void* pointer) noexcept
{
    if (!pointer)
        return;
    g_liveBytes -= malloc_usable_size(pointer);
    if (g_logBig) {
        for (int i = 0; i < g_bigCount; ++i) {
            if (g_bigBlocks[i].pointer == pointer && !g_bigBlocks[i].freed) {
                g_bigBlocks[i].freed = true;
                g_liveBig &= ~(std::uint64_t(1) << i);
            }
        }
    }
    std::free(pointer);
}

} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocate(size, 0, false);
}
void* operator new[](std::size_t size)
{
    return CountedAllocate(size, 0, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, 0, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, 0, true);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return CountedAllocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return CountedAllocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, static_cast<std::size_t>(alignment), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return CountedAllocate(size, static_cast<std::size_t>(alignment), true);
}
void operator delete(void* pointer) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    CountedFree(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    CountedFree(pointer);
}

namespace {

constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kFirstMesh = 21;
constexpr ZD::ObjectHandle kSecondMesh = 22;
constexpr std::size_t kValueCount = 10'000'000;
constexpr std::uint32_t kSeed = 20240611u;

// 1e-5 in single precision.
float Threshold()
{
    const std::uint32_t bits = 0x3727C5ACu;
    float threshold;
    std::memcpy(&threshold, &bits, sizeof threshold);
    return threshold;
}

// Exactly half of the values qualify, in a random pattern: zeros of either sign and small values on both
// sides of zero among values from 1e-5 up to 1 (and a few NaNs and infinities, which never qualify).
std::vector<float> MakeValues(std::size_t& qualifying)
{
    std::vector<char> picked(kValueCount, 0);
    std::fill(picked.begin(), picked.begin() + kValueCount / 2, 1);
    std::mt19937 random(kSeed);
    std::shuffle(picked.begin(), picked.end(), random);

    std::uniform_real_distribution<float> small(-9.9e-6f, 9.9e-6f);
    std::uniform_real_distribution<float> large(1e-5f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 99);
    std::vector<float> values(kValueCount);
    for (std::size_t i = 0; i < kValueCount; ++i) {
        const int k = kind(random);
        if (picked[i])
            values[i] = k < 10 ? 0.0f : k < 20 ? -0.0f : small(random);
        else if (k == 0)
            values[i] = std::nanf("");
        else if (k == 1)
            values[i] = -std::numeric_limits<float>::infinity();
        else
            values[i] = k % 2 == 0 ? large(random) : -large(random);
    }
    const float threshold = Threshold();
    qualifying = static_cast<std::size_t>(
        std::count_if(values.begin(), values.end(), [threshold](float v) { return std::fabs(v) < threshold; }));
    return values;
}

// The module in the edit mode on an avatar whose first mesh holds the values; the journal is off.
struct Loaded {
    std::unique_ptr<tq::ModuleFixture> fx;
    QAbstractButton* button = nullptr;
    std::size_t qualifying = 0;
    std::string error;
};

// Dropped before the application object goes.
Loaded g_loaded;

std::unique_ptr<tq::ModuleFixture> Start(std::size_t& qualifying, QAbstractButton*& button, std::string& error)
{
    auto fx = std::make_unique<tq::ModuleFixture>();
    if (!fx->start()) {
        error = fx->lastError().toStdString();
        return fx;
    }
    fx->host.journal().setEnabled(false);
    sim::Scene& scene = fx->host.scene;
    scene.AddAvatar(kAvatar, {}, {kFirstMesh, kSecondMesh});
    scene.AddMesh(kFirstMesh).conformValues = MakeValues(qualifying);
    // Only the first mesh is examined; the second must cost nothing.
    scene.AddMesh(kSecondMesh, std::vector<float>(1000, 0.0f));
    scene.currentAvatar = kAvatar;
    scene.selected = kAvatar;
    fx->host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    tq::ModuleFixture::processEvents();
    button = fx->widget<QAbstractButton>("qtSelectNotConformPushButton");
    if (!button)
        error = fx->lastError().toStdString();
    return fx;
}

Loaded& Load()
{
    if (!g_loaded.fx)
        g_loaded.fx = Start(g_loaded.qualifying, g_loaded.button, g_loaded.error);
    return g_loaded;
}

// What the host was handed: the first mesh with exactly the qualifying indices.
bool PickIsRight(const Loaded& loaded)
{
    const ZD::ElementSelectionMap& pick = loaded.fx->host.scene.pick;
    if (pick.size() != 1 || pick.begin()->first != kFirstMesh)
        return false;
    const ZD::ElementIndexSet& set = pick.begin()->second;
    if (set.size() != loaded.qualifying)
        return false;
    const std::vector<float>& values = loaded.fx->host.scene.objects.at(kFirstMesh).conformValues;
    const float threshold = Threshold();
    ZD::ElementIndex previous = 0;
    bool first = true;
    for (const ZD::ElementIndex index : set) {
        if ((!first && index <= previous) || index >= values.size() || !(std::fabs(values[index]) < threshold))
            return false;
        previous = index;
        first = false;
    }
    return true;
}

void BM_SelectNotConform(benchmark::State& state)
{
    Loaded& loaded = Load();
    if (!loaded.button) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    for (auto _ : state)
        loaded.button->click();
    if (!PickIsRight(loaded))
        state.SkipWithError("the host did not receive the qualifying indices of the first mesh");
    state.counters["selected"] = static_cast<double>(loaded.qualifying);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValueCount));
}

// The floor: scan the same values and append the qualifying indices to a vector.
void BM_Floor(benchmark::State& state)
{
    Loaded& loaded = Load();
    if (!loaded.button) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const std::vector<float>& values = loaded.fx->host.scene.objects.at(kFirstMesh).conformValues;
    const float threshold = Threshold();
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::uint32_t> indices;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::fabs(values[i]) < threshold)
                indices.push_back(static_cast<std::uint32_t>(i));
        }
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
        found = indices.size();
    }
    if (found != loaded.qualifying)
        state.SkipWithError("the floor found a different number of indices");
    state.counters["selected"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValueCount));
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SelectNotConform)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the real time per iteration of every run, for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// One click, measured: the peak of live bytes above what was live before, and the large blocks.
struct MemoryRun {
    std::size_t peakAbove = 0;
    std::vector<BigBlock> big;
};

MemoryRun MeasureOneClick(QAbstractButton* button)
{
    g_bigCount = 0;
    g_liveBig = 0;
    g_liveBigAtPeak = 0;
    g_logBig = true;
    const std::size_t baseline = g_liveBytes;
    g_peakBytes = g_liveBytes;
    button->click();
    g_logBig = false;
    MemoryRun run;
    run.peakAbove = g_peakBytes - baseline;
    run.big.assign(g_bigBlocks, g_bigBlocks + g_bigCount);
    for (int i = 0; i < g_bigCount; ++i)
        run.big[static_cast<std::size_t>(i)].liveAtPeak = (g_liveBigAtPeak >> i) & 1u;
    return run;
}

// The large blocks by size and order: one float per value is the host's answer (GetConformValues copying
// into the module's vector); the first block of one index per selected element is the module's selection
// set, a later one the host's copy of the map when SelectElements stores it as its pick. Of the peak above
// the baseline, everything but the host's blocks live at that moment counts against the selection map.
void PrintMemory(const char* title, const MemoryRun& run, std::size_t selected)
{
    std::size_t hostAtPeak = 0;
    std::size_t hostAnswer = 0;
    std::size_t hostPick = 0;
    std::size_t moduleSet = 0;
    std::printf("%s\n", title);
    for (const BigBlock& block : run.big) {
        const char* what = "";
        bool host = false;
        if (hostAnswer == 0 && block.requested == kValueCount * sizeof(float)) {
            hostAnswer = block.usable;
            host = true;
            what = ": the host's answer (conform values)";
        } else if (block.requested == selected * sizeof(ZD::ElementIndex)) {
            if (moduleSet == 0) {
                moduleSet = block.usable;
                what = ": the module's selection set";
            } else if (hostPick == 0) {
                hostPick = block.usable;
                host = true;
                what = ": the host's stored pick";
            }
        }
        if (host && block.liveAtPeak)
            hostAtPeak += block.usable;
        std::printf("  block of %zu bytes (usable %zu)%s; %s at the peak, %s\n", block.requested, block.usable, what,
                    block.liveAtPeak ? "live" : "not live", block.freed ? "freed by the end" : "live at the end");
    }
    const std::size_t map = run.peakAbove - hostAtPeak;
    std::printf("  peak above baseline %zu bytes = the host's blocks %zu + the map and the rest %zu\n", run.peakAbove,
                hostAtPeak, map);
    std::printf("  map (and the rest) per selected index: %.3f bytes (the set alone %.3f; %zu indices; target at "
                "most 8)\n",
                static_cast<double>(map) / static_cast<double>(selected),
                static_cast<double>(moduleSet) / static_cast<double>(selected), selected);
    std::printf("  host: answer %.3f bytes per value, stored pick %.3f bytes per selected index\n",
                static_cast<double>(hostAnswer) / static_cast<double>(kValueCount),
                static_cast<double>(hostPick) / static_cast<double>(selected));
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Memory first, on a module that has not run yet: the host takes its first pick then.
    {
        std::size_t qualifying = 0;
        QAbstractButton* button = nullptr;
        std::string error;
        std::unique_ptr<tq::ModuleFixture> fx = Start(qualifying, button, error);
        if (!button) {
            std::fprintf(stderr, "cannot start the module: %s\n", error.c_str());
            return 1;
        }
        const MemoryRun cold = MeasureOneClick(button);
        const MemoryRun warm = MeasureOneClick(button);
        PrintMemory("Memory of the first SelectNotConform (the host stores its first pick):", cold, qualifying);
        PrintMemory(
            "Memory of a later SelectNotConform (the host drops its earlier pick before it stores the new one):", warm,
            qualifying);
        std::fflush(stdout);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto floor = reporter.times.find("BM_Floor");
    const auto module = reporter.times.find("BM_SelectNotConform");
    if (floor != reporter.times.end() && module != reporter.times.end() && floor->second > 0) {
        const double ratio = module->second / floor->second;
        std::printf("SelectNotConform / floor = %.2f (target at most 2)\n", ratio);
    }
    benchmark::Shutdown();
    g_loaded.fx.reset();
    return 0;
}
