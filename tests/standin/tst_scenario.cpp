// The scenario library as the stand-in application and the random sessions meet it: a value written in a
// scenario step is read and checked as the same value in a scene file is, and the runner's kinds of step are
// the ones its table holds, the application's own included.

#include "standin/scenario/Scenario.h"
#include "standin/scenario/ScenarioRunner.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"
#include "tests/support/WarningGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The host's answers as a scene file sets them at start and as a setAnswer step sets them later.
struct Answer {
    bool ok = false;
    QString error;
    sim::Scene scene;
};

// An avatar and its mesh.
QJsonObject BaseScene()
{
    return QJsonObject{{"objects", QJsonArray{QJsonObject{{"handle", 1}, {"kind", "avatar"}, {"meshes", QJsonArray{2}}},
                                              QJsonObject{{"handle", 2}, {"kind", "mesh"}}}}};
}

Answer FromSceneFile(const QJsonObject& answers)
{
    QJsonObject json = BaseScene();
    for (auto it = answers.begin(); it != answers.end(); ++it)
        json.insert(it.key(), it.value());
    standin::SceneDocument document;
    Answer answer;
    answer.ok = standin::ParseScene(json, document, answer.error);
    answer.scene = document.scene;
    return answer;
}

Answer FromStep(const QJsonObject& answers)
{
    standin::Session session;
    standin::SceneDocument document;
    QString error;
    if (!standin::ParseScene(BaseScene(), document, error))
        qFatal("the base scene does not read: %s", qPrintable(error));
    session.ReplaceScene(document);
    standin::ScenarioRunner runner(
        session, [] { return nullptr; }, QString());
    QJsonObject step = answers;
    step.insert("do", "setAnswer");
    Answer answer;
    answer.ok = runner.RunStep(step, answer.error);
    answer.scene = session.host.scene;
    return answer;
}

} // namespace

class TestScenario : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void stepAnswersReadAsTheSceneFile_data();
    void stepAnswersReadAsTheSceneFile();
    void stepKindsAreTheRunnersTable();
    void scenarioFileRoundTrip();
};

void TestScenario::stepAnswersReadAsTheSceneFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("error"); // empty: read

    const auto picks = [](const QJsonObject& pick) { return QJsonValue(pick); };
    QTest::newRow("pick") << "pick" << picks({{"2", QJsonArray{0, 1, 3}}, {"1", QJsonArray{2}}}) << QString();
    QTest::newRow("pick, an empty one") << "pick" << picks({}) << QString();
    QTest::newRow("pick, the largest element index") << "pick" << picks({{"2", QJsonArray{4294967295.0}}}) << QString();
    QTest::newRow("pick, a negative index")
        << "pick" << picks({{"2", QJsonArray{0, -1}}})
        << QStringLiteral("pick.2[1]: expected a whole number from 0 to 4294967295");
    QTest::newRow("pick, a fraction") << "pick" << picks({{"2", QJsonArray{1.5}}})
                                      << QStringLiteral("pick.2[0]: expected a whole number from 0 to 4294967295");
    QTest::newRow("pick, beyond an element index")
        << "pick" << picks({{"2", QJsonArray{4294967296.0}}})
        << QStringLiteral("pick.2[0]: expected a whole number from 0 to 4294967295");
    QTest::newRow("pick, a name for an index")
        << "pick" << picks({{"2", QJsonArray{"three"}}}) << QStringLiteral("pick.2[0]: expected a whole number");
    QTest::newRow("pick, indices not in an array")
        << "pick" << picks({{"2", 3}}) << QStringLiteral("pick.2: expected an array of element indices");
    QTest::newRow("pick, a key that is not a handle")
        << "pick" << picks({{"mesh", QJsonArray{1}}}) << QStringLiteral("pick: \"mesh\" is not an object handle");
    QTest::newRow("pick, not an object") << "pick" << QJsonValue(QJsonArray{1, 2})
                                         << QStringLiteral("pick: expected {\"<handle>\": [indices], ...}");
    QTest::newRow("objectList") << "objectList" << QJsonValue(QJsonArray{1, QJsonValue(), 2}) << QString();
    QTest::newRow("objectList, a negative handle")
        << "objectList" << QJsonValue(QJsonArray{1, -2})
        << QStringLiteral("objectList[1]: expected an object handle (a whole number, or null for none)");
    QTest::newRow("objectList, not an array")
        << "objectList" << QJsonValue(1) << QStringLiteral("objectList: expected an array of object handles");
    QTest::newRow("selected") << "selected" << QJsonValue(2) << QString();
    QTest::newRow("selected, a fraction")
        << "selected" << QJsonValue(1.5)
        << QStringLiteral("selected: expected an object handle (a whole number, or null for none)");
    QTest::newRow("currentAvatar, text")
        << "currentAvatar" << QJsonValue("1")
        << QStringLiteral("currentAvatar: expected an object handle (a whole number, or null for none)");
    QTest::newRow("dialogMode") << "dialogMode" << QJsonValue(52) << QString();
    QTest::newRow("dialogMode, a fraction")
        << "dialogMode" << QJsonValue(52.5) << QStringLiteral("dialogMode: expected an integer");
    QTest::newRow("playing") << "playing" << QJsonValue(true) << QString();
    QTest::newRow("playing, a number") << "playing" << QJsonValue(1)
                                       << QStringLiteral("playing: expected true or false");
}

// A value means the same, and is refused with the same words, in a scene file and in a setAnswer step.
void TestScenario::stepAnswersReadAsTheSceneFile()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, error);

    const Answer file = FromSceneFile({{key, value}});
    const Answer step = FromStep({{key, value}});
    QCOMPARE(file.ok, error.isEmpty());
    QCOMPARE(step.ok, error.isEmpty());
    if (!error.isEmpty()) {
        QVERIFY2(file.error.startsWith(error), qPrintable(file.error));
        QVERIFY2(step.error.startsWith(error), qPrintable(step.error));
        return;
    }
    QCOMPARE(step.scene.pick, file.scene.pick);
    QCOMPARE(step.scene.objectList, file.scene.objectList);
    QCOMPARE(step.scene.selected, file.scene.selected);
    QCOMPARE(step.scene.currentAvatar, file.scene.currentAvatar);
    QCOMPARE(step.scene.dialogMode, file.scene.dialogMode);
    QCOMPARE(step.scene.playing, file.scene.playing);
}

// An unknown kind is answered with the kinds the runner really has, the ones added to it included, and each
// of them is taken.
void TestScenario::stepKindsAreTheRunnersTable()
{
    standin::Session session;
    standin::ScenarioRunner runner(
        session, [] { return nullptr; }, QString());
    int extraRuns = 0;
    runner.AddStep("extra", {"value"}, [&](const QJsonObject& step, QString&) {
        extraRuns += step.value("value").toInt();
        return true;
    });
    const QStringList kinds = runner.StepKinds();
    for (const char* kind : {"click",    "tab",  "combo", "listClick", "listKey", "edit",      "editCancel",
                             "color",    "undo", "redo",  "tolerance", "select",  "setAvatar", "dialogMode",
                             "loadFile", "play", "stop",  "setAnswer", "dump",    "wait",      "extra"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    QCOMPARE(kinds.count("extra"), 1);

    QString error;
    QVERIFY(!runner.RunStep(QJsonObject{{"do", "jump"}}, error));
    QCOMPARE(error, QStringLiteral("unknown step kind; known kinds: ") + kinds.join(", "));

    error.clear();
    QVERIFY2(runner.RunStep(QJsonObject{{"do", "extra"}, {"value", 3}, {"note", "added"}}, error), qPrintable(error));
    QCOMPARE(extraRuns, 3);
    QVERIFY(!runner.RunStep(QJsonObject{{"do", "extra"}, {"count", 3}}, error));
    QCOMPARE(error, QStringLiteral("unknown key \"count\" (this kind takes: value)"));
    QCOMPARE(extraRuns, 3);
}

// What the random sessions write is read back as written, scene included.
void TestScenario::scenarioFileRoundTrip()
{
    const QJsonObject scene{{"objects", QJsonArray{QJsonObject{{"handle", 7}, {"kind", "prop"}, {"name", "Lamp"}}}},
                            {"selected", 7}};
    const QJsonArray steps{QJsonObject{{"do", "loadFile"}}, QJsonObject{{"do", "select"}, {"handle", QJsonValue()}}};
    QTemporaryDir dir;
    QFile file(dir.filePath("written.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(standin::ScenarioText(scene, steps, "round trip"));
    file.close();

    standin::Scenario scenario;
    QString error;
    QVERIFY2(standin::ReadScenario(file.fileName(), scenario, error), qPrintable(error));
    QCOMPARE(scenario.sceneValue, QJsonValue(scene));
    QCOMPARE(scenario.steps, steps);
    QCOMPARE(scenario.scene.scene.selected, ZD::ObjectHandle(7));
    QCOMPARE(standin::ObjectLabel(scenario.scene.scene, 7), QStringLiteral("Lamp #7"));
    QCOMPARE(scenario.scene.source, QStringLiteral("inline scene"));
}

QTEST_MAIN(TestScenario)
#include "tst_scenario.moc"
