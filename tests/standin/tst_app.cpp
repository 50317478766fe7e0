// The stand-in host application as its users meet it: it replays scenarios into the expected traces, stops
// on a bad scenario with a message that names the step, refuses a file that is not the module, and saves a
// screenshot that shows the drawn scene. Its window, driven in-process by mouse, wheel and key events on the
// offscreen platform: the legend's own place, zoom and pan, what is painted, elided texts, the scene tree and
// the host-call log.

#include "standin/app/LegendPainter.h"
#include "standin/app/MainWindow.h"
#include "standin/app/ModuleHost.h"
#include "standin/app/Runs.h"
#include "standin/app/SceneView.h"
#include "standin/app/ViewStyle.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QDockWidget>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <signal.h>

namespace {

const QString kApp = QStringLiteral(TQ_STANDIN_APP);
const QString kScenarios = QStringLiteral(TQ_TESTS_DIR "/scenarios");

struct Run {
    int exitCode = -1;
    QString errors;
    QString output;
    bool finished = false;
};

// With a display (the offscreen platform chosen, as a display would be), with none at all, or on a bare X
// display of its own (Xvfb, no window manager: nothing activates a window but the application).
enum class Display { Given, None, BareX };

// The screen of a bare X display.
const QSize kBareScreen(1920, 1200);

// The runs on X servers of their own are slow under the sanitizers: they run in the default build only, where
// TQ_SLOW_CHECKS is set; elsewhere they skip as without Xvfb.
QString XvfbFound()
{
    if (!TQ_SLOW_CHECKS)
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

// An X server of its own (Xvfb, no window manager), which picks a free display itself: runs in parallel never
// share one. Its display is empty when Xvfb is missing, did not start, or the slow checks are off in this build.
class XServer {
public:
    explicit XServer(const QSize& screen = QSize(1600, 1000))
    {
        if (!TQ_SLOW_CHECKS)
            return;
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        if (!m_server.waitForStarted(10000))
            return;
        for (int i = 0; i < 100 && m_display.isEmpty() && m_server.state() == QProcess::Running; ++i) {
            m_server.waitForReadyRead(100);
            m_output += m_server.readAllStandardOutput();
            if (m_output.endsWith('\n'))
                m_display = QLatin1Char(':') + QString::fromLatin1(m_output).trimmed();
        }
    }
    ~XServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QByteArray m_output;
    QString m_display;
};


// The X server of the runs on a bare display, started at the first and kept until the test ends: a server
// stopped after each run and a new one started at once can lose its display's socket to the one going away.
std::unique_ptr<XServer> g_bareServer;

QString BareDisplay()
{
    if (!g_bareServer || g_bareServer->display().isEmpty())
        g_bareServer = std::make_unique<XServer>(kBareScreen);
    return g_bareServer->display();
}

Run RunApp(const QStringList& arguments, Display display = Display::Given,
           const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (display == Display::Given)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The window paints without OpenGL. Mesa's GLX, which the xcb platform loads otherwise, keeps allocations that
    // the sanitizer build's leak check reports with no stack to suppress them by.
    if (display == Display::BareX)
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(extra);
    if (display == Display::BareX)
        environment.insert(QStringLiteral("DISPLAY"), BareDisplay());
    process.setProcessEnvironment(environment);
    process.start(kApp, arguments);
    Run run;
    run.finished = process.waitForFinished(120000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

const QString kUsageLine = QStringLiteral("usage: zendral-standin [");
// An X display no server listens on.
const QString kNoXDisplay = QStringLiteral(":9876");

// The smallest window size the application says it honours, from its refusal of a tiny one.
QSize SmallestWindowSize(Display display = Display::Given, const QProcessEnvironment& extra = QProcessEnvironment())
{
    const Run run = RunApp({QStringLiteral("--size"), QStringLiteral("1x1"), QStringLiteral("--screenshot"),
                            QStringLiteral("/nonexistent/never.png")},
                           display, extra);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("the smallest it honours is ([0-9]+)x([0-9]+)")).match(run.errors);
    if (run.exitCode != 2 || !match.hasMatch())
        return QSize();
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

QJsonObject Parse(const QByteArray& line, bool* ok = nullptr)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (ok)
        *ok = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

// Where two traces first differ, compared line by line as JSON objects; empty when they do not.
QString TraceDifference(const QList<QByteArray>& expected, const QList<QByteArray>& actual, const char* expectedName,
                        const char* actualName)
{
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        bool ok = false;
        const QJsonObject got = Parse(actual[i], &ok);
        if (!ok)
            return QStringLiteral("line %1 is not a JSON object: %2").arg(i + 1).arg(QString::fromUtf8(actual[i]));
        if (got != Parse(expected[i]))
            return QStringLiteral("line %1 differs\n  %2: %3\n  %4: %5")
                .arg(i + 1)
                .arg(QLatin1String(expectedName), QString::fromUtf8(expected[i]), QLatin1String(actualName),
                     QString::fromUtf8(actual[i]));
    }
    if (actual.size() != expected.size())
        return QStringLiteral("%1 lines %2, %3 lines %4")
            .arg(actual.size())
            .arg(QLatin1String(actualName))
            .arg(expected.size())
            .arg(QLatin1String(expectedName));
    return QString();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Damages the data of the resource file's file name in its middle (for a compressed file: its compressed stream).
bool DamageResourceData(QByteArray& rcc, const QString& name)
{
    const auto read = [&rcc](qint64 at, int width) {
        qint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(rcc.at(static_cast<int>(at) + i));
        return value;
    };
    if (rcc.size() < 24 || !rcc.startsWith("qres"))
        return false;
    const qint64 tree = read(8, 4);
    const qint64 data = read(12, 4);
    const qint64 names = read(16, 4);
    constexpr int kNode = 22;
    for (qint64 node = tree; node + kNode <= rcc.size(); node += kNode) {
        const qint64 nameAt = names + read(node, 4);
        if (read(node + 4, 2) & 0x02 || nameAt + 6 > rcc.size())
            continue; // a folder
        QString nodeName;
        for (qint64 i = 0; i < read(nameAt, 2) && nameAt + 8 + 2 * i <= rcc.size(); ++i)
            nodeName.append(QChar(static_cast<ushort>(read(nameAt + 6 + 2 * i, 2))));
        if (nodeName != name)
            continue;
        const qint64 blob = data + read(node + 10, 4);
        const qint64 size = read(blob, 4);
        if (size < 64 || blob + 4 + size > rcc.size())
            return false;
        for (qint64 i = size / 3; i < size / 3 + 16; ++i) {
            const int at = static_cast<int>(blob + 4 + i);
            rcc[at] = static_cast<char>(rcc.at(at) ^ 0x5a);
        }
        return true;
    }
    return false;
}

// How many pixels of the image have each colour.
QHash<QRgb, int> CountColours(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[line[x]];
    }
    return counts;
}

// Pixels within two steps per channel of the colour.
int CountNear(const QHash<QRgb, int>& counts, const QColor& colour)
{
    int total = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (std::abs(qRed(it.key()) - colour.red()) <= 2 && std::abs(qGreen(it.key()) - colour.green()) <= 2 &&
            std::abs(qBlue(it.key()) - colour.blue()) <= 2)
            total += it.value();
    }
    return total;
}

// A cell of the part's colour under a picked overlay of the colour, at the alpha the module sends.
QColor UnderOverlay(const QColor& part, const QColor& overlay)
{
    const double alpha = 0.3;
    const auto mix = [alpha](int below, int above) {
        return static_cast<int>(std::lround(below * (1.0 - alpha) + above * alpha));
    };
    return QColor(mix(part.red(), overlay.red()), mix(part.green(), overlay.green()), mix(part.blue(), overlay.blue()));
}

// The last line of the log pane that starts with the text, or "".
QString FindLine(const QPlainTextEdit* log, const QString& start)
{
    for (QTextBlock block = log->document()->lastBlock(); block.isValid(); block = block.previous()) {
        if (block.text().startsWith(start))
            return block.text();
    }
    return QString();
}

// The stand-in window on a scene (the sample when none is given), shown offscreen at a size.
struct Window {
    standin::Session session;
    std::unique_ptr<standin::MainWindow> window;

    standin::SceneView& view() const { return *window->View(); }
};

std::unique_ptr<Window> OpenWindow(const QSize& size, const QJsonObject& scene = {})
{
    auto opened = std::make_unique<Window>();
    standin::SceneDocument document;
    QString error;
    const bool read =
        scene.isEmpty() ? standin::LoadSampleScene(document, error) : standin::ParseScene(scene, document, error);
    if (!read) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    opened->session.ReplaceScene(document);
    opened->window = std::make_unique<standin::MainWindow>(opened->session);
    opened->window->resize(size);
    opened->window->show();
    if (!QTest::qWaitForWindowExposed(opened->window.get()))
        return nullptr;
    opened->window->SyncNow();
    QCoreApplication::processEvents();
    return opened;
}

// A mesh of columns x rows in one region, alone in the scene.
// A lone QJsonArray inside braces is copied rather than nested by Clang: the rectangle goes in as a value.
QJsonObject GridScene(int columns, int rows, const QString& name = QStringLiteral("Grid"),
                      const QJsonArray& groups = {})
{
    const QJsonObject mesh{
        {"handle", 2},
        {"kind", "mesh"},
        {"name", name},
        {"grid", QJsonObject{{"columns", columns}, {"rows", rows}}},
        {"regions", QJsonArray{QJsonObject{
                        {"name", "Body"}, {"part", "Torso"}, {"rects", QJsonArray{QJsonValue(QJsonArray{0, 0, columns, rows})}}}}},
        {"groups", groups}};
    return QJsonObject{{"objects", QJsonArray{mesh}}, {"selected", 2}};
}

void Wheel(QWidget* widget, const QPoint& at, int angle)
{
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// A drag with the button held, in four moves.
void Drag(QWidget* widget, Qt::MouseButton button, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = from + (to - from) * i / 4;
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

QPoint Center(const standin::SceneView& view, ZD::ObjectHandle handle, int column, int row)
{
    QPoint where(-1, -1);
    view.CellCenter(handle, column, row, where);
    return where;
}

QString ShowToolTip(QWidget* widget, const QPoint& at)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tq::installWarningGuard();
        QVERIFY2(QFile::exists(kApp), qPrintable(kApp));
    }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }
    void cleanupTestCase() { g_bareServer.reset(); }

    void replaysIntoTheExpectedTrace_data();
    void replaysIntoTheExpectedTrace();
    void badScenarioStopsAtTheStep_data();
    void badScenarioStopsAtTheStep();
    void cellUnderAPixelIsNotClicked();
    void unreadableScenarioLeavesOnlyTheError();
    void differingTraceIsReportedWithItsStep();
    void refusesWhatIsNotTheModule_data();
    void refusesWhatIsNotTheModule();
    void screenshotShowsTheScene();
    void looksDarkUnlessLight_data();
    void looksDarkUnlessLight();
    void pickIsDrawnInTheColourTheHostWasTold_data();
    void pickIsDrawnInTheColourTheHostWasTold();
    void typesTextBeyondAscii_data();
    void typesTextBeyondAscii();
    void inputReachesItsWidgetOnABareDisplay_data();
    void inputReachesItsWidgetOnABareDisplay();

    // The window, in-process.
    void docksKeepTheirWidths();
    void legendHasItsOwnPlace_data();
    void legendHasItsOwnPlace();
    void startsFittedAndHomeFitsAgain();
    void wheelZoomsAroundThePointer_data();
    void wheelZoomsAroundThePointer();
    void dragPans_data();
    void dragPans();
    void paintsOnlyWhatIsInSight_data();
    void paintsOnlyWhatIsInSight();
    void emptyCellsAreNotMesh();
    void legendEntriesTooWideAreElided();
    void elidedTextsShowInFull_data();
    void elidedTextsShowInFull();
    void hugeNamesAreShownCut_data();
    void hugeNamesAreShownCut();
    void sceneTreeUpdatesOnlyWhatChanged_data();
    void sceneTreeUpdatesOnlyWhatChanged();
    void callLogKeepsABoundedTail();
    void callLogFollowsItsNewestLine();
    void badCommandLineEndsWithTheUsageLine_data();
    void badCommandLineEndsWithTheUsageLine();
    void sizeIsHonouredOrRefusedWithTheSmallest_data();
    void sizeIsHonouredOrRefusedWithTheSmallest();
    void withoutDisplayDoesWhatTheArgumentsSay_data();
    void withoutDisplayDoesWhatTheArgumentsSay();
    void answersAndQuits_data();
    void answersAndQuits();
    void sceneBeyondTheLimitsEndsWithExit1_data();
    void sceneBeyondTheLimitsEndsWithExit1();
    void displayThatCannotBeUsed_data();
    void displayThatCannotBeUsed();
    void scaledScreenGetsAWindowThatFits_data();
    void scaledScreenGetsAWindowThatFits();
    void smallestSizeIsOneFigure_data();
    void smallestSizeIsOneFigure();
    void smallestWindowGivesTheMeshItsRoom();
    void viewportNamesOnlyGroupsThatExist();

    // ---- long runs and the terminal's signals ----
    void longRunKeepsTheJournalAndTraceBounded();
    void signalEndsTheWindowWithItsFiles_data();
    void signalEndsTheWindowWithItsFiles();
    void signalStopsAScenarioBeforeItsNextStep_data();
    void signalStopsAScenarioBeforeItsNextStep();
    void signalIgnoredAtStartStaysIgnored();
    // ---- end of long runs and the terminal's signals ----

private:
    // A copy of the module alone, without its resource file beside it.
    QTemporaryDir m_bareModule;
    // Copies of the module, each beside a resource file that is not what it should be.
    QTemporaryDir m_modules;
};

void TestApp::replaysIntoTheExpectedTrace_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("whole session") << QStringLiteral("whole-session");
    QTest::newRow("sample session") << QStringLiteral("sample-session");
    QTest::newRow("host events") << QStringLiteral("host-events");
    QTest::newRow("viewport and window controls") << QStringLiteral("viewport");
}

// Line by line, as JSON values: a difference names the line, the dump label or call, and both sides.
void TestApp::replaysIntoTheExpectedTrace()
{
    QFETCH(QString, scenario);
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run =
        RunApp({QStringLiteral("--script"), kScenarios + QLatin1Char('/') + scenario + QStringLiteral(".json"),
                QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // A clean run says nothing: no Qt warning from the application or the module.
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));

    const QList<QByteArray> actual = tq::ReadLines(trace);
    const QList<QByteArray> expected =
        tq::ReadLines(kScenarios + QLatin1Char('/') + scenario + QStringLiteral(".expected.jsonl"));
    QVERIFY(!expected.isEmpty());
    const QString difference = TraceDifference(expected, actual, "expected", "actual");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestApp::badScenarioStopsAtTheStep_data()
{
    QTest::addColumn<QByteArray>("steps");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QByteArray enter = R"({"do": "loadFile"}, {"do": "click", "name": "qtAutoHideMeshPushButton"}, )";
    QTest::newRow("unknown step kind") << QByteArray(R"({"do": "loadFile"}, {"do": "jump"})") << 2
                                       << QStringLiteral("jump") << QStringLiteral("unknown step kind");
    QTest::newRow("unknown step kind, the window's kinds named")
        << QByteArray(R"({"do": "jump"})") << 1 << QStringLiteral("jump")
        << QStringLiteral("pick, viewClick, viewDrag, treeSelect, chooseAvatar");
    QTest::newRow("pick answer with a negative index")
        << QByteArray(R"({"do": "setAnswer", "pick": {"2": [0, -1]}})") << 1 << QStringLiteral("setAnswer")
        << QStringLiteral("pick.2[1]: expected an element index from 0 to 23 (#2 has 24 elements)");
    QTest::newRow("unknown object name") << enter + R"({"do": "click", "name": "qtNoSuchPushButton"})" << 3
                                         << QStringLiteral("click")
                                         << QStringLiteral("no object named \"qtNoSuchPushButton\" in the panel");
    // A name that is not there lists the names of the wanted class it could have meant, nearest first.
    QTest::newRow("misspelt object name")
        << QByteArray(R"({"do": "click", "name": "qtAssignGroupPushButton"})") << 1 << QStringLiteral("click")
        << QStringLiteral("no object named \"qtAssignGroupPushButton\" in the panel; did you mean "
                          "\"qtAsignGroupPushButton\"?");
    QTest::newRow("object name in another letter case")
        << QByteArray(R"({"do": "click", "name": "qtgrowpushbutton"})") << 1 << QStringLiteral("click")
        << QStringLiteral("; did you mean \"qtGrowPushButton\", ");
    QTest::newRow("list name cut short, both lists named")
        << QByteArray(R"({"do": "listClick", "name": "qtGeneralList", "row": 0})") << 1 << QStringLiteral("listClick")
        << QStringLiteral("; did you mean \"qtGeneralListWidget\" or \"qtSemiListWidget\"?");
    QTest::newRow("colour button misnamed, only colour buttons named")
        << QByteArray(R"({"do": "undo", "name": "qtAvatarColour"})") << 1 << QStringLiteral("undo")
        << QStringLiteral("; did you mean \"qtAvatarColorButton\" or \"qtClothColorButton\"?");
    QTest::newRow("row that does not exist")
        << enter + R"({"do": "listClick", "name": "qtGeneralListWidget", "row": 7})" << 3 << QStringLiteral("listClick")
        << QStringLiteral("\"qtGeneralListWidget\" has no row 7 (3 rows)");
    QTest::newRow("row text that does not exist")
        << enter + R"({"do": "listClick", "name": "qtGeneralListWidget", "text": "Tail"})" << 3
        << QStringLiteral("listClick") << QStringLiteral("has no row \"Tail\" (rows: Arm, Arm, UpperArm_L)");
    QTest::newRow("object of the wrong class")
        << enter + R"({"do": "listClick", "name": "qtTabWidget", "row": 0})" << 3 << QStringLiteral("listClick")
        << QStringLiteral("\"qtTabWidget\" is a QTabWidget, not a QListWidget");
    QTest::newRow("hidden widget") << QByteArray(R"({"do": "click", "name": "qtGrowPushButton"})") << 1
                                   << QStringLiteral("click") << QStringLiteral("is not visible");
    QTest::newRow("unknown key") << QByteArray(R"({"do": "tab", "idx": 1})") << 1 << QStringLiteral("tab")
                                 << QStringLiteral("unknown key \"idx\"");
    QTest::newRow("no editor open") << QByteArray(R"({"do": "edit", "text": "Cap"})") << 1 << QStringLiteral("edit")
                                    << QStringLiteral("no item editor is open");
    // The viewport's pick reads its elements as a scene file's group does.
    QTest::newRow("viewport pick beyond the object's elements")
        << QByteArray(R"({"do": "pick", "object": 2, "elements": [0, 24]})") << 1 << QStringLiteral("pick")
        << QStringLiteral("elements[1]: expected an element index from 0 to 23 (#2 has 24 elements)");
    QTest::newRow("viewport pick of a negative element")
        << QByteArray(R"({"do": "pick", "object": 2, "elements": [-1]})") << 1 << QStringLiteral("pick")
        << QStringLiteral("elements[0]: expected an element index from 0 to 23");
    QTest::newRow("viewport pick of a fractional element")
        << QByteArray(R"({"do": "pick", "object": 2, "elements": [2.5]})") << 1 << QStringLiteral("pick")
        << QStringLiteral("elements[0]: expected an element index from 0 to 23");
    QTest::newRow("viewport pick of a region that is not there")
        << QByteArray(R"({"do": "pick", "object": 2, "regions": ["Tail"]})") << 1 << QStringLiteral("pick")
        << QStringLiteral("regions: no region \"Tail\" in the object's grid");
    QTest::newRow("click with a key the viewport does not know")
        << QByteArray(R"({"do": "viewClick", "object": 2, "cell": [0, 0], "modifiers": ["shift", "alt"]})") << 1
        << QStringLiteral("viewClick") << QStringLiteral("modifiers: unknown modifier \"alt\" (shift, ctrl)");
    QTest::newRow("drag with a modifier that is not a name")
        << QByteArray(R"({"do": "viewDrag", "object": 2, "from": [0, 0], "to": [1, 1], "modifiers": [1]})") << 1
        << QStringLiteral("viewDrag") << QStringLiteral("modifiers: unknown modifier that is not a name");
    QTest::newRow("wait longer than a minute")
        << QByteArray(R"({"do": "wait", "ms": 60001})") << 1 << QStringLiteral("wait")
        << QStringLiteral("ms: expected milliseconds from 0 to 60000 (at most a minute)");
    QTest::newRow("row text that is very long")
        << enter + R"({"do": "listClick", "name": "qtGeneralListWidget", "text": ")" + QByteArray(5000, 'y') + R"("})"
        << 3 << QStringLiteral("listClick")
        << QStringLiteral("has no row \"") + QString(200, QLatin1Char('y')) + QStringLiteral("... (5000 characters)\" (rows: ");
    QTest::newRow("view cell outside the grid")
        << enter + R"({"do": "viewClick", "object": 2, "cell": [6, 0]})" << 3 << QStringLiteral("viewClick")
        << QStringLiteral("cell [6, 0] is outside the 6 x 4 grid of #2");
    QTest::newRow("view drag ending outside the grid")
        << enter + R"({"do": "viewDrag", "object": 2, "from": [0, 0], "to": [0, 4]})" << 3
        << QStringLiteral("viewDrag") << QStringLiteral("cell [0, 4] is outside the 6 x 4 grid of #2");
    QTest::newRow("unknown result operation")
        << QByteArray(R"({"do": "setAnswer", "result": {"operation": "Explode", "code": 1}})") << 1
        << QStringLiteral("setAnswer") << QStringLiteral("\"Explode\" is not an operation that returns a result");
}

// The run stops at the bad step, says which one on stderr, exits non-zero, and the trace is complete up to
// there and ends with the error.
void TestApp::badScenarioStopsAtTheStep()
{
    QFETCH(QByteArray, steps);
    QFETCH(int, step);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile::copy(kScenarios + QStringLiteral("/small-scene.json"), dir.filePath(QStringLiteral("small-scene.json")));
    const QString scenario = WriteFile(dir, QStringLiteral("bad.json"),
                                       R"({"scene": "small-scene.json", "steps": [)" + steps +
                                           R"(, {"do": "dump", "label": "never reached"}]})");
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    const QString where = QStringLiteral("step %1 (%2): ").arg(step).arg(kind);
    QVERIFY2(run.errors.contains(where + QStringLiteral("")), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));

    const QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    for (const QByteArray& line : lines) {
        bool ok = false;
        const QJsonObject object = Parse(line, &ok);
        QVERIFY2(ok, line.constData());
        QVERIFY2(!object.contains(QStringLiteral("dump")), "a step after the bad one ran");
    }
    const QJsonObject last = Parse(lines.last());
    QVERIFY2(last.value(QStringLiteral("error")).toString().startsWith(where), lines.last().constData());
    QVERIFY(last.value(QStringLiteral("error")).toString().contains(message));
    QCOMPARE(last.value(QStringLiteral("step")).toInt(), step);
    QCOMPARE(last.value(QStringLiteral("do")).toString(), kind);
}

// On a grid whose cells are drawn smaller than a pixel a cell has no point of its own: a click there would pick
// another cell, so the step stops and says why, and nothing is picked.
void TestApp::cellUnderAPixelIsNotClicked()
{
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("big.json"), QJsonDocument(GridScene(3000, 3000)).toJson());
    const QString scenario = WriteFile(dir, QStringLiteral("click.json"), R"({"scene": "big.json", "steps": [
        {"do": "viewClick", "object": 2, "cell": [10, 10]}]})");
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("step 1 (viewClick): cell [10, 10] of #2 is not in sight")),
             qPrintable(run.errors));
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    QVERIFY(Parse(lines.last()).contains(QStringLiteral("error")));
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(!lines[i].contains("pick") && !lines[i].contains("Pick"), lines[i].constData());
}

void TestApp::unreadableScenarioLeavesOnlyTheError()
{
    QTemporaryDir dir;
    const QString scenario =
        WriteFile(dir, QStringLiteral("broken.json"), R"({"scene": "sample", "steps": [{"do": "click",}]})");
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("is not valid JSON")), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(QStringLiteral("broken.json")), qPrintable(run.errors));
    // Nothing ran, so the trace holds the error alone.
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QCOMPARE(lines.size(), 1);
    QVERIFY(Parse(lines.first()).value(QStringLiteral("error")).toString().contains(QStringLiteral("not valid JSON")));
}

// --expect names the first differing line and the step that made it.
void TestApp::differingTraceIsReportedWithItsStep()
{
    QTemporaryDir dir;
    QList<QByteArray> expected = tq::ReadLines(kScenarios + QStringLiteral("/whole-session.expected.jsonl"));
    int changed = -1;
    for (int i = 0; i < expected.size() && changed < 0; ++i) {
        if (expected[i].contains(R"("SetHideGroup","args":["UpperArm_L",true,true])")) {
            expected[i].replace("UpperArm_L", "UpperArm_R");
            changed = i;
        }
    }
    QVERIFY(changed > 0);
    const QString wrong = WriteFile(dir, QStringLiteral("wrong.jsonl"), expected.join('\n') + '\n');
    const Run run = RunApp({QStringLiteral("--script"), kScenarios + QStringLiteral("/whole-session.json"),
                            QStringLiteral("--expect"), wrong});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.errors.contains(QStringLiteral("line %1 differs (made by step 7)").arg(changed + 1)),
             qPrintable(run.errors));
}

void TestApp::refusesWhatIsNotTheModule_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/TQAutoHideMesh.so") << QStringLiteral("no module at");
    QTest::newRow("a library that is no plug-in")
        << QStringLiteral(TQ_BINARY_DIR "/lib/libZDPluginQt.so") << QStringLiteral("is not a Qt plug-in");
    // A Qt plug-in, but for another interface: it must not be loaded.
    QTest::newRow("a plug-in of another interface")
        << QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so")
        << QStringLiteral("not \"Korvane.Zendral.CPluginInterface/7.0\"");
    QTest::newRow("the module's folder") << QStringLiteral(TQ_PLUGIN_DIR)
                                         << QStringLiteral(TQ_PLUGIN_DIR " is a folder, not a module");
    const QString bare = m_bareModule.filePath(QStringLiteral("TQAutoHideMesh.so"));
    QVERIFY(QFile::exists(bare) || QFile::copy(QStringLiteral(TQ_MODULE_PATH), bare));
    QTest::newRow("the module without its resource file")
        << bare
        << m_bareModule.filePath(QStringLiteral("TQAutoHideMesh.rcc")) + QStringLiteral(" is missing beside it");

    // The module beside a resource file that cannot be registered: the file is named as what it is.
    const QByteArray good = tq::ReadFile(QStringLiteral(TQ_PLUGIN_DIR "/TQAutoHideMesh.rcc"));
    QVERIFY(good.size() > 1000);
    QRandomGenerator random(17);
    QByteArray noise(3000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    noise.replace(0, 4, "junk");
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        QString says;
    } resourceFiles[] = {
        {"empty", [](const QString& rcc) { return tq::WriteFile(rcc, QByteArray()); }, "is empty"},
        {"cut short", [&](const QString& rcc) { return tq::WriteFile(rcc, good.left(300)); },
         "is cut short or damaged: its index points outside its 300 bytes"},
        {"cut within its header", [&](const QString& rcc) { return tq::WriteFile(rcc, good.left(10)); },
         "is cut short: 10 bytes, less than the header of a resource file"},
        {"random", [&](const QString& rcc) { return tq::WriteFile(rcc, noise); },
         "is not a Qt binary resource file (it does not start with \"qres\")"},
        {"a folder", [](const QString& rcc) { return QDir().mkdir(rcc); }, "is a folder, not a file"},
        {"a FIFO", [](const QString& rcc) { return ::mkfifo(QFile::encodeName(rcc).constData(), 0600) == 0; },
         "is a FIFO (named pipe), not a file"},
        {"a device", [](const QString& rcc) { return QFile::link(QStringLiteral("/dev/null"), rcc); },
         "is a device, not a file"},
    };
    for (const auto& file : resourceFiles) {
        const QString folder = m_modules.filePath(QLatin1String(file.name));
        const QString rcc = folder + QStringLiteral("/TQAutoHideMesh.rcc");
        QVERIFY(QDir().mkpath(folder) && QFile::copy(QStringLiteral(TQ_MODULE_PATH), folder + QStringLiteral("/TQAutoHideMesh.so")));
        QVERIFY2(file.make(rcc), file.name);
        QTest::newRow(qPrintable(QStringLiteral("a resource file that is %1").arg(QLatin1String(file.name))))
            << folder + QStringLiteral("/TQAutoHideMesh.so")
            << QStringLiteral("the module's resource file %1 %2 (Initialize returned 0x80000004)").arg(rcc, file.says);
    }

    // The resource file registers, but the form in it cannot be read or is no form.
    const QString form = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");
    const QByteArray formText = tq::ReadFile(QStringLiteral(TQ_SOURCE_DIR "/resources/TQAutoHideMeshSection.ui"));
    {
        const QString folder = m_modules.filePath(QStringLiteral("damaged"));
        QVERIFY(QDir().mkpath(folder) && QFile::copy(QStringLiteral(TQ_MODULE_PATH), folder + QStringLiteral("/TQAutoHideMesh.so")));
        QVERIFY(tq::WriteFile(folder + QStringLiteral("/form.ui"), formText));
        QString error;
        QVERIFY2(tq::CompileResource(
                     folder,
                     QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\"><qresource prefix=\"/plugin/TQAutoHideMesh\">"
                                    "<file alias=\"TQAutoHideMeshSection.ui\" compress-algo=\"zlib\" threshold=\"0\">"
                                    "form.ui</file></qresource></RCC>\n"),
                     &error),
                 qPrintable(error));
        const QString rcc = folder + QStringLiteral("/TQAutoHideMesh.rcc");
        QByteArray bytes = tq::ReadFile(rcc);
        QVERIFY(DamageResourceData(bytes, QStringLiteral("TQAutoHideMeshSection.ui")));
        QVERIFY(tq::WriteFile(rcc, bytes));
        QTest::newRow("a compressed form, damaged")
            << folder + QStringLiteral("/TQAutoHideMesh.so")
            << QStringLiteral("the module's form %1 in its resource file %2 cannot be read: QResource: error "
                              "decompressing zlib content")
                   .arg(form, rcc);
    }
    const QString notAForm = m_modules.filePath(QStringLiteral("not-a-form"));
    QString error;
    QVERIFY(QDir().mkpath(notAForm) && QFile::copy(QStringLiteral(TQ_MODULE_PATH), notAForm + QStringLiteral("/TQAutoHideMesh.so")));
    QVERIFY2(tq::BuildResourceFile(notAForm, "<html>a web page</html>", &error), qPrintable(error));
    QTest::newRow("a form that is no form")
        << notAForm + QStringLiteral("/TQAutoHideMesh.so")
        << QStringLiteral("the module's form %1 in its resource file %2 is not a valid form: the root element is not <ui>")
               .arg(form, notAForm + QStringLiteral("/TQAutoHideMesh.rcc"));
}

void TestApp::refusesWhatIsNotTheModule()
{
    QFETCH(QString, plugin);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp({QStringLiteral("--plugin"), plugin, QStringLiteral("--script"),
                            kScenarios + QStringLiteral("/whole-session.json"), QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QCOMPARE(lines.size(), 1);
    QVERIFY(Parse(lines.first()).value(QStringLiteral("error")).toString().contains(message));
}

// The screenshot is the window at its size, and the viewport in it shows the body parts in their colours.
void TestApp::screenshotShowsTheScene()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunApp({QStringLiteral("--script"), kScenarios + QStringLiteral("/sample-session.json"),
                            QStringLiteral("--screenshot"), png, QStringLiteral("--size"), QStringLiteral("1400x900")});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.size(), QSize(1400, 900));
    const QHash<QRgb, int> counts = CountColours(image);
    QVERIFY2(counts.size() > 200, qPrintable(QString::number(counts.size())));
    // Torso, leg, foot, head and the shirt, each filling cells of the drawing.
    for (const char* part : {"#8ecae6", "#f4a261", "#c09878", "#f6c5a3", "#7fc8a9"})
        QVERIFY2(counts.value(QColor(part).rgb()) > 500, part);
}

void TestApp::looksDarkUnlessLight_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("dark");
    QTest::newRow("by default") << QStringList() << true;
    QTest::newRow("light") << QStringList{QStringLiteral("--light")} << false;
    QTest::newRow("light, in a scenario")
        << QStringList{QStringLiteral("--light"), QStringLiteral("--script"),
                       kScenarios + QStringLiteral("/sample-session.json")}
        << false;
}

// The window's own parts (here its menu bar with "File" and "Host") are dark grey with light text, as 3D hosts
// look, unless --light asks for the platform's light look.
void TestApp::looksDarkUnlessLight()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, dark);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunApp(arguments + QStringList{QStringLiteral("--screenshot"), png});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    const QImage menu = image.copy(0, 0, 120, 20);
    const QHash<QRgb, int> counts = CountColours(menu);
    QRgb background = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    const int backLightness = QColor(background).lightness();
    int text = backLightness; // the lightness furthest from the background's
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const int lightness = QColor(it.key()).lightness();
        if (std::abs(lightness - backLightness) > std::abs(text - backLightness))
            text = lightness;
    }
    const QString seen = QStringLiteral("background %1, text %2").arg(backLightness).arg(text);
    if (dark) {
        QVERIFY2(backLightness < 80, qPrintable(seen));
        QVERIFY2(text > 180, qPrintable(seen));
    } else {
        QVERIFY2(backLightness > 180, qPrintable(seen));
        QVERIFY2(text < 80, qPrintable(seen));
    }
}

void TestApp::pickIsDrawnInTheColourTheHostWasTold_data()
{
    QTest::addColumn<QString>("steps"); // after entering the edit mode
    QTest::addColumn<QColor>("part");
    QTest::addColumn<QColor>("drawn");
    QTest::addColumn<QColor>("notDrawn");

    const QColor torso(0x8e, 0xca, 0xe6);
    const QColor shirt(0x7f, 0xc8, 0xa9);
    const QString torsoPick = QStringLiteral(R"({"do": "viewDrag", "object": 2, "from": [7, 9], "to": [11, 15]})");
    const QString shirtPick = QStringLiteral(R"({"do": "viewDrag", "object": 3, "from": [3, 3], "to": [9, 9]})");
    // The module tells the host its start colours, green for the avatar and red for cloth.
    QTest::newRow("avatar colour at start")
        << torsoPick << torso << UnderOverlay(torso, Qt::green) << UnderOverlay(torso, Qt::red);
    QTest::newRow("cloth colour at start")
        << shirtPick << shirt << UnderOverlay(shirt, Qt::red) << UnderOverlay(shirt, Qt::green);
    QTest::newRow("avatar colour chosen")
        << QStringLiteral(R"({"do": "color", "name": "qtAvatarColorButton", "color": "#0000ff"}, )") + torsoPick
        << torso << UnderOverlay(torso, Qt::blue) << UnderOverlay(torso, Qt::green);
    QTest::newRow("cloth colour chosen")
        << QStringLiteral(R"({"do": "color", "name": "qtClothColorButton", "color": "#0000ff"}, )") + shirtPick << shirt
        << UnderOverlay(shirt, Qt::blue) << UnderOverlay(shirt, Qt::red);
    // The avatar's colour is not the one a cloth pick is drawn in.
    QTest::newRow("avatar colour chosen, cloth picked")
        << QStringLiteral(R"({"do": "color", "name": "qtAvatarColorButton", "color": "#0000ff"}, )") + shirtPick
        << shirt << UnderOverlay(shirt, Qt::red) << UnderOverlay(shirt, Qt::blue);
}

// The viewport draws a pick in the overlay colour the host was last told for the object's slot.
void TestApp::pickIsDrawnInTheColourTheHostWasTold()
{
    QFETCH(QString, steps);
    QFETCH(QColor, part);
    QFETCH(QColor, drawn);
    QFETCH(QColor, notDrawn);

    QTemporaryDir dir;
    const QString scenario = WriteFile(dir, QStringLiteral("pick.json"),
                                       QStringLiteral(R"({"scene": "sample", "steps": [{"do": "loadFile"},
                          {"do": "click", "name": "qtAutoHideMeshPushButton"}, %1]})")
                                           .arg(steps)
                                           .toUtf8());
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--screenshot"), png});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    const QHash<QRgb, int> counts = CountColours(image);
    QVERIFY2(CountNear(counts, part) > 500, "the part is drawn");
    const int near = CountNear(counts, drawn);
    QVERIFY2(near > 1000, qPrintable(QStringLiteral("%1 pixels of %2").arg(near).arg(drawn.name())));
    const int other = CountNear(counts, notDrawn);
    // At most a legend swatch, which shows both colours on a torso sample.
    QVERIFY2(other * 10 < near, qPrintable(QStringLiteral("%1 pixels of %2").arg(other).arg(notDrawn.name())));
}

// An edit step types what a person could type, letters outside ASCII and outside the Basic Multilingual
// Plane included; the finished rename reaches the host cleaned of its underscores.
void TestApp::typesTextBeyondAscii_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("ascii") << QStringLiteral("Wide_Belt") << QStringLiteral("WideBelt");
    QTest::newRow("latin") << QStringLiteral("G\u00fcrtel_2") << QStringLiteral("G\u00fcrtel2");
    QTest::newRow("astral") << QStringLiteral("\U0001D504rm_x") << QStringLiteral("\U0001D504rmx");
}

void TestApp::typesTextBeyondAscii()
{
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    QTemporaryDir dir;
    QJsonArray steps{QJsonObject{{"do", "loadFile"}},
                     QJsonObject{{"do", "click"}, {"name", "qtAutoHideMeshPushButton"}},
                     QJsonObject{{"do", "click"}, {"name", "qtCustomHideGroupRadioButton"}},
                     QJsonObject{{"do", "listClick"}, {"name", "qtGeneralListWidget"}, {"text", "Belt"}},
                     QJsonObject{{"do", "click"}, {"name", "qtRenamePushButton"}},
                     QJsonObject{{"do", "edit"}, {"text", typed}}};
    const QString scenario = WriteFile(dir, QStringLiteral("typed.json"),
                                       QJsonDocument(QJsonObject{{"scene", "sample"}, {"steps", steps}}).toJson());
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--trace"), trace});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    const QJsonObject last = Parse(lines.last());
    QCOMPARE(last.value(QStringLiteral("call")).toString(), QStringLiteral("SetHideGroup"));
    QCOMPARE(last.value(QStringLiteral("args")).toArray(), (QJsonArray{renamed, false, true}));
}

// --- The window, in-process ---

// The application asks for the window's smallest size before it sizes and shows it; the scene and panel docks
// still open at their own widths and the viewport takes the rest.
void TestApp::docksKeepTheirWidths()
{
    standin::Session session;
    standin::SceneDocument document;
    QString error;
    QVERIFY2(standin::LoadSampleScene(document, error), qPrintable(error));
    session.ReplaceScene(document);
    standin::MainWindow window(session);
    QVERIFY(standin::SmallestWindowSize(window).width() < 1600);
    window.resize(1600, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const auto* scene = window.findChild<QDockWidget*>(QStringLiteral("standinSceneDock"));
    const auto* panel = window.findChild<QDockWidget*>(QStringLiteral("standinPanelDock"));
    QVERIFY(scene && panel);
    QVERIFY2(scene->width() >= 260, qPrintable(QString::number(scene->width())));
    QVERIFY2(panel->width() >= 420, qPrintable(QString::number(panel->width())));
    QVERIFY(window.View()->width() >= 760);
}

void TestApp::legendHasItsOwnPlace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("default size") << QSize(1600, 1000);
    QTest::newRow("smaller") << QSize(1100, 760);
    QTest::newRow("wide and low") << QSize(2400, 760);
    QTest::newRow("narrow and tall") << QSize(1000, 1500);
    // What the window makes of the smallest size the command line takes.
    QTest::newRow("smallest") << QSize(320, 240);
}

// The legend takes a column or row of its own at every size: it never meets the scene area, and every cell of
// the mesh shows its own colour in the window's pixels.
void TestApp::legendHasItsOwnPlace()
{
    QFETCH(QSize, size);
    const std::unique_ptr<Window> w = OpenWindow(size);
    QVERIFY(w);
    standin::SceneView& view = w->view();
    const QRect legend = view.LegendArea();
    const QRect scene = view.SceneArea();
    QVERIFY2(!legend.isEmpty() && !scene.isEmpty(), qPrintable(QStringLiteral("legend %1x%2, scene %3x%4")
                                                                   .arg(legend.width())
                                                                   .arg(legend.height())
                                                                   .arg(scene.width())
                                                                   .arg(scene.height())));
    QVERIFY(view.rect().contains(legend));
    QVERIFY(!legend.intersects(scene));
    QVERIFY(legend.left() > scene.right() || legend.top() > scene.bottom()); // a column at the right or a row below
    QVERIFY(legend.top() > view.HeaderArea().bottom());

    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSizeF scale(image.width() / static_cast<double>(view.width()),
                       image.height() / static_cast<double>(view.height()));
    int checked = 0;
    for (const ZD::ObjectHandle handle : {ZD::ObjectHandle(2), ZD::ObjectHandle(3)}) {
        const standin::ObjectLayout* layout = w->session.document.Layout(handle);
        QVERIFY(layout);
        const sim::SceneObject* object = w->session.host.scene.Find(handle);
        for (std::uint32_t row = 0; row < layout->rows; ++row) {
            for (std::uint32_t column = 0; column < layout->columns; ++column) {
                const ZD::ElementIndex index = row * layout->columns + column;
                const standin::Region* region = layout->RegionAt(index);
                // Cells with markings at their centre are left out.
                if (!region || layout->backFaces.contains(index) ||
                    (index < object->conformValues.size() && object->conformValues[index] == 0.0f))
                    continue;
                const QPoint at = Center(view, handle, static_cast<int>(column), static_cast<int>(row));
                QVERIFY2(scene.contains(at),
                         qPrintable(QStringLiteral("#%1 cell %2 out of sight").arg(handle).arg(index)));
                QVERIFY(!legend.contains(at));
                const QColor expected = region->color.isValid() ? region->color : standin::PartColor(region->part);
                const QRgb pixel =
                    image.pixel(static_cast<int>(at.x() * scale.width()), static_cast<int>(at.y() * scale.height()));
                QVERIFY2(pixel == expected.rgb(), qPrintable(QStringLiteral("#%1 cell %2: %3 instead of %4")
                                                                 .arg(handle)
                                                                 .arg(index)
                                                                 .arg(QColor(pixel).name(), expected.name())));
                ++checked;
            }
        }
    }
    QVERIFY2(checked > 350, qPrintable(QString::number(checked)));
}

void TestApp::startsFittedAndHomeFitsAgain()
{
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900));
    QVERIFY(w);
    standin::SceneView& view = w->view();
    QVERIFY(view.IsFitted());
    // Fitted: the whole scene in sight, filling the scene area's width or height.
    const QRect scene = view.SceneArea();
    const QPoint first = Center(view, 2, 0, 0);
    const QPoint last = Center(view, 3, 12, 11);
    const QPoint bottom = Center(view, 2, 18, 31);
    QVERIFY(scene.contains(first) && scene.contains(last) && scene.contains(bottom));
    const double fitted = view.CellSize();
    QVERIFY2(bottom.y() + fitted > scene.bottom() - 2 || last.x() + fitted > scene.right() - 2,
             qPrintable(QString::number(fitted)));

    Wheel(&view, first + QPoint(50, 50), 360);
    QVERIFY(!view.IsFitted());
    QVERIFY(view.CellSize() > fitted * 1.5);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home);
    QVERIFY(view.IsFitted());
    QCOMPARE(view.CellSize(), fitted);

    Wheel(&view, first, -120);
    QVERIFY(!view.IsFitted());
    QAction* fit = w->window->findChild<QAction*>(QStringLiteral("standinFitAction"));
    QVERIFY(fit);
    fit->trigger();
    QVERIFY(view.IsFitted());
    QCOMPARE(Center(view, 2, 0, 0), first);

    // A new scene is fitted anew.
    Wheel(&view, first, 240);
    standin::SceneDocument document;
    QString error;
    QVERIFY(standin::ParseScene(GridScene(40, 10), document, error));
    w->session.ReplaceScene(document);
    QVERIFY(view.IsFitted());
}

void TestApp::wheelZoomsAroundThePointer_data()
{
    QTest::addColumn<int>("object");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("factor");
    QTest::newRow("one notch in, on the body") << 2 << QPoint(9, 12) << 120 << 1.2;
    QTest::newRow("three notches in, on the body") << 2 << QPoint(3, 25) << 360 << 1.2 * 1.2 * 1.2;
    QTest::newRow("one notch out") << 2 << QPoint(9, 12) << -120 << 1 / 1.2;
    QTest::newRow("in, on the second object") << 3 << QPoint(6, 6) << 240 << 1.44;
    QTest::newRow("half a notch, as a touchpad sends") << 3 << QPoint(12, 11) << 60 << std::sqrt(1.2);
}

// The cell under the pointer stays under it; every other cell moves away from or towards it.
void TestApp::wheelZoomsAroundThePointer()
{
    QFETCH(int, object);
    QFETCH(QPoint, cell);
    QFETCH(int, angle);
    QFETCH(double, factor);
    const std::unique_ptr<Window> w = OpenWindow(QSize(1600, 1000));
    QVERIFY(w);
    standin::SceneView& view = w->view();
    const double before = view.CellSize();
    const QPoint at = Center(view, static_cast<ZD::ObjectHandle>(object), cell.x(), cell.y());
    const QPoint other = Center(view, 2, 0, 0);
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    QVERIFY(view.CellAt(at, handle, index));
    const ZD::ElementIndex under = index;

    Wheel(&view, at, angle);
    QVERIFY(std::abs(view.CellSize() - before * factor) < 1e-6 * before);
    QVERIFY(view.CellAt(at, handle, index));
    QCOMPARE(handle, static_cast<ZD::ObjectHandle>(object));
    QCOMPARE(index, under);
    const QPoint moved = Center(view, static_cast<ZD::ObjectHandle>(object), cell.x(), cell.y());
    if (moved.x() >= 0)
        QVERIFY2((moved - at).manhattanLength() <= view.CellSize() + 2,
                 qPrintable(QString::number((moved - at).manhattanLength())));
    // The body's first cell: (other - at) scaled by the factor.
    const QPoint otherMoved = Center(view, 2, 0, 0);
    if (otherMoved.x() >= 0 && object == 2) {
        const QPointF expected = QPointF(at) + QPointF(other - at) * factor;
        QVERIFY2((QPointF(otherMoved) - expected).manhattanLength() <= 2 * view.CellSize() + 2,
                 qPrintable(QStringLiteral("%1,%2").arg(otherMoved.x()).arg(otherMoved.y())));
    }
    QVERIFY(w->session.host.scene.pick.empty());
}

void TestApp::dragPans_data()
{
    QTest::addColumn<bool>("space");
    QTest::newRow("middle button") << false;
    QTest::newRow("Space and the left button") << true;
}

// A pan moves the scene with the pointer and picks nothing; with Space let go, the left button picks again.
void TestApp::dragPans()
{
    QFETCH(bool, space);
    const std::unique_ptr<Window> w = OpenWindow(QSize(1600, 1000));
    QVERIFY(w);
    standin::SceneView& view = w->view();
    QSignalSpy edited(&view, &standin::SceneView::PickEdited);
    const QPoint from = Center(view, 2, 9, 12);
    const QPoint to = from + QPoint(60, -35);
    if (space) {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, from); // a click gives the view the keys
        QCOMPARE(edited.count(), 1);
        QTest::keyPress(&view, Qt::Key_Space);
        Drag(&view, Qt::LeftButton, from, to);
        QTest::keyRelease(&view, Qt::Key_Space);
    } else {
        Drag(&view, Qt::MiddleButton, from, to);
    }
    QCOMPARE(edited.count(), space ? 1 : 0);
    QVERIFY(!view.IsFitted());
    QCOMPARE(Center(view, 2, 9, 12), to);
    const ZD::ElementSelectionMap pickedBefore = w->session.host.scene.pick;
    // The left button picks again: a rectangle from the moved cell.
    Drag(&view, Qt::LeftButton, to, Center(view, 2, 10, 13));
    QCOMPARE(edited.count(), space ? 2 : 1);
    QVERIFY(w->session.host.scene.pick != pickedBefore);
    QCOMPARE(w->session.host.scene.pick.at(2),
             (ZD::ElementIndexSet{9 + 12 * 19, 10 + 12 * 19, 9 + 13 * 19, 10 + 13 * 19}));
}

void TestApp::paintsOnlyWhatIsInSight_data()
{
    QTest::addColumn<double>("cell"); // pixels a cell; 0: fitted
    QTest::newRow("fitted") << 0.0;
    QTest::newRow("2 pixels") << 2.0;
    QTest::newRow("5 pixels") << 5.0;
    QTest::newRow("6 pixels") << 6.0;
    QTest::newRow("20 pixels") << 20.0;
    QTest::newRow("200 pixels") << 200.0;
}

// A 2048 x 2048 mesh: whatever the zoom, a paint draws no more cells than there are in sight, one per pixel
// at most.
void TestApp::paintsOnlyWhatIsInSight()
{
    QFETCH(double, cell);
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900), GridScene(2048, 2048));
    QVERIFY(w);
    standin::SceneView& view = w->view();
    if (cell > 0)
        view.ZoomAt(QRectF(view.SceneArea()).center(), cell / view.CellSize());
    const double size = view.CellSize();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    const QRect scene = view.SceneArea();
    const double inSight = std::min(scene.width() / size + 2, 2048.0) * std::min(scene.height() / size + 2, 2048.0);
    const double limit = std::min(inSight, static_cast<double>(scene.width()) * scene.height());
    QVERIFY(view.LastPaintedCells() > 0);
    QVERIFY2(static_cast<double>(view.LastPaintedCells()) <= limit,
             qPrintable(QStringLiteral("%1 cells painted, %2 in sight").arg(view.LastPaintedCells()).arg(limit)));
    // What is painted is the mesh's colour, across the scene area.
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    QVERIFY(view.CellAt(scene.center(), handle, index));
    const QPoint middle = size >= 1
                              ? Center(view, handle, static_cast<int>(index % 2048), static_cast<int>(index / 2048))
                              : scene.center();
    QCOMPARE(QColor(image.pixel(middle)).name(), standin::PartColor(QStringLiteral("Torso")).name());
}

// A grid's cells outside every region are empty: drawn as background, never picked by the mouse, and not
// added by the host's grow; a grid without regions is mesh throughout.
void TestApp::emptyCellsAreNotMesh()
{
    // Two 3 x 3 regions with an empty column between them: columns 0-2 and 4-6.
    const QJsonObject mesh{
        {"handle", 2},
        {"kind", "mesh"},
        {"grid", QJsonObject{{"columns", 7}, {"rows", 3}}},
        {"regions",
         QJsonArray{QJsonObject{{"name", "Left"}, {"part", "Arm"}, {"rects", QJsonArray{QJsonValue(QJsonArray{0, 0, 3, 3})}}},
                    QJsonObject{{"name", "Right"}, {"part", "Arm"}, {"rects", QJsonArray{QJsonValue(QJsonArray{4, 0, 3, 3})}}}}}};
    const QJsonObject plain{{"handle", 3}, {"kind", "prop"}, {"grid", QJsonObject{{"columns", 2}, {"rows", 2}}}};
    const std::unique_ptr<Window> w =
        OpenWindow(QSize(1400, 900), QJsonObject{{"objects", QJsonArray{mesh, plain}}, {"selected", 2}});
    QVERIFY(w);
    standin::SceneView& view = w->view();
    sim::Scene& scene = w->session.host.scene;
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.width() / static_cast<qreal>(view.width());
    const auto pixel = [&](ZD::ObjectHandle handle, int column, int row) {
        const QPoint at = Center(view, handle, column, row);
        return QColor(image.pixel(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio))).name();
    };
    QCOMPARE(pixel(2, 3, 1), standin::kViewBackground.name());
    QCOMPARE(pixel(2, 2, 1), standin::PartColor(QStringLiteral("Arm")).name());
    QCOMPARE(pixel(3, 1, 1), standin::kPlainMeshColor.name());

    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, Center(view, 2, 3, 1));
    QVERIFY(scene.pick.empty());
    Drag(&view, Qt::LeftButton, Center(view, 2, 2, 0), Center(view, 2, 4, 0));
    QCOMPARE(scene.pick.at(2), (ZD::ElementIndexSet{2, 4}));
    QCOMPARE(w->session.host.GrowSelection().code, KR::kOk);
    QCOMPARE(scene.pick.at(2), (ZD::ElementIndexSet{1, 2, 4, 5, 9, 11}));
    // The region-less grid: every cell is mesh, for the mouse and for grow.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, Center(view, 3, 0, 0));
    QCOMPARE(scene.pick.at(3), (ZD::ElementIndexSet{0}));
    QCOMPARE(w->session.host.GrowSelection().code, KR::kOk);
    QCOMPARE(scene.pick.at(3), (ZD::ElementIndexSet{0, 1, 2}));
}

// In a narrow column an entry wider than the box ends in an ellipsis inside the box's padding, instead of
// running to its edge.
void TestApp::legendEntriesTooWideAreElided()
{
    standin::LegendContent content;
    content.parts = {{QStringLiteral("Head"), Qt::yellow},
                     {QStringLiteral("A part with a name much wider than the column"), Qt::cyan}};
    content.avatarOverlay = Qt::green;
    content.clothOverlay = Qt::red;
    const QFont font = QApplication::font();
    const QRect box(10, 10, 140, standin::LegendHeight(font, content, standin::LegendShape::Column, 140));
    QImage image(box.right() + 20, box.bottom() + 20, QImage::Format_RGB32);
    image.fill(standin::kViewBackground);
    {
        QPainter painter(&image);
        standin::PaintLegend(painter, font, content, standin::LegendShape::Column, box);
    }
    int bright = 0;
    int brightInside = 0;
    for (int y = box.top() + 2; y < box.bottom() - 2; ++y) {
        for (int x = box.left() + 2; x < box.right() - 2; ++x) {
            if (qRed(image.pixel(x, y)) < 0x90)
                continue;
            ++bright;
            if (x > box.right() - 8) // the padding at the right
                ++brightInside;
        }
    }
    QVERIFY2(bright > 100, qPrintable(QString::number(bright))); // the entries are drawn
    QCOMPARE(brightInside, 0);
}

void TestApp::elidedTextsShowInFull_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("viewport header") << QStringLiteral("header");
    QTest::newRow("object title") << QStringLiteral("title");
    QTest::newRow("scene tree object") << QStringLiteral("tree object");
    QTest::newRow("scene tree group") << QStringLiteral("tree group");
}

// A text too long for its place is elided, and its tooltip gives it whole.
void TestApp::elidedTextsShowInFull()
{
    QFETCH(QString, where);
    const QString longName = QStringLiteral("A mesh with a name far longer than any viewport or pane is wide, ") +
                             QString(120, QLatin1Char('x')) + QStringLiteral(" end");
    const QString longGroup = QStringLiteral("Group_") + QString(150, QLatin1Char('g')) + QStringLiteral("_end");
    const std::unique_ptr<Window> w = OpenWindow(QSize(1200, 800), GridScene(30, 20, longName, QJsonArray{longGroup}));
    QVERIFY(w);
    standin::SceneView& view = w->view();
    if (where == QLatin1String("header")) {
        w->session.host.scene.dialogMode = ZD::DM_HideMeshEdit;
        w->session.host.scene.playing = true;
        w->window->resize(800, 800); // the window's smallest width: the header no longer fits
        QCoreApplication::processEvents();
        const QRect header = view.HeaderArea();
        QVERIFY(QFontMetrics(view.font()).horizontalAdvance(view.HeaderText()) > header.width());
        QCOMPARE(ShowToolTip(&view, header.center()), view.HeaderText());
    } else if (where == QLatin1String("title")) {
        const QRect scene = view.SceneArea();
        const QString tip = ShowToolTip(&view, QPoint(scene.left() + 20, scene.top() - 30));
        QVERIFY2(tip.contains(longName), qPrintable(tip));
    } else {
        QTreeWidget* tree = w->window->Tree();
        QTreeWidgetItem* item = w->window->TreeItem(2);
        QVERIFY(item);
        if (where == QLatin1String("tree group")) {
            item = item->child(0)->child(0);
            QVERIFY(item->toolTip(0).contains(longGroup));
            tree->expandAll();
        } else {
            QVERIFY(item->toolTip(0).contains(longName));
        }
        QCoreApplication::processEvents();
        // The row is as wide as the pane (so the text is elided in it), and nothing scrolls sideways.
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        QVERIFY(row.isValid());
        QVERIFY2(row.right() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(row.right()).arg(tree->viewport()->width())));
        QVERIFY(QFontMetrics(tree->font()).horizontalAdvance(item->text(0)) > row.width());
        QCOMPARE(ShowToolTip(tree->viewport(), row.center()), item->toolTip(0));
    }
}

void TestApp::hugeNamesAreShownCut_data()
{
    QTest::addColumn<QString>("named");
    QTest::newRow("the current avatar") << QStringLiteral("avatar");
    QTest::newRow("the selected mesh") << QStringLiteral("mesh");
    QTest::newRow("a shown group") << QStringLiteral("group");
}

// A name of ten million characters reaches the window's texts cut: the header, the object titles, the avatar
// choice, the selection label, the scene tree and their tooltips each hold a bounded part of it.
void TestApp::hugeNamesAreShownCut()
{
    QFETCH(QString, named);
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900));
    QVERIFY(w);
    sim::Scene& scene = w->session.host.scene;
    constexpr int kHuge = 10'000'000;
    if (named == QLatin1String("avatar")) {
        scene.objects.at(1).displayName = QString(kHuge, QLatin1Char('h'));
    } else if (named == QLatin1String("mesh")) {
        scene.objects.at(2).displayName = QString(kHuge, QLatin1Char('h'));
        scene.selected = 2;
    } else {
        scene.objects.at(1).hideGroups[0].name = ZD::WString(kHuge, u'h');
        scene.shownGroup[1] = scene.objects.at(1).hideGroups[0].name;
    }
    w->session.NoteChange(QStringLiteral("renamed by the test"));
    w->window->SyncNow();
    QCoreApplication::processEvents();

    // The shown part and a note of the full length.
    constexpr int bound = standin::kShownTextLength + 100;
    const auto check = [](const QString& where, const QString& text) {
        return text.size() <= bound ? QString() : QStringLiteral("%1: %2 characters").arg(where).arg(text.size());
    };
#define CHECK_CUT(where, text)                                                                                      \
    do {                                                                                                            \
        const QString failure = check(QStringLiteral(where), text);                                                 \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                           \
    } while (false)
    standin::SceneView& view = w->view();
    CHECK_CUT("header", view.HeaderText());
    const auto* avatars = w->window->findChild<QComboBox*>(QStringLiteral("standinAvatarChoice"));
    QVERIFY(avatars);
    for (int i = 0; i < avatars->count(); ++i)
        CHECK_CUT("avatar choice", avatars->itemText(i));
    const auto* selection = w->window->findChild<QLabel*>(QStringLiteral("standinSelectionLabel"));
    QVERIFY(selection);
    CHECK_CUT("selection label", selection->text());
    for (QTreeWidgetItemIterator it(w->window->Tree()); *it; ++it) {
        CHECK_CUT("tree row", (*it)->text(0));
        CHECK_CUT("tree tooltip", (*it)->toolTip(0));
    }
    // The titles above the scene: what their tooltips give, and that the name is among them.
    bool titled = false;
    const QRect sceneArea = view.SceneArea();
    for (int y = view.HeaderArea().bottom() + 2; y < sceneArea.top(); y += 3) {
        const QString tip = ShowToolTip(&view, QPoint(sceneArea.left() + 20, y));
        CHECK_CUT("title tooltip", tip);
        titled = titled || tip.contains(QStringLiteral("hhhhhhhhhh"));
    }
    QVERIFY(titled);
    const QImage image = view.grab().toImage();
    QVERIFY(!image.isNull());
#undef CHECK_CUT
}

void TestApp::sceneTreeUpdatesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("row"); // the avatar's first group row after the change
    QTest::addColumn<bool>("sameGroupRows");
    QTest::newRow("a group's elements") << QStringLiteral("elements") << QStringLiteral("Arm  ·  3") << true;
    QTest::newRow("a group shown") << QStringLiteral("shown") << QStringLiteral("Arm  ·  40  (shown)") << true;
    QTest::newRow("a group renamed") << QStringLiteral("rename") << QStringLiteral("Limbs  ·  40") << false;
    QTest::newRow("a group added") << QStringLiteral("add") << QStringLiteral("Arm  ·  40") << false;
}

// A change on the avatar updates the avatar's rows; the rows of every other object stay the items they were.
void TestApp::sceneTreeUpdatesOnlyWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, row);
    QFETCH(bool, sameGroupRows);
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900));
    QVERIFY(w);
    constexpr int kMark = Qt::UserRole + 77;
    QTreeWidgetItem* avatar = w->window->TreeItem(1);
    QTreeWidgetItem* shirt = w->window->TreeItem(3);
    QVERIFY(avatar && shirt);
    QTreeWidgetItem* avatarGroups = avatar->child(0);
    QTreeWidgetItem* secondGroup = avatarGroups->child(1);
    QTreeWidgetItem* shirtGroup = shirt->child(0)->child(0);
    for (QTreeWidgetItem* item : {avatar, shirt, secondGroup, shirtGroup})
        item->setData(0, kMark, true);

    sim::SceneObject& object = w->session.host.scene.objects.at(1);
    if (change == QLatin1String("elements"))
        object.hideGroups[0].elements = {1, 2, 3};
    else if (change == QLatin1String("shown"))
        w->session.host.scene.shownGroup[1] = u"Arm";
    else if (change == QLatin1String("rename"))
        object.hideGroups[0].name = u"Limbs";
    else
        object.hideGroups.push_back({u"Tail", {}});
    w->session.NoteChange(QStringLiteral("changed by the test"));
    w->window->SyncNow();

    QCOMPARE(w->window->TreeItem(1), avatar);
    QCOMPARE(w->window->TreeItem(3), shirt);
    QVERIFY(shirt->data(0, kMark).toBool());
    QVERIFY(shirt->child(0)->child(0) == shirtGroup && shirtGroup->data(0, kMark).toBool());
    QCOMPARE(avatar->child(0)->child(0)->text(0), row);
    QCOMPARE(avatar->child(0)->childCount(), static_cast<int>(object.hideGroups.size()));
    QCOMPARE(avatar->child(0)->text(0), QStringLiteral("hide groups (%1)").arg(object.hideGroups.size()));
    if (sameGroupRows)
        QVERIFY(avatar->child(0)->child(1) == secondGroup && secondGroup->data(0, kMark).toBool());
}

// The log pane holds a tail of short lines; the trace keeps every call whole.
void TestApp::callLogKeepsABoundedTail()
{
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900));
    QVERIFY(w);
    const ZD::WString huge(10'000'000, u'n');
    w->session.host.ShowHideGroup(1, huge, true);
    w->window->SyncNow();
    const QString last = w->window->Log()->document()->lastBlock().text();
    QVERIFY2(last.startsWith(QStringLiteral("  ShowHideGroup(1, \"nnnn")), qPrintable(last.left(80)));
    QVERIFY2(last.size() <= standin::MainWindow::kLogLineLength + 60, qPrintable(QString::number(last.size())));
    QVERIFY(w->session.trace.RecentLines().back().text.size() > 10'000'000);

    // The window's own notes of host events are cut as well: here the selection of an object so named.
    sim::SceneObject* avatar = w->session.host.scene.Find(1);
    QVERIFY(avatar);
    avatar->displayName = QString(10'000'000, QLatin1Char('a'));
    w->session.SelectObject(1);
    w->window->SyncNow();
    const QString noted = FindLine(w->window->Log(), QStringLiteral("» host: object selection changed to aaaa"));
    QVERIFY2(!noted.isEmpty(), "the selection is noted in the log");
    QVERIFY2(noted.size() <= standin::MainWindow::kLogLineLength + 60, qPrintable(QString::number(noted.size())));

    for (int i = 0; i < standin::MainWindow::kLogLines + 500; ++i)
        w->session.host.RefreshDisplay(i);
    w->window->SyncNow();
    QCOMPARE(w->window->Log()->document()->blockCount(), standin::MainWindow::kLogLines);
    QCOMPARE(w->window->Log()->document()->lastBlock().text(),
             QStringLiteral("  RefreshDisplay(%1) -> 0").arg(standin::MainWindow::kLogLines + 499));
    QCOMPARE(w->window->Log()->document()->firstBlock().text(), QStringLiteral("  RefreshDisplay(500) -> 0"));
    // The pane stays at its newest line while the oldest go.
    QCoreApplication::processEvents();
    const QScrollBar* scroll = w->window->Log()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), scroll->maximum());
}

void TestApp::badCommandLineEndsWithTheUsageLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("display");
    const QString script = kScenarios + QStringLiteral("/viewport.json");
    const QString scene = kScenarios + QStringLiteral("/small-scene.json");
    // Refused before anything is written there.
    const QString recording = QDir::temp().filePath(QStringLiteral("tst_app-never-written.json"));
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const QList<Case> cases = {
        {"unknown option", {"--script", script, "--bogus"}, "Unknown option 'bogus'"},
        {"unknown short option", {"-q", "--script", script}, "Unknown option 'q'"},
        {"option without its value", {"--script"}, "Missing value after '--script'"},
        {"stray argument", {"--script", script, "extra.json"}, "unexpected argument \"extra.json\""},
        {"scene and script", {"--script", script, "--scene", scene}, "--scene and --script exclude each other"},
        {"expect without script", {"--scene", scene, "--expect", script}, "--expect needs --script"},
        {"plugin without its path", {"--script", script, "--plugin"}, "--plugin needs the module's path"},
        {"size without a height", {"--script", script, "--size", "1600"}, "not \"1600\""},
        {"size with an empty height", {"--script", script, "--size", "1600x"}, "not \"1600x\""},
        {"size with three numbers", {"--script", script, "--size", "1600x1000x2"}, "not \"1600x1000x2\""},
        {"size with a letter", {"--script", script, "--size", "16OOx1000"}, "not \"16OOx1000\""},
        {"negative size", {"--script", script, "--size", "-1600x1000"}, "not \"-1600x1000\""},
        {"zero width", {"--script", script, "--size", "0x1000"}, "not \"0x1000\""},
        {"fractional size", {"--script", script, "--size", "1600.5x1000"}, "not \"1600.5x1000\""},
        {"size beyond an int", {"--script", script, "--size", "99999999999x1000"}, "not \"99999999999x1000\""},
        {"size too large",
         {"--script", script, "--size", "9000x1000"},
         "larger than the largest window drawn, 8000x8000"},
        {"light with scene and script",
         {"--light", "--script", script, "--scene", scene},
         "--scene and --script exclude each other"},
        {"light with a value", {"--script", script, "--light=yes"}, "Unexpected value after '--light'"},
        {"light with a bad size", {"--light", "--script", script, "--size", "1600"}, "not \"1600\""},
        {"record without its file", {"--scene", scene, "--record"}, "Missing value after '--record'"},
        {"record a scenario", {"--script", script, "--record", recording}, "not a scenario (--script)"},
        {"record a screenshot run",
         {"--record", recording, "--screenshot", QDir::temp().filePath(QStringLiteral("shot.png"))},
         "--screenshot and --output end the run at start"},
        {"record an output run",
         {"--record", recording, "--output", QDir::tempPath()},
         "--screenshot and --output end the run at start"},
        {"record into a missing folder",
         {"--scene", scene, "--record", "/nonexistent/recording.json"},
         "--record needs a file in a folder that exists, not \"/nonexistent/recording.json\""},
        {"record onto a folder",
         {"--scene", scene, "--record", QDir::tempPath()},
         "--record needs a file in a folder that exists"},
    };
    for (const Case& c : cases) {
        QTest::newRow(qPrintable(QStringLiteral("%1, display").arg(QLatin1String(c.name))))
            << c.arguments << c.message << int(Display::Given);
        QTest::newRow(qPrintable(QStringLiteral("%1, no display").arg(QLatin1String(c.name))))
            << c.arguments << c.message << int(Display::None);
    }
}

// Exit 2, the reason and the usage line, nothing run and nothing written; without a display the command line is
// still read first, so the answer is the same.
void TestApp::badCommandLineEndsWithTheUsageLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(int, display);
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    const Run run = RunApp(QStringList{QStringLiteral("--trace"), trace} + arguments, Display(display));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(kUsageLine), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QStringLiteral("no display")), qPrintable(run.errors));
    QVERIFY(!QFile::exists(trace));
    QVERIFY(!QFile::exists(QDir::temp().filePath(QStringLiteral("tst_app-never-written.json"))));
}

void TestApp::sizeIsHonouredOrRefusedWithTheSmallest_data()
{
    QTest::addColumn<QSize>("more"); // added to the smallest size
    QTest::addColumn<bool>("honoured");
    QTest::newRow("the smallest") << QSize(0, 0) << true;
    QTest::newRow("a little larger, odd") << QSize(113, 37) << true;
    QTest::newRow("one pixel too narrow") << QSize(-1, 0) << false;
    QTest::newRow("one pixel too low") << QSize(0, -1) << false;
    QTest::newRow("far too small") << QSize(-500, -400) << false;
}

// A size the window can take is drawn exactly; a smaller one is refused with the smallest, never drawn larger.
void TestApp::sizeIsHonouredOrRefusedWithTheSmallest()
{
    QFETCH(QSize, more);
    QFETCH(bool, honoured);
    const QSize smallest = SmallestWindowSize();
    QVERIFY2(smallest.width() >= 320 && smallest.height() >= 240, "the smallest size is said");
    const QSize size = smallest + more;
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunApp({QStringLiteral("--script"), kScenarios + QStringLiteral("/sample-session.json"),
                            QStringLiteral("--screenshot"), png, QStringLiteral("--size"),
                            QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    QVERIFY(run.finished);
    if (!honoured) {
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(
                     QStringLiteral("the smallest it honours is %1x%2").arg(smallest.width()).arg(smallest.height())),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains(kUsageLine), qPrintable(run.errors));
        QVERIFY(!QFile::exists(png));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.size(), size);
}

void TestApp::withoutDisplayDoesWhatTheArgumentsSay_data()
{
    QTest::addColumn<QStringList>("arguments"); // "OUT" stands for the output folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("written"); // in the output folder
    QTest::addColumn<QString>("traced");      // a line the trace holds
    const QString scene = kScenarios + QStringLiteral("/small-scene.json");
    const QString script = kScenarios + QStringLiteral("/viewport.json");
    const QString out = QStringLiteral("OUT");
    // The scene's file loaded: the module takes the selected mesh's groups.
    const QString sceneLoaded = QStringLiteral(
        R"({"call":"GetHideGroupNames","args":[2,[]],"result":0,"out":["Arm","Arm_Semi","UpperArm_L","Torso"]})");
    QTest::newRow("a scene") << QStringList{QStringLiteral("--output"), out, QStringLiteral("--scene"), scene} << 0
                             << QStringLiteral("Rendering the scene %1 offscreen.").arg(scene)
                             << QStringList{QStringLiteral("small-scene.png"),
                                            QStringLiteral("small-scene.trace.jsonl")}
                             << sceneLoaded;
    QTest::newRow("a scenario") << QStringList{QStringLiteral("--output"), out, QStringLiteral("--script"), script} << 0
                                << QStringLiteral("Running the scenario %1 offscreen.").arg(script)
                                << QStringList{QStringLiteral("viewport.png"), QStringLiteral("viewport.trace.jsonl")}
                                << QStringLiteral(R"({"dump":"picked with the mouse")");
    QTest::newRow("the sample scene")
        << QStringList{QStringLiteral("--output"), out} << 0 << QStringLiteral("Rendering the sample scene offscreen.")
        << QStringList{QStringLiteral("sample-scene.png"), QStringLiteral("sample-scene.trace.jsonl")}
        << QStringLiteral(R"({"call":"GetHideGroupNames","args":[2,[]],"result":0,"out":["Arm",)");
    QTest::newRow("a scene with its own trace")
        << QStringList{QStringLiteral("--output"), out,
                       QStringLiteral("--scene"),  scene,
                       QStringLiteral("--trace"),  QStringLiteral("OUT/mine.jsonl")}
        << 0 << QStringLiteral("Rendering the scene")
        << QStringList{QStringLiteral("small-scene.png"), QStringLiteral("mine.jsonl")} << sceneLoaded;
    QTest::newRow("a screenshot alone") << QStringList{QStringLiteral("--screenshot"), QStringLiteral("OUT/shot.png")}
                                        << 0 << QString() << QStringList{QStringLiteral("shot.png")} << QString();
    QTest::newRow("a screenshot that cannot be written")
        << QStringList{QStringLiteral("--screenshot"), QStringLiteral("/nonexistent/shot.png")} << 1
        << QStringLiteral("cannot write the screenshot /nonexistent/shot.png") << QStringList() << QString();
    // The hint says what an offscreen window, which no person sees, needs to end.
    QTest::newRow("a person's run")
        << QStringList{QStringLiteral("--scene"), scene} << 2
        << QStringLiteral("no display: DISPLAY and WAYLAND_DISPLAY are unset. ") << QStringList() << QString();
    QTest::newRow("a person's run, the offscreen hint")
        << QStringList{QStringLiteral("--scene"), scene} << 2
        << QStringLiteral("QT_QPA_PLATFORM=offscreen opens the window where no person sees it, so that run too needs "
                          "--script, --screenshot or --output to end")
        << QStringList() << QString();
    QTest::newRow("a person's run recorded")
        << QStringList{QStringLiteral("--record"), QStringLiteral("OUT/session.json")} << 2
        << QStringLiteral("--record records what a person does in the window, and the window needs a display: "
                          "DISPLAY and WAYLAND_DISPLAY are unset")
        << QStringList() << QString();
}

// Without a display a scene is rendered and a scenario run, offscreen, their outputs named after them; only a
// run that needs a person is refused.
void TestApp::withoutDisplayDoesWhatTheArgumentsSay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QStringList, written);
    QFETCH(QString, traced);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT")), out);
    const Run run = RunApp(arguments, Display::None);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QVERIFY2((exitCode == 0 ? run.output : run.errors).contains(said), qPrintable(run.output + run.errors));
    written.sort();
    QStringList files = QDir(out).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, written);
    for (const QString& file : written) {
        if (file.endsWith(QLatin1String(".png"))) {
            QImage image;
            QVERIFY(image.load(QDir(out).filePath(file), "PNG"));
            QCOMPARE(image.size(), QSize(1600, 1000));
            if (arguments.contains(QStringLiteral("--output")))
                QVERIFY2(run.output.contains(QStringLiteral("Screenshot: ") + QDir(out).filePath(file)),
                         qPrintable(run.output));
        } else {
            const QList<QByteArray> lines = tq::ReadLines(QDir(out).filePath(file));
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QByteArray& line) { return line.startsWith(traced.toUtf8()); }),
                     qPrintable(traced));
            QVERIFY2(run.output.contains(QStringLiteral("Trace:      ") + QDir(out).filePath(file)),
                     qPrintable(run.output));
        }
    }
    if (exitCode == 2)
        QVERIFY2(run.errors.contains(kUsageLine), qPrintable(run.errors));
    // A recording was asked for, not a scenario: the reason does not send the person to --script.
    if (arguments.contains(QStringLiteral("--record")))
        QVERIFY2(!run.errors.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("--script")),
                 qPrintable(run.errors));
}

void TestApp::displayThatCannotBeUsed_data()
{
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, empty for none
    QTest::addColumn<QStringList>("arguments"); // "OUT" stands for a temporary folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("written"); // in the folder
    const QString unreachable = QStringLiteral("the X display \"%1\" (DISPLAY) cannot be reached").arg(kNoXDisplay);
    QTest::newRow("a scenario, X display unreachable")
        << QString() << QStringList{QStringLiteral("--script"), kScenarios + QStringLiteral("/viewport.json"),
                                    QStringLiteral("--trace"), QStringLiteral("OUT/trace.jsonl")}
        << 0 << unreachable + QStringLiteral(": running offscreen") << QStringLiteral("trace.jsonl");
    QTest::newRow("a screenshot, X display unreachable")
        << QString() << QStringList{QStringLiteral("--screenshot"), QStringLiteral("OUT/shot.png")} << 0
        << unreachable + QStringLiteral(": running offscreen") << QStringLiteral("shot.png");
    QTest::newRow("a person's run, X display unreachable")
        << QString() << QStringList{QStringLiteral("--scene"), kScenarios + QStringLiteral("/small-scene.json")} << 2
        << QStringLiteral("no display: ") + unreachable << QString();
    QTest::newRow("a person's run recorded, X display unreachable")
        << QString() << QStringList{QStringLiteral("--record"), QStringLiteral("OUT/session.json")} << 2
        << QStringLiteral("the window needs a display: ") + unreachable << QString();
    QTest::newRow("a person's run recorded offscreen")
        << QStringLiteral("offscreen") << QStringList{QStringLiteral("--record"), QStringLiteral("OUT/session.json")}
        << 2 << QStringLiteral("the window needs a display: QT_QPA_PLATFORM=offscreen shows it to no one") << QString();
}

// Qt aborts on an X display it cannot reach: the application looks first, runs what needs no person offscreen
// and refuses a person's run with the reason; no recording is made where no person can act.
void TestApp::displayThatCannotBeUsed()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, written);
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + kNoXDisplay.mid(1)))
        QSKIP("an X server answers on the display meant to be unreachable");
    QTemporaryDir dir;
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT")), dir.path());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), kNoXDisplay);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Run run = RunApp(arguments, Display::None, environment);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (exitCode == 2) {
        QVERIFY2(run.errors.contains(kUsageLine), qPrintable(run.errors));
        if (arguments.contains(QStringLiteral("--record")))
            QVERIFY2(!run.errors.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("--script")),
                     qPrintable(run.errors));
    }
    if (written.endsWith(QLatin1String(".jsonl")))
        QVERIFY(tq::ReadLines(dir.filePath(written)).last().startsWith(R"({"dump":"no current avatar")"));
}

// The title's second line names the groups shown on the object; the host goes on naming a shown group after it
// was deleted, but a group the object no longer holds hides nothing and is not named.
void TestApp::viewportNamesOnlyGroupsThatExist()
{
    const std::unique_ptr<Window> w =
        OpenWindow(QSize(1200, 800), GridScene(6, 4, QStringLiteral("Grid"), QJsonArray{"Belt", "Arm"}));
    QVERIFY(w);
    sim::Scene& scene = w->session.host.scene;
    scene.shownGroup[2] = ZD::ToWString(QStringLiteral("Belt"));
    QCOMPARE(w->view().ShownText(2), QStringLiteral("hiding \"Belt\" on #2"));
    auto& groups = scene.objects.at(2).hideGroups;
    groups.erase(groups.begin());
    QCOMPARE(w->view().ShownText(2), QStringLiteral("no group shown"));
}

void TestApp::answersAndQuits_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("answer"); // what stdout starts with or contains
    QTest::addColumn<int>("display");
    for (const int display : {int(Display::Given), int(Display::None)}) {
        const QString where = display == int(Display::Given) ? QStringLiteral("display") : QStringLiteral("no display");
        QTest::newRow(qPrintable(QStringLiteral("help, ") + where))
            << QStringLiteral("--help") << QStringLiteral("--output <DIR>") << display;
        QTest::newRow(qPrintable(QStringLiteral("help names the light look, ") + where))
            << QStringLiteral("--help") << QStringLiteral("--light") << display;
        QTest::newRow(qPrintable(QStringLiteral("version, ") + where))
            << QStringLiteral("--version") << QStringLiteral("zendral-standin 1.0") << display;
        QTest::newRow(qPrintable(QStringLiteral("sample scene, ") + where))
            << QStringLiteral("--print-sample-scene") << QStringLiteral("\"objects\"") << display;
    }
}

// --help, --version and --print-sample-scene answer on stdout and quit with 0, with or without a display.
void TestApp::answersAndQuits()
{
    QFETCH(QString, option);
    QFETCH(QString, answer);
    QFETCH(int, display);
    const Run run = RunApp({option}, Display(display));
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains(answer), qPrintable(run.output));
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
}

void TestApp::sceneBeyondTheLimitsEndsWithExit1_data()
{
    QTest::addColumn<QString>("how"); // --scene, the scenario's scene, or a loadFile step's
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<QString>("message");
    // Each limit, for a scene named by --scene, by the scenario and by a loadFile step.
    const auto add = [](const char* name, const QByteArray& mesh, const QString& message) {
        for (const char* how : {"--scene", "scenario", "loadFile"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(how))))
                << QString::fromLatin1(how) << mesh << message;
    };
    add("grid of 4097 columns", R"({"columns": 4097, "rows": 1})",
        QStringLiteral("objects[0].grid.columns: expected a whole number from 0 to 4096"));
    add("grid of 4097 rows", R"({"columns": 1, "rows": 4097})",
        QStringLiteral("objects[0].grid.rows: expected a whole number from 0 to 4096"));
    add("rectangle width beyond 100000",
        R"({"columns": 4, "rows": 1}, "regions": [{"name": "a", "rects": [[0, 0, 100001, 1]]}])",
        QStringLiteral("objects[0].regions[0].rects[0]: expected a whole number from 0 to 100000"));
    add("rectangle leaving the grid",
        R"({"columns": 4, "rows": 1}, "regions": [{"name": "a", "rects": [[3, 0, 2, 1]]}])",
        QStringLiteral("objects[0].regions[0].rects[0]: the rectangle leaves the 4 x 1 grid"));
}

// A scene beyond the reader's limits is an error naming the key, exit 1, however it is named: the trace holds the
// error alone, or, for a loadFile step, ends with it.
void TestApp::sceneBeyondTheLimitsEndsWithExit1()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, mesh);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString scene = WriteFile(dir, QStringLiteral("limits.json"),
                                    R"({"objects": [{"handle": 2, "kind": "mesh", "grid": )" + mesh + "}]}");
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    QStringList arguments{QStringLiteral("--trace"), trace};
    if (how == QLatin1String("--scene")) {
        arguments << QStringLiteral("--scene") << scene << QStringLiteral("--screenshot")
                  << dir.filePath(QStringLiteral("shot.png"));
    } else {
        const QByteArray steps = how == QLatin1String("loadFile")
                                     ? R"({"scene": "sample", "steps": [{"do": "loadFile", "scene": "limits.json"}]})"
                                     : R"({"scene": "limits.json", "steps": [{"do": "loadFile"}]})";
        arguments << QStringLiteral("--script") << WriteFile(dir, QStringLiteral("limits-session.json"), steps);
    }
    const Run run = RunApp(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    const QJsonObject last = Parse(lines.last());
    QVERIFY2(last.value(QStringLiteral("error")).toString().contains(message), lines.last().constData());
    if (how == QLatin1String("loadFile"))
        QCOMPARE(last.value(QStringLiteral("do")).toString(), QStringLiteral("loadFile"));
    else
        QCOMPARE(lines.size(), 1);
}

void TestApp::inputReachesItsWidgetOnABareDisplay_data()
{
    QTest::addColumn<QByteArray>("steps");
    const QByteArray enter = R"({"do": "loadFile"}, {"do": "click", "name": "qtAutoHideMeshPushButton"}, )";
    const QByteArray custom = enter + R"({"do": "click", "name": "qtCustomHideGroupRadioButton"}, )";
    const QByteArray upper = R"({"do": "type", "name": "qtFilterLineEdit", "text": "upper"}, )";
    const QByteArray down = R"({"do": "listKey", "name": "qtGeneralListWidget", "key": "Down"}, )";
    QTest::newRow("click") << enter + R"({"do": "click", "name": "qtCullBackfaceCheckBox"})";
    QTest::newRow("tab") << custom + R"({"do": "tab", "index": 1}, {"do": "listClick", "name": "qtSemiListWidget", "row": 0})";
    QTest::newRow("combo") << enter + R"({"do": "combo", "text": "Torso"})";
    QTest::newRow("listClick") << enter + R"({"do": "listClick", "name": "qtGeneralListWidget", "text": "UpperArm_L"})";
    QTest::newRow("listDoubleClick")
        << custom + R"({"do": "listDoubleClick", "name": "qtGeneralListWidget", "text": "Belt"}, {"do": "edit", "text": "Waist"})";
    // New by its key, its editor then filled in: on a bare display the key reached no widget.
    QTest::newRow("listKey Ins")
        << custom + R"({"do": "listKey", "name": "qtGeneralListWidget", "key": "Ins"}, {"do": "edit", "text": "Cap"})";
    // End makes the last row the current group, as a click on it does: Assign then stores the pick there.
    QTest::newRow("listKey End, then Assign")
        << enter + R"({"do": "viewClick", "object": 2, "cell": [0, 0]},
                      {"do": "listClick", "name": "qtGeneralListWidget", "row": 0},
                      {"do": "listKey", "name": "qtGeneralListWidget", "key": "End"},
                      {"do": "click", "name": "qtAsignGroupPushButton"})";
    // The filter leaves UpperArm_L alone, so Down goes to it; Escape in the filter shows all rows again.
    QTest::newRow("type") << enter + upper + down + R"({"do": "dump", "label": "filtered"})";
    QTest::newRow("key") << enter + upper + R"({"do": "key", "name": "qtFilterLineEdit", "key": "Esc"}, )" + down +
                                R"({"do": "dump", "label": "unfiltered"})";
    QTest::newRow("edit") << custom + R"({"do": "listClick", "name": "qtGeneralListWidget", "text": "Belt"},
                                         {"do": "click", "name": "qtRenamePushButton"}, {"do": "edit", "text": "Waist"})";
    QTest::newRow("editCancel") << custom + R"({"do": "click", "name": "qtNewPushButton"}, {"do": "editCancel"})";
    QTest::newRow("color, undo, redo")
        << enter + R"({"do": "color", "name": "qtAvatarColorButton", "color": "#ff2bd6"},
                      {"do": "color", "name": "qtAvatarColorButton", "color": "#2040ff"},
                      {"do": "undo", "name": "qtAvatarColorButton"}, {"do": "undo", "name": "qtAvatarColorButton"},
                      {"do": "redo", "name": "qtAvatarColorButton"})";
    QTest::newRow("tolerance typed") << enter + R"({"do": "tolerance", "type": "0.25"})";
    QTest::newRow("tolerance value") << enter + R"({"do": "tolerance", "value": 0.5})";
    QTest::newRow("viewClick, viewDrag")
        << enter + R"({"do": "viewClick", "object": 2, "cell": [0, 0]},
                      {"do": "viewDrag", "object": 2, "from": [2, 0], "to": [3, 3], "modifiers": ["shift"]},
                      {"do": "click", "name": "qtAsignGroupPushButton"})";
    QTest::newRow("treeSelect, chooseAvatar")
        << enter + R"({"do": "treeSelect", "handle": 1}, {"do": "chooseAvatar", "handle": null},
                      {"do": "click", "name": "qtAutoHideMeshPushButton"})";
}

// On a bare X display nothing activates the window but the application: each step that sends input makes its
// window the active one first, so the run gives the trace it gives offscreen, where every window is active.
void TestApp::inputReachesItsWidgetOnABareDisplay()
{
    QFETCH(QByteArray, steps);
    if (XvfbFound().isEmpty())
        QSKIP("no Xvfb here (test.sh installs it; these rows run in the default build only)");
    QTemporaryDir dir;
    QFile::copy(kScenarios + QStringLiteral("/small-scene.json"), dir.filePath(QStringLiteral("small-scene.json")));
    const QString scenario =
        WriteFile(dir, QStringLiteral("input.json"),
                  R"({"scene": "small-scene.json", "steps": [)" + steps + R"(, {"do": "dump", "label": "done", "scene": true}]})");
    QList<QByteArray> traces[2];
    for (const Display display : {Display::Given, Display::BareX}) {
        const QString trace = dir.filePath(display == Display::Given ? QStringLiteral("offscreen.jsonl")
                                                                     : QStringLiteral("bare.jsonl"));
        const Run run = RunApp({QStringLiteral("--script"), scenario, QStringLiteral("--trace"), trace}, display);
        QVERIFY(run.finished);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        traces[display == Display::BareX] = tq::ReadLines(trace);
    }
    const QList<QByteArray>& offscreen = traces[0];
    const QList<QByteArray>& bare = traces[1];
    QVERIFY(!offscreen.isEmpty() && offscreen.last().startsWith(R"({"dump":"done")"));
    const QString difference = TraceDifference(offscreen, bare, "offscreen", "bare X");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestApp::scaledScreenGetsAWindowThatFits_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("pixels"); // of the screenshot
    QTest::addColumn<QString>("said");
    const QStringList output{QStringLiteral("--output"), QStringLiteral("OUT")};
    // The bare display's screen is 1920x1200, 960x600 in logical pixels at scale 2.
    QTest::newRow("scale 2, default size") << int(Display::BareX) << QStringLiteral("2") << QStringList()
                                           << QSize(1920, 1200)
                                           << QStringLiteral("(1920x1200 pixels: the window's 960x600 at device "
                                                             "pixel ratio 2)");
    QTest::newRow("scale 1, default size")
        << int(Display::BareX) << QStringLiteral("1") << QStringList() << QSize(1600, 1000) << QString();
    QTest::newRow("scale 2, --size in logical pixels")
        << int(Display::BareX) << QStringLiteral("2") << QStringList{QStringLiteral("--size"), QStringLiteral("900x600")}
        << QSize(1800, 1200) << QStringLiteral("(1800x1200 pixels: the window's 900x600 at device pixel ratio 2)");
    QTest::newRow("scale 2 offscreen, --size, --output")
        << int(Display::Given) << QStringLiteral("2")
        << output + QStringList{QStringLiteral("--size"), QStringLiteral("900x600")} << QSize(1800, 1200)
        << QStringLiteral("(1800x1200 pixels: the window's 900x600 at device pixel ratio 2)");
    // Offscreen nobody sees the window: the default stays 1600x1000 in logical pixels.
    QTest::newRow("scale 2 offscreen, default size")
        << int(Display::Given) << QStringLiteral("2") << QStringList() << QSize(3200, 2000)
        << QStringLiteral("(3200x2000 pixels: the window's 1600x1000 at device pixel ratio 2)");
}

// On a scaled screen the default window fits the screen's available area, so the whole panel is on it; --size is
// in logical pixels, and the screenshot, in device pixels, says so.
void TestApp::scaledScreenGetsAWindowThatFits()
{
    QFETCH(int, display);
    QFETCH(QString, scale);
    QFETCH(QStringList, arguments);
    QFETCH(QSize, pixels);
    QFETCH(QString, said);
    if (Display(display) == Display::BareX && XvfbFound().isEmpty())
        QSKIP("no Xvfb here (test.sh installs it; these rows run in the default build only)");
    QTemporaryDir dir;
    const bool toFolder = arguments.contains(QStringLiteral("--output"));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT")), dir.path());
    const QString png = dir.filePath(toFolder ? QStringLiteral("sample-session.png") : QStringLiteral("shot.png"));
    if (!toFolder)
        arguments << QStringLiteral("--screenshot") << png;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    const Run run = RunApp(arguments + QStringList{QStringLiteral("--script"),
                                                   kScenarios + QStringLiteral("/sample-session.json")},
                           Display(display), environment);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.size(), pixels);
    if (said.isEmpty())
        QVERIFY2(!run.output.contains(QStringLiteral("device pixel ratio")), qPrintable(run.output));
    else
        QVERIFY2(run.output.contains(QStringLiteral("Screenshot: ") + png + QLatin1Char(' ') + said),
                 qPrintable(run.output));
}

void TestApp::smallestSizeIsOneFigure_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("scale");
    QTest::newRow("bare X display") << int(Display::BareX) << QStringLiteral("1");
    QTest::newRow("bare X display, scale 2") << int(Display::BareX) << QStringLiteral("2");
    QTest::newRow("no display") << int(Display::None) << QStringLiteral("1");
    QTest::newRow("offscreen, scale 2") << int(Display::Given) << QStringLiteral("2");
}

// The smallest size the window honours, in logical pixels, is the same whatever draws it.
void TestApp::smallestSizeIsOneFigure()
{
    QFETCH(int, display);
    QFETCH(QString, scale);
    if (Display(display) == Display::BareX && XvfbFound().isEmpty())
        QSKIP("no Xvfb here (test.sh installs it; these rows run in the default build only)");
    const QSize offscreen = SmallestWindowSize();
    QVERIFY(offscreen.isValid());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    QCOMPARE(SmallestWindowSize(Display(display), environment), offscreen);
}

// At the smallest size the mesh's cells get at least as much of the viewport as the legend, which shows the whole
// lines it has room for, says how many entries it leaves out and shows them all when hovered; the panel scrolls
// to its last tool.
void TestApp::smallestWindowGivesTheMeshItsRoom()
{
    const std::unique_ptr<Window> w = OpenWindow(QSize(320, 240));
    QVERIFY(w);
    standin::ModuleHost module;
    QTemporaryDir data;
    QString error;
    QVERIFY2(module.Load(QStringLiteral(TQ_MODULE_PATH), error) &&
                 module.Start(data.path(), &w->session.host, error),
             qPrintable(error));
    w->window->DockSection(module.Section());
    w->session.LoadFile(ZD::FT_Project);
    w->session.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    w->window->resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(w->window->size(), standin::SmallestWindowSize(*w->window));
    w->window->SyncNow();
    QCoreApplication::processEvents();

    standin::SceneView& view = w->view();
    const QRect legend = view.LegendArea();
    const QRect scene = view.SceneArea();
    QVERIFY2(legend.width() * legend.height() <= scene.width() * scene.height(),
             qPrintable(QStringLiteral("legend %1x%2, mesh %3x%4")
                            .arg(legend.width())
                            .arg(legend.height())
                            .arg(scene.width())
                            .arg(scene.height())));
    const QStringList shown = view.LegendShown();
    const QString all = ShowToolTip(&view, legend.center());
    QVERIFY2(!shown.isEmpty() && shown.last().startsWith(QStringLiteral("+ ")), qPrintable(shown.join(", ")));
    const int total = all.count(QLatin1Char('\n')) + 1;
    QCOMPARE(shown.last(), QStringLiteral("+ %1 more (hover)").arg(total - (shown.size() - 1)));
    QVERIFY2(all.contains(QStringLiteral("conform value 0")), qPrintable(all));
    // No text is cut at the legend's lower edge: its last rows above the frame hold only its background.
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.width() / static_cast<double>(view.width());
    for (int y = legend.bottom() - 5; y < legend.bottom() - 1; ++y) {
        for (int x = legend.left() + 8; x < legend.right() - 8; ++x) {
            const QColor pixel(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
            QVERIFY2(pixel.lightness() < 120, qPrintable(QStringLiteral("a text pixel at %1,%2").arg(x).arg(y)));
        }
    }

    // The panel scrolls to its tools at the bottom of the edit mode.
    auto* scroll = w->window->findChild<QDockWidget*>(QStringLiteral("standinPanelDock"))->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    auto* last = module.Section()->findChild<QWidget*>(QStringLiteral("qtCullBackfaceCheckBox"));
    QVERIFY(last && last->isVisible());
    scroll->ensureWidgetVisible(last);
    QCoreApplication::processEvents();
    const QRect placed(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    QVERIFY2(scroll->viewport()->rect().contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    module.Shutdown();
}

// The pane shows the newest line as calls come and as its dock changes size, until the person scrolls back, and
// again once back at the end.
void TestApp::callLogFollowsItsNewestLine()
{
    const std::unique_ptr<Window> w = OpenWindow(QSize(1400, 900));
    QVERIFY(w);
    for (int i = 0; i < 200; ++i)
        w->session.host.RefreshDisplay(i);
    w->window->SyncNow();
    QCoreApplication::processEvents();
    QScrollBar* bar = w->window->Log()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // A lower pane shows fewer lines: still the newest (as when the window is first laid out).
    w->window->resizeDocks({w->window->findChild<QDockWidget*>(QStringLiteral("standinLogDock"))}, {90},
                           Qt::Vertical);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), bar->maximum());

    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
    w->session.host.RefreshDisplay(1001);
    w->window->SyncNow();
    QCOMPARE(bar->value(), 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCoreApplication::processEvents();
    w->session.host.RefreshDisplay(1002);
    w->window->SyncNow();
    QCOMPARE(bar->value(), bar->maximum());
}

// ---- long runs and the terminal's signals ----
namespace {

// The application as a child process a test sends signals to. SIGINT, SIGTERM and SIGHUP start with their
// default action, whatever this process was given (a shell's background job starts with SIGINT ignored), or
// with SIGHUP ignored, as under nohup.
class SignalledApp : public QProcess {
public:
    enum class HangUp { Default, Ignored };

    // Offscreen, or on the X display given.
    explicit SignalledApp(HangUp hangUp = HangUp::Default, const QString& display = QString()) : m_hangUp(hangUp)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display.isEmpty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            environment.insert(QStringLiteral("DISPLAY"), display);
            // Mesa's GLX leaves an allocation the leak checker cannot trace.
            environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        }
        setProcessEnvironment(environment);
    }

    // As the kernel reports the process's signal dispositions.
    bool Catches(int signal) const { return Disposition("SigCgt:", signal); }
    bool Ignores(int signal) const { return Disposition("SigIgn:", signal); }

    bool Send(int signal) const { return ::kill(static_cast<pid_t>(processId()), signal) == 0; }

    // Waits until the process has used no processor time for half a second (it waits in its event loop);
    // false when it does not within the time given. Not a QTRY condition: QTRY evaluates it four times.
    bool WaitUntilIdle(int milliseconds) const
    {
        QElapsedTimer clock;
        clock.start();
        qint64 last = -1;
        for (int quiet = 0; quiet < 5;) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(processId()));
            if (clock.hasExpired(milliseconds) || !stat.open(QIODevice::ReadOnly))
                return false;
            // utime and stime, the 14th and 15th fields, counted after the command's closing parenthesis.
            const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
            const qint64 used = fields.value(11).toLongLong() + fields.value(12).toLongLong();
            quiet = used == last ? quiet + 1 : 0;
            last = used;
            QThread::msleep(100);
        }
        return true;
    }

    // The lines of the file the process has open in the folder (a temporary file may have no name there).
    QList<QByteArray> OpenFileLines(const QString& folder) const
    {
        const QString descriptors = QStringLiteral("/proc/%1/fd").arg(processId());
        for (const QFileInfo& descriptor : QDir(descriptors).entryInfoList(QDir::Files | QDir::System)) {
            if (descriptor.symLinkTarget().startsWith(folder + QLatin1Char('/')))
                return tq::ReadLines(descriptor.filePath());
        }
        return {};
    }

protected:
    void setupChildProcess() override
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            std::signal(signal, SIG_DFL);
            sigaddset(&set, signal);
        }
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        if (m_hangUp == HangUp::Ignored)
            std::signal(SIGHUP, SIG_IGN);
    }

private:
    bool Disposition(const QByteArray& field, int signal) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return (line.mid(field.size()).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
        }
        return false;
    }

    HangUp m_hangUp;
};

void AddSignalColumns()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// A long run keeps only a tail of the host calls and of the trace in memory; the trace's file gets every line
// and appears under its name only when it is whole.
void TestApp::longRunKeepsTheJournalAndTraceBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.jsonl"));
    standin::Session session;
    session.trace.Stream(path);
    const int calls = 10 * static_cast<int>(standin::Session::kKeptCalls);
    for (int i = 0; i < calls; ++i)
        session.host.RefreshDisplay(i);

    QVERIFY(session.host.journal().size() >= standin::Session::kKeptCalls);
    QVERIFY(session.host.journal().size() < 2 * standin::Session::kKeptCalls);
    QCOMPARE(session.host.journal().lines().last(), QStringLiteral("RefreshDisplay(%1)").arg(calls - 1));
    QCOMPARE(session.trace.RecentLines().size(), standin::Trace::kKeptLines);
    QCOMPARE(session.trace.LineCount(), qint64(calls));
    QVERIFY(!QFile::exists(path));

    QString error;
    QVERIFY2(session.trace.Finish(error), qPrintable(error));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("trace.jsonl")});
    const QList<QByteArray> lines = tq::ReadLines(path);
    QCOMPARE(lines.size(), calls);
    for (const int i : {0, calls / 2, calls - 1})
        QCOMPARE(Parse(lines[i]).value(QStringLiteral("args")).toArray(), QJsonArray{i});
}

void TestApp::signalEndsTheWindowWithItsFiles_data()
{
    AddSignalColumns();
    QTest::addColumn<bool>("atStart");
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << QStringLiteral("SIGINT") << false;
    QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM") << false;
    QTest::newRow("SIGHUP (the terminal closed)") << int(SIGHUP) << QStringLiteral("SIGHUP") << false;
    QTest::newRow("SIGTERM while the module starts") << int(SIGTERM) << QStringLiteral("SIGTERM") << true;
}

// Ended from its terminal, the window writes the recording and the trace as closing it does, then the
// application ends by the signal (a shell says 128 + N). A signal while the module starts closes the window
// once the file is loaded.
void TestApp::signalEndsTheWindowWithItsFiles()
{
    QFETCH(int, signal);
    QFETCH(bool, atStart);
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("session.json"));
    const QString trace = dir.filePath(QStringLiteral("session.trace.jsonl"));
    const QString display = BareDisplay();
    if (display.isEmpty())
        QSKIP("no X server of its own (Xvfb; test.sh installs it; these rows run in the default build only)");
    SignalledApp app(SignalledApp::HangUp::Default, display);
    app.start(kApp, {QStringLiteral("--record"), recording, QStringLiteral("--trace"), trace});
    QVERIFY(app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(app.Catches(signal), 60000);
    if (!atStart)
        QVERIFY(app.WaitUntilIdle(60000));
    QVERIFY(app.Send(signal));
    QVERIFY(app.waitForFinished(60000));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), signal);

    // The trace: the window as a person finds it at start, the file loaded.
    const QString started = dir.filePath(QStringLiteral("start.trace.jsonl"));
    const Run start = RunApp({QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("start.png")),
                              QStringLiteral("--trace"), started});
    QCOMPARE(start.exitCode, 0);
    const QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines, tq::ReadLines(started));

    // The recording: the scene and the file loaded at start, and it replays.
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject recorded = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(recorded.value(QStringLiteral("scene")).toString(), QStringLiteral("sample"));
    QCOMPARE(recorded.value(QStringLiteral("steps")).toArray(), (QJsonArray{QJsonObject{{"do", "loadFile"}}}));
    const Run replay = RunApp({QStringLiteral("--script"), recording});
    QVERIFY2(replay.exitCode == 0, qPrintable(replay.errors));
    // No temporary file is left behind.
    QCOMPARE(FilesIn(dir.path()), (QStringList{QStringLiteral("session.json"), QStringLiteral("session.trace.jsonl"),
                                               QStringLiteral("start.png"), QStringLiteral("start.trace.jsonl")}));
}

void TestApp::signalStopsAScenarioBeforeItsNextStep_data()
{
    AddSignalColumns();
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << QStringLiteral("SIGINT");
    QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM");
    QTest::newRow("SIGHUP (the terminal closed)") << int(SIGHUP) << QStringLiteral("SIGHUP");
}

// A scenario ended from the terminal stops before its next step (a wait ends at once): the trace is written with
// the error as its last line, the screenshot is saved, and the application ends by the signal.
void TestApp::signalStopsAScenarioBeforeItsNextStep()
{
    QFETCH(int, signal);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QByteArray first = R"({"do": "loadFile"}, {"do": "click", "name": "qtAutoHideMeshPushButton"})";
    const QString before = WriteFile(dir, QStringLiteral("before.json"), R"({"scene": "sample", "steps": [)" + first + "]}");
    const QString script =
        WriteFile(dir, QStringLiteral("long.json"),
                  R"({"scene": "sample", "steps": [)" + first +
                      R"(, {"do": "wait", "ms": 60000}, {"do": "click", "name": "qtAutoHideMeshPushButton"}]})");
    const QString made = dir.filePath(QStringLiteral("before.trace.jsonl"));
    QCOMPARE(RunApp({QStringLiteral("--script"), before, QStringLiteral("--trace"), made}).exitCode, 0);
    const QList<QByteArray> beforeWait = tq::ReadLines(made);
    QVERIFY(!beforeWait.isEmpty());

    QTemporaryDir out;
    const QString trace = out.filePath(QStringLiteral("trace.jsonl"));
    SignalledApp app;
    app.start(kApp, {QStringLiteral("--script"), script, QStringLiteral("--trace"), trace,
                     QStringLiteral("--screenshot"), out.filePath(QStringLiteral("shot.png"))});
    QVERIFY(app.waitForStarted());
    // In the wait: what the steps before it made is in the trace's temporary file, nothing under its name.
    QTRY_COMPARE_WITH_TIMEOUT(app.OpenFileLines(out.path()), beforeWait, 60000);
    QVERIFY(!QFile::exists(trace));
    QVERIFY(app.Catches(signal));
    QVERIFY(app.Send(signal));
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), signal);

    const QString message = QStringLiteral("ended by %1 before step 4 (click)").arg(name);
    QVERIFY2(QString::fromUtf8(app.readAllStandardError()).contains(message), qPrintable(message));
    QList<QByteArray> lines = tq::ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    const QJsonObject last = Parse(lines.takeLast());
    QCOMPARE(last.value(QStringLiteral("error")).toString(), message);
    QCOMPARE(last.value(QStringLiteral("step")).toInt(), 4);
    QCOMPARE(lines, beforeWait);
    QCOMPARE(FilesIn(out.path()), (QStringList{QStringLiteral("shot.png"), QStringLiteral("trace.jsonl")}));
}

// A signal ignored when the application starts (nohup) stays ignored; the others still end it with its files.
void TestApp::signalIgnoredAtStartStaysIgnored()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    SignalledApp app(SignalledApp::HangUp::Ignored);
    app.start(kApp, {QStringLiteral("--trace"), trace});
    QVERIFY(app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(app.Catches(SIGTERM), 60000);
    QVERIFY(app.Ignores(SIGHUP));
    QVERIFY(!app.Catches(SIGHUP));
    QVERIFY(app.Send(SIGHUP));
    QVERIFY(app.Send(SIGTERM));
    QVERIFY(app.waitForFinished(60000));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), int(SIGTERM));
    QVERIFY(!tq::ReadLines(trace).isEmpty());
}
// ---- end of long runs and the terminal's signals ----

QTEST_MAIN(TestApp)
#include "tst_app.moc"
