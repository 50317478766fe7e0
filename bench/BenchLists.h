#pragma once

// What the list benchmarks share: the scenes of many groups, the floor of filling a list widget with finished
// items, and (from BenchMain.h) the program's start.

#include "bench/BenchMain.h"
#include "tests/support/ModuleFixture.h"

#include <QApplication>
#include <QBrush>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOther = 8;
constexpr ZD::ObjectHandle kFile = 9;

inline QString Numbered(const QString& prefix, int number, const char* suffix = "")
{
    return QStringLiteral("%1%2%3").arg(prefix).arg(number, 6, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// Default names: N names that contain the category, every fifth in semi form. Avatar: N groups, every second
// the General text of a default name (so half of the rows are green), the others semi forms.
inline void FillDefaultScene(sim::Scene& scene, int n, const QString& prefix = QStringLiteral("Arm_Group_"))
{
    QStringList defaults;
    QStringList avatarGroups;
    for (int i = 0; i < n; ++i) {
        defaults << Numbered(prefix, i, i % 5 == 4 ? "_Semi" : "");
        avatarGroups << Numbered(prefix, i, i % 2 == 0 ? "" : "_Semi");
    }
    scene.AddAvatar(kFile, defaults);
    scene.AddAvatar(kAvatar, avatarGroups);
}

// Default names: N / 50 names. Avatar: N groups, almost all custom General groups; one in 50 is a default
// group and one in 50 a semi group, which the General list leaves out.
inline void FillCustomScene(sim::Scene& scene, int n)
{
    QStringList defaults;
    QStringList avatarGroups;
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 25) {
            defaults << Numbered(QStringLiteral("Default_"), i);
            avatarGroups << Numbered(QStringLiteral("Default_"), i, "_Semi");
        } else {
            avatarGroups << Numbered(QStringLiteral("Group_"), i, i % 50 == 0 ? "_Semi" : "");
        }
    }
    scene.AddAvatar(kFile, defaults);
    scene.AddAvatar(kAvatar, avatarGroups);
}

// The default names come from the file object, the avatar is current and another object is selected, first
// in the object list: Delete is then decided by the avatar's groups. The module enters the edit mode.
inline void LoadSceneAndEnter(tq::ModuleFixture& fx)
{
    sim::Scene& scene = fx.host.scene;
    scene.currentAvatar = kAvatar;
    scene.selected = kFile;
    fx.host.LoadFile(ZD::FT_Avatar);
    scene.AddObject(kOther, sim::ObjectKind::Cloth);
    scene.selected = kOther;
    scene.objectList = {kOther, kAvatar};
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
}

// N texts of the length the scenes' names have.
inline QStringList FloorTexts(int n)
{
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts << Numbered(QStringLiteral("Arm_Group_"), i);
    return texts;
}

// The built-items fill floor: the list drops its rows and takes one green item per text, all built and
// coloured first, then added (the cheapest way to fill a list with coloured items, and the work a refill
// cannot avoid). items is scratch space of the texts' size. Kept out of line, so that a profile can tell it
// from its caller.
[[gnu::noinline]] inline void FillBuilt(QListWidget* list, const QStringList& texts, const QBrush& green,
                                        std::vector<QListWidgetItem*>& items)
{
    list->clear();
    for (int i = 0; i < texts.size(); ++i) {
        items[static_cast<std::size_t>(i)] = new QListWidgetItem(texts[i]);
        items[static_cast<std::size_t>(i)]->setForeground(green);
    }
    for (QListWidgetItem* item : items)
        list->addItem(item);
}

// The built-items fill floor of n rows, one fill per iteration; between iterations the event loop runs
// (untimed), so each fill starts from a list that is laid out and painted.
inline void TimeFillBuilt(benchmark::State& state, QListWidget* list, int n)
{
    const QBrush green(Qt::green, Qt::SolidPattern);
    const QStringList texts = FloorTexts(n);
    std::vector<QListWidgetItem*> items(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        FillBuilt(list, texts, green, items);
    }
}

// "heading: none", or "heading:" and one line per flagged name, each after the prefix.
inline void PrintFlagged(const std::string& heading, const std::vector<std::string>& flagged,
                         const char* prefix = "  ")
{
    std::printf("%s: %s\n", heading.c_str(), flagged.empty() ? "none" : "");
    for (const std::string& name : flagged)
        std::printf("%s%s\n", prefix, name.c_str());
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

inline double Least(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Adds the least of the repetitions to a benchmark's statistics: the figure a busy machine disturbs least.
inline benchmark::internal::Benchmark* WithLeast(benchmark::internal::Benchmark* bench)
{
    return bench->ComputeStatistics("min", Least);
}

// A figure of one benchmark run: the real time per iteration in seconds (the least of the repetitions when
// there were several) and its counters; with repetitions, also the counters' medians over them.
struct Figure {
    double seconds = -1;
    std::map<std::string, double> counters;
    std::map<std::string, double> medianCounters;
};

// The console's report, keeping each benchmark's figure by "name/args".
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool least = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            Figure& figure = m_figures[run.run_name.function_name + "/" + run.run_name.args];
            if (single || median)
                for (const auto& counter : run.counters)
                    figure.medianCounters[counter.first] = counter.second.value;
            if (!single && !least)
                continue;
            figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& counter : run.counters)
                figure.counters[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Null when the benchmark did not run or failed. Without arguments the key is "name/".
    const Figure* find(const std::string& key) const
    {
        const auto found = m_figures.find(key);
        return found == m_figures.end() || found->second.seconds < 0 ? nullptr : &found->second;
    }
    const Figure* find(const std::string& name, long long arg) const { return find(name + "/" + std::to_string(arg)); }

private:
    std::map<std::string, Figure> m_figures;
};

} // namespace bench
