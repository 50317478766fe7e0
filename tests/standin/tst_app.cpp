// The stand-in host application as its users meet it: it replays scenarios into the expected traces, stops
// on a bad scenario with a message that names the step, refuses a file that is not the module, and saves a
// screenshot that shows the drawn scene.

#include "tests/support/WarningGuard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString kApp = QStringLiteral(TQ_STANDIN_APP);
const QString kScenarios = QStringLiteral(TQ_TESTS_DIR "/scenarios");

struct Run {
    int exitCode = -1;
    QString errors;
    QString output;
    bool finished = false;
};

// With a display (the offscreen platform chosen, as a display would be) or with none at all.
enum class Display { Given, None };

Run RunApp(const QStringList& arguments, Display display = Display::Given)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (display == Display::Given)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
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

// The smallest window size the application says it honours, from its refusal of a tiny one.
QSize SmallestWindowSize()
{
    const Run run = RunApp({QStringLiteral("--size"), QStringLiteral("1x1"), QStringLiteral("--screenshot"),
                            QStringLiteral("/nonexistent/never.png")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("the smallest it honours is ([0-9]+)x([0-9]+)")).match(run.errors);
    if (run.exitCode != 2 || !match.hasMatch())
        return QSize();
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

QList<QByteArray> ReadLines(const QString& path)
{
    QFile file(path);
    QList<QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QJsonObject Parse(const QByteArray& line, bool* ok = nullptr)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (ok)
        *ok = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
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

    void replaysIntoTheExpectedTrace_data();
    void replaysIntoTheExpectedTrace();
    void badScenarioStopsAtTheStep_data();
    void badScenarioStopsAtTheStep();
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

private:
    // A copy of the module alone, without its resource file beside it.
    QTemporaryDir m_bareModule;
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

    const QList<QByteArray> actual = ReadLines(trace);
    const QList<QByteArray> expected =
        ReadLines(kScenarios + QLatin1Char('/') + scenario + QStringLiteral(".expected.jsonl"));
    QVERIFY(!expected.isEmpty());
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        bool ok = false;
        const QJsonObject got = Parse(actual[i], &ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("line %1 is not a JSON object: %2").arg(i + 1).arg(QString(actual[i]))));
        QVERIFY2(got == Parse(expected[i]),
                 qPrintable(QStringLiteral("line %1 differs\n  expected: %2\n  actual:   %3")
                                .arg(i + 1)
                                .arg(QString::fromUtf8(expected[i]), QString::fromUtf8(actual[i]))));
    }
    QCOMPARE(actual.size(), expected.size());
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

    const QList<QByteArray> lines = ReadLines(trace);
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
    const QList<QByteArray> lines = ReadLines(trace);
    QCOMPARE(lines.size(), 1);
    QVERIFY(Parse(lines.first()).value(QStringLiteral("error")).toString().contains(QStringLiteral("not valid JSON")));
}

// --expect names the first differing line and the step that made it.
void TestApp::differingTraceIsReportedWithItsStep()
{
    QTemporaryDir dir;
    QList<QByteArray> expected = ReadLines(kScenarios + QStringLiteral("/whole-session.expected.jsonl"));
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
    const QList<QByteArray> lines = ReadLines(trace);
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
    const QList<QByteArray> lines = ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    const QJsonObject last = Parse(lines.last());
    QCOMPARE(last.value(QStringLiteral("call")).toString(), QStringLiteral("SetHideGroup"));
    QCOMPARE(last.value(QStringLiteral("args")).toArray(), (QJsonArray{renamed, false, true}));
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
    QTest::newRow("a person's run") << QStringList{QStringLiteral("--scene"), scene} << 2
                                    << QStringLiteral("no display") << QStringList() << QString();
    QTest::newRow("a person's run recorded")
        << QStringList{QStringLiteral("--record"), QStringLiteral("OUT/session.json")} << 2
        << QStringLiteral("no display") << QStringList() << QString();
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
            const QList<QByteArray> lines = ReadLines(QDir(out).filePath(file));
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QByteArray& line) { return line.startsWith(traced.toUtf8()); }),
                     qPrintable(traced));
            QVERIFY2(run.output.contains(QStringLiteral("Trace:      ") + QDir(out).filePath(file)),
                     qPrintable(run.output));
        }
    }
    if (exitCode == 2)
        QVERIFY2(run.errors.contains(kUsageLine), qPrintable(run.errors));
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
    const QList<QByteArray> lines = ReadLines(trace);
    QVERIFY(!lines.isEmpty());
    const QJsonObject last = Parse(lines.last());
    QVERIFY2(last.value(QStringLiteral("error")).toString().contains(message), lines.last().constData());
    if (how == QLatin1String("loadFile"))
        QCOMPARE(last.value(QStringLiteral("do")).toString(), QStringLiteral("loadFile"));
    else
        QCOMPARE(lines.size(), 1);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
