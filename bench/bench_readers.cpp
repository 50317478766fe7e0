// How long the scene reader takes on the shapes people write by hand that once cost quadratic time: a region
// whose rows are listed bottom-up, a group whose elements are listed in descending order, and a group that
// names one region many times. Each reads the scene text as a file's would be read (JSON parse and scene
// reader), the top-down order beside the bottom-up one; the 4096 x 4096 bottom-up scene is also read from a
// file as the application opens it (target: under 2 s).

#include "standin/scenario/SceneDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One mesh of side x side cells whose one region is the whole grid, one rectangle per row.
std::string RowsScene(int side, bool bottomUp)
{
    std::string rects;
    for (int i = 0; i < side; ++i) {
        const int row = bottomUp ? side - 1 - i : i;
        rects += (i ? ", [0, " : "[0, ") + std::to_string(row) + ", " + std::to_string(side) + ", 1]";
    }
    return R"({"objects": [{"handle": 1, "kind": "mesh", "grid": {"columns": )" + std::to_string(side) +
           R"(, "rows": )" + std::to_string(side) + R"(}, "regions": [{"name": "Body", "rects": [)" + rects +
           R"(]}], "groups": [{"name": "All", "regions": ["Body"]}]}]})";
}

// A group that lists count elements of a side x side grid, in descending or ascending order.
std::string ElementsScene(int side, int count, bool descending)
{
    std::string elements;
    for (int i = 0; i < count; ++i)
        elements += (i ? ", " : "") + std::to_string(descending ? count - 1 - i : i);
    return R"({"objects": [{"handle": 1, "kind": "mesh", "grid": {"columns": )" + std::to_string(side) +
           R"(, "rows": )" + std::to_string(side) + R"(}, "groups": [{"name": "Listed", "elements": [)" + elements +
           "]}]}]}";
}

// A group that names the one region of a side x side grid times times.
std::string RepeatedRegionScene(int side, int times)
{
    std::string names;
    for (int i = 0; i < times; ++i)
        names += i ? R"(, "Body")" : R"("Body")";
    return R"({"objects": [{"handle": 1, "kind": "mesh", "grid": {"columns": )" + std::to_string(side) +
           R"(, "rows": )" + std::to_string(side) + R"(}, "regions": [{"name": "Body", "rects": [[0, 0, )" +
           std::to_string(side) + ", " + std::to_string(side) + R"(]]}], "groups": [{"name": "Again", "regions": [)" +
           names + "]}]}]}";
}

void ReadScene(benchmark::State& state, const std::string& text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    for (auto _ : state) {
        standin::SceneDocument document;
        QString error;
        const bool read = standin::ParseScene(QJsonDocument::fromJson(bytes).object(), document, error);
        if (!read) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(document.scene.objects.size());
    }
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1000.0;
}

void BM_RegionRowsBottomUp(benchmark::State& state)
{
    ReadScene(state, RowsScene(static_cast<int>(state.range(0)), true));
}
void BM_RegionRowsTopDown(benchmark::State& state)
{
    ReadScene(state, RowsScene(static_cast<int>(state.range(0)), false));
}
void BM_GroupElementsDescending(benchmark::State& state)
{
    ReadScene(state, ElementsScene(1024, static_cast<int>(state.range(0)), true));
}
void BM_GroupElementsAscending(benchmark::State& state)
{
    ReadScene(state, ElementsScene(1024, static_cast<int>(state.range(0)), false));
}
void BM_GroupNamesOneRegionOften(benchmark::State& state)
{
    ReadScene(state, RepeatedRegionScene(1024, static_cast<int>(state.range(0))));
}

void BM_SceneFileRowsBottomUp(benchmark::State& state)
{
    const std::string text = RowsScene(static_cast<int>(state.range(0)), true);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bottom-up.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    file.close();
    for (auto _ : state) {
        standin::SceneDocument document;
        QString error;
        if (!standin::LoadSceneFile(file.fileName(), document, error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(document.scene.objects.size());
    }
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1000.0;
}

} // namespace

BENCHMARK(BM_SceneFileRowsBottomUp)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionRowsBottomUp)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionRowsTopDown)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupElementsDescending)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupElementsAscending)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupNamesOneRegionOften)->Arg(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
