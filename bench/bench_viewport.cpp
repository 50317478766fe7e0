// How long the stand-in application's viewport takes to open a big scene and to repaint it.
//
// - BM_OpenBigGrid: a 4096 x 4096 mesh (16.7 million elements, seven body-part regions with empty space
//   between them, conform values, four groups) goes from its scene object to the first painted frame: the
//   scene read (ParseScene), put into the host (ApplyScene), the viewport created and painted once. The read
//   is also reported apart (read_ms), and the memory the open left live (rss_MB, the process's resident set
//   after the open less before it; peak_MB the process's peak).
// - BM_RepaintBigGrid/Z: one repaint of that scene with a picked region and a shown group, at zoom Z percent of
//   the fitted view (100: the whole scene; larger zooms look at the middle of the mesh).
// - BM_RepaintSample: one repaint of the built-in sample scene, whole, at the viewport's usual size.
// Targets: open and first paint under 2 s, a repaint at any zoom under 50 ms, the sample under 5 ms.

#include "bench/BenchMain.h"
#include "standin/app/SceneView.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 4096;
constexpr ZD::ObjectHandle kAvatar = 1;
constexpr ZD::ObjectHandle kBody = 2;
const QSize kViewSize(1000, 800);

// The process's resident set ("VmRSS") or its peak ("VmHWM"), in MB.
double ProcessMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

QJsonArray Rect(int column, int row, int width, int height)
{
    return QJsonArray{column, row, width, height};
}

QJsonObject Region(const char* name, const char* part, const QJsonArray& rect)
{
    return QJsonObject{{"name", name}, {"part", part}, {"rects", QJsonArray{rect}}};
}

// A figure of seven parts on the big grid, each region one rectangle listed top-down, with empty space around.
QJsonObject BigScene()
{
    const QJsonArray regions{
        Region("Head", "Head", Rect(1536, 0, 1024, 760)),      Region("Neck", "Neck", Rect(1792, 760, 512, 140)),
        Region("Torso", "Torso", Rect(1024, 900, 2048, 1500)), Region("Arm_R", "Arm", Rect(0, 900, 900, 1600)),
        Region("Arm_L", "Arm", Rect(3196, 900, 900, 1600)),    Region("Leg_R", "Leg", Rect(1024, 2500, 900, 1596)),
        Region("Leg_L", "Leg", Rect(2172, 2500, 900, 1596)),
    };
    const QJsonObject body{{"handle", static_cast<double>(kBody)},
                           {"kind", "mesh"},
                           {"name", "Big body"},
                           {"grid", QJsonObject{{"columns", kSide}, {"rows", kSide}}},
                           {"regions", regions},
                           {"backFaces", QJsonArray{Rect(1024, 900, 64, 1500)}},
                           {"conformValues", QJsonObject{{"default", 0.4}, {"values", QJsonObject{{"5000000", 0}}}}},
                           {"groups", QJsonArray{"Arm", "Head", "Torso", "Leg"}}};
    const QJsonObject avatar{{"handle", static_cast<double>(kAvatar)},
                             {"kind", "avatar"},
                             {"name", "Big"},
                             {"meshes", QJsonArray{static_cast<double>(kBody)}},
                             {"groups", QJsonArray{QJsonObject{{"name", "Head"}, {"regions", QJsonArray{"Head"}}},
                                                   QJsonObject{{"name", "Torso"}, {"regions", QJsonArray{"Torso"}}}}}};
    return QJsonObject{{"objects", QJsonArray{avatar, body}},
                       {"currentAvatar", static_cast<double>(kAvatar)},
                       {"selected", static_cast<double>(kBody)},
                       {"objectList", QJsonArray{static_cast<double>(kAvatar)}}};
}

QImage Frame(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

struct Opened {
    std::unique_ptr<sim::SimulatedHost> host;
    std::unique_ptr<standin::SceneDocument> document;
    std::unique_ptr<standin::SceneView> view;
};

bool Open(const QJsonObject& json, Opened& opened, QString& error)
{
    opened.host = std::make_unique<sim::SimulatedHost>();
    opened.host->journal().setEnabled(false);
    opened.document = std::make_unique<standin::SceneDocument>();
    if (!standin::ParseScene(json, *opened.document, error))
        return false;
    standin::ApplyScene(*opened.host, *opened.document);
    opened.view = std::make_unique<standin::SceneView>(*opened.host);
    opened.view->resize(kViewSize);
    opened.view->SetDocument(opened.document.get());
    return true;
}

void BM_OpenBigGrid(benchmark::State& state)
{
    const QJsonObject json = BigScene();
    double readMs = 0;
    double rssMb = 0;
    for (auto _ : state) {
        const double before = ProcessMegabytes("VmRSS:");
        QElapsedTimer read;
        read.start();
        standin::SceneDocument document;
        QString error;
        if (!standin::ParseScene(json, document, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        readMs = static_cast<double>(read.nsecsElapsed()) / 1e6;
        sim::SimulatedHost host;
        host.journal().setEnabled(false);
        standin::ApplyScene(host, document);
        standin::SceneView view(host);
        view.resize(kViewSize);
        view.SetDocument(&document);
        QImage image = Frame(kViewSize);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        rssMb = ProcessMegabytes("VmRSS:") - before;
    }
    state.counters["read_ms"] = readMs;
    state.counters["rss_MB"] = rssMb;
    state.counters["peak_MB"] = ProcessMegabytes("VmHWM:");
}
BENCHMARK(BM_OpenBigGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

// Args: the cell size in tenths of a pixel (0: the fitted view, about a seventh of a pixel a cell), and where
// the view looks when zoomed in: 0 the middle of the mesh (the torso, every second column picked, and the legs),
// 1 the head, hidden by the shown group (each hidden cell a dashed outline).
void BM_RepaintBigGrid(benchmark::State& state)
{
    static Opened opened;
    if (!opened.view) {
        QString error;
        if (!Open(BigScene(), opened, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        std::vector<ZD::ElementIndex> picked;
        for (std::uint32_t row = 900; row < 2400; ++row) {
            for (std::uint32_t column = 1024; column < 3072; column += 2)
                picked.push_back(row * kSide + column);
        }
        opened.host->scene.pick[kBody] = ZD::ElementIndexSet(std::move(picked));
        opened.host->scene.shownGroup[kAvatar] = u"Head";
    }
    standin::SceneView& view = *opened.view;
    view.FitToScene();
    QPointF at = QRectF(view.SceneArea()).center();
    if (state.range(1) == 1) {
        at = QPointF(view.SceneArea().left() + 2048 * view.CellSize(), view.SceneArea().top() + 380 * view.CellSize());
    }
    if (state.range(0) > 0)
        view.ZoomAt(at, static_cast<double>(state.range(0)) / 10.0 / view.CellSize());
    QImage image = Frame(kViewSize);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cell_px"] = view.CellSize();
    state.counters["cells_painted"] = static_cast<double>(view.LastPaintedCells());
}
BENCHMARK(BM_RepaintBigGrid)
    ->ArgsProduct({{0, 10, 30, 59, 60, 120, 440}, {0}})
    ->ArgsProduct({{10, 30, 60, 120, 440}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void BM_RepaintSample(benchmark::State& state)
{
    standin::SceneDocument document;
    QString error;
    if (!standin::LoadSampleScene(document, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    sim::SimulatedHost host;
    host.journal().setEnabled(false);
    standin::ApplyScene(host, document);
    host.scene.shownGroup[1] = u"Arm";
    standin::SceneView view(host);
    view.resize(760, 720);
    view.SetDocument(&document);
    QImage image = Frame(view.size());
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintSample)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

TQ_WIDGET_BENCHMARK_MAIN()
