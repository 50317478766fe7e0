// How long the start takes: the module loaded with QPluginLoader, Initialize and the first show of its
// section in a host panel, against a bare QUiLoader load and show of the same form from the same .rcc
// (registered, loaded, shown in the same panel). Both are measured warm, as benchmark iterations in one
// process, and cold, as the first start of a fresh process (run with --cold=module or --cold=bare, which
// prints the time of one start and exits; a benchmark run starts five of each and prints their medians).

#include "bench/BenchLists.h"
#include "tests/support/FormLoader.h"
#include "tests/support/ModuleFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QVBoxLayout>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kFormPath = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");

// The host's panel, as the fixture makes it: the content fills a 420 x 900 window. Shown until the window
// is exposed and painted. The event loop is spun without sleeping (QTest's wait for exposure sleeps 10 ms
// between looks, more than the whole start).
std::unique_ptr<QWidget> ShowInPanel(QWidget* content)
{
    auto panel = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(content);
    content->show();
    panel->resize(420, 900);
    panel->show();
    const QDeadlineTimer deadline(5000);
    while (!(panel->windowHandle() && panel->windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    tq::ModuleFixture::processEvents();
    return panel;
}

// One start of the module: what the host does to show the section. Null (and why) when it fails.
struct ModuleStart {
    std::unique_ptr<tq::ModuleFixture> fx;
    std::unique_ptr<QWidget> panel;
};

QString StartModule(ModuleStart& start)
{
    start.fx = std::make_unique<tq::ModuleFixture>();
    if (!start.fx->isLoaded())
        return start.fx->lastError();
    if (start.fx->initialize().Failed())
        return QStringLiteral("Initialize failed");
    QWidget* section = start.fx->section();
    if (!section)
        return start.fx->lastError();
    start.panel = ShowInPanel(section);
    return QString();
}

// The panel goes first and takes the section with it; then the plug-in and the library.
void StopModule(ModuleStart& start)
{
    start.panel.reset();
    start.fx.reset();
    tq::ModuleFixture::processEvents();
}

// One bare start: the .rcc registered, the form loaded with the same loader's classes and shown.
QString StartBare(std::unique_ptr<QWidget>& panel)
{
    if (!QResource::registerResource(QStringLiteral(TQ_RCC_FILE)))
        return QStringLiteral("the resource file did not register");
    tq::FormLoader loader;
    QFile file(kFormPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the form is not in the resource file");
    QWidget* form = loader.load(&file);
    if (!form)
        return loader.errorString();
    panel = ShowInPanel(form);
    return QString();
}

void StopBare(std::unique_ptr<QWidget>& panel)
{
    panel.reset();
    QResource::unregisterResource(QStringLiteral(TQ_RCC_FILE));
    tq::ModuleFixture::processEvents();
}

// One start per iteration; the stop that follows is not timed.
template <class Started>
void TimeStarts(benchmark::State& state, QString (*start)(Started&), void (*stop)(Started&))
{
    for (auto _ : state) {
        Started started;
        const QString error = start(started);
        state.PauseTiming();
        stop(started);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
    }
}

void BM_StartModule(benchmark::State& state)
{
    TimeStarts<ModuleStart>(state, StartModule, StopModule);
}

void BM_StartBare(benchmark::State& state)
{
    TimeStarts<std::unique_ptr<QWidget>>(state, StartBare, StopBare);
}

void RegisterAll()
{
    bench::WithLeast(benchmark::RegisterBenchmark("StartBare", BM_StartBare)->Unit(benchmark::kMillisecond))
        ->MinTime(0.5);
    bench::WithLeast(benchmark::RegisterBenchmark("StartModule", BM_StartModule)->Unit(benchmark::kMillisecond))
        ->MinTime(0.5);
}

// --cold=module or --cold=bare: one start in this fresh process; prints its time in microseconds.
int RunCold(int argc, char** argv, const std::string& what)
{
    bench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    QElapsedTimer timer;
    QString error;
    qint64 nanoseconds = 0;
    if (what == "module") {
        ModuleStart start;
        timer.start();
        error = StartModule(start);
        nanoseconds = timer.nsecsElapsed();
        StopModule(start);
    } else if (what == "bare") {
        std::unique_ptr<QWidget> panel;
        timer.start();
        error = StartBare(panel);
        nanoseconds = timer.nsecsElapsed();
        StopBare(panel);
    } else {
        error = QStringLiteral("--cold takes module or bare");
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%.1f\n", static_cast<double>(nanoseconds) / 1e3);
    return 0;
}

// The median of five cold starts of each, in alternation; negative when a start failed.
void PrintCold(const char* program)
{
    std::vector<double> times[2];
    const char* const what[2] = {"bare", "module"};
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 2; ++i) {
            QProcess child;
            child.start(QString::fromLocal8Bit(program), {QStringLiteral("--cold=%1").arg(QLatin1String(what[i]))});
            if (!child.waitForFinished(60000) || child.exitCode() != 0) {
                std::printf("a cold %s start failed: %s\n", what[i], child.readAllStandardError().constData());
                return;
            }
            times[i].push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
    }
    double median[2];
    for (int i = 0; i < 2; ++i) {
        std::sort(times[i].begin(), times[i].end());
        median[i] = times[i][times[i].size() / 2];
    }
    std::printf("Cold, the first start of a process (median of 5): bare %.3f ms, module %.3f ms, module / bare "
                "= %.2f (target at most 1.3)\n",
                median[0] / 1e3, median[1] / 1e3, median[1] / median[0]);
}

void PrintWarm(const bench::FigureReporter& figures)
{
    const bench::Figure* bare = figures.find("StartBare/");
    const bench::Figure* module = figures.find("StartModule/");
    if (!bare || !module)
        return;
    std::printf("Warm, a later start in the same process (least of the repetitions): bare %.3f ms, module "
                "%.3f ms, module / bare = %.2f (target at most 1.3)\n",
                bare->seconds * 1e3, module->seconds * 1e3, module->seconds / bare->seconds);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold=", 7) == 0)
            return RunCold(argc, argv, argv[i] + 7);
    }
    bench::FigureReporter figures;
    const std::string program = argv[0];
    return bench::RunBenchmarks(
        argc, argv, &figures, RegisterAll,
        [&figures, &program] {
            PrintWarm(figures);
            std::fflush(stdout);
            PrintCold(program.c_str());
        },
        5);
}
