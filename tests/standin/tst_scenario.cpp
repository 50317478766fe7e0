// The scenario library as the stand-in application and the random sessions meet it: a value written in a
// scenario step is read and checked as the same value in a scene file is, and the runner's kinds of step are
// the ones its table holds, the application's own included. A hand-written file is refused, naming the key,
// when it names what is not there or a number out of range, whatever order it lists its elements in gives
// the same sets, and only a regular file of bounded size is read. A setAnswer step makes the host list an
// avatar's meshes as written, and the panel's dump shows what a person sees on a panel-like form.

#include "standin/scenario/PanelState.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/ScenarioRunner.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The host's answers as a scene file sets them at start and as a setAnswer step sets them later.
struct Answer {
    // The verdict of ParseScene or RunStep. On a refusal, error holds the message, and tests for
    // refused values compare that instead of the scene.
    bool ok = false;
    QString error;
    sim::Scene scene;
    // Filled by FromStep alone; an Answer from a scene file leaves it empty.
    std::map<ZD::ObjectHandle, ZD::ObjectHandleList> meshesListed; // by GetAvatarMeshes for #1 and #2
};

// An avatar and its mesh.
QJsonObject BaseScene()
{
    // The mesh has no grid, so the scene sets no element count. An index as large as 4294967295
    // can be read here, while GridScene refuses 12.
    return QJsonObject{{"objects", QJsonArray{QJsonObject{{"handle", 1}, {"kind", "avatar"}, {"meshes", QJsonArray{2}}},
                                              QJsonObject{{"handle", 2}, {"kind", "mesh"}}}}};
}

// Lays the answers over the base scene as keys of the scene itself and parses the result. A key
// the base scene already has would be replaced.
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

// The same answers by the other way: the base scene is put into a session, and a setAnswer step
// then changes it. What the host holds afterwards is copied out, whether the step was done or
// refused.
Answer FromStep(const QJsonObject& answers)
{
    standin::Session session;
    standin::SceneDocument document;
    QString error;
    // A base scene that does not parse means the test itself is broken, so the run stops. QVERIFY
    // cannot be used here, because it returns without a value.
    if (!standin::ParseScene(BaseScene(), document, error))
        qFatal("the base scene does not read: %s", qPrintable(error));
    session.ReplaceScene(document);
    // The callback gives null in place of a widget. The steps tried here concern the host's
    // answers and are done without a panel.
    standin::ScenarioRunner runner(
        session, [] { return nullptr; }, QString());
    QJsonObject step = answers;
    step.insert("do", "setAnswer");
    Answer answer;
    answer.ok = runner.RunStep(step, answer.error);
    answer.scene = session.host.scene;
    // The host is asked through GetAvatarMeshes instead of reading its scene, so the test sees the
    // list a caller would get. Both objects are asked after a refusal too, which lets a test show
    // that nothing moved.
    for (const ZD::ObjectHandle handle : {1, 2})
        session.host.GetAvatarMeshes(handle, answer.meshesListed[handle]);
    return answer;
}

// An avatar whose first mesh is a 4 x 3 grid: "Top" is its first row, "Rest" the two below.
QJsonObject GridScene()
{
    // 4 columns by 3 rows make 12 elements, so valid indices run from 0 to 11. The refusal
    // messages in the tables below rest on these numbers.
    const QJsonObject grid{{"columns", 4}, {"rows", 3}};
    // A rectangle is column, row, width, height: Top covers 4 cells and Rest the other 8. The
    // inner array is wrapped in a QJsonValue because a list holding one QJsonArray may be taken as
    // a copy of it, which would lose a level of nesting.
    const QJsonArray regions{QJsonObject{{"name", "Top"}, {"rects", QJsonArray{QJsonValue(QJsonArray{0, 0, 4, 1})}}},
                             QJsonObject{{"name", "Rest"}, {"rects", QJsonArray{QJsonValue(QJsonArray{0, 1, 4, 2})}}}};
    return QJsonObject{
        {"objects", QJsonArray{QJsonObject{{"handle", 1}, {"kind", "avatar"}, {"meshes", QJsonArray{2}}},
                               QJsonObject{{"handle", 2}, {"kind", "mesh"}, {"grid", grid}, {"regions", regions}}}}};
}

// The scene with the key of an object of it (at "objects[i].key") or of the scene itself set to value.
QJsonObject With(QJsonObject scene, const QString& path, const QJsonValue& value)
{
    // The scene is passed by value, so the caller's stays as it was. A path that does not start
    // with "objects[" is used whole as a key, which is how a very long unknown key gets in.
    if (!path.startsWith(QLatin1String("objects["))) {
        scene.insert(path, value);
        return scene;
    }
    // For "objects[1].groups" the number starts after the 8 characters of "objects[" and ends at
    // the bracket, giving 1. The key starts two characters after the position of "].", giving
    // "groups".
    const int index = path.mid(8, path.indexOf(QLatin1Char(']')) - 8).toInt();
    const QString key = path.mid(path.indexOf(QLatin1String("].")) + 2);
    // Qt's JSON classes are values, so array and object are copied out, changed, and put back
    // level by level. Without either insertion the change would be lost.
    QJsonArray objects = scene.value("objects").toArray();
    QJsonObject object = objects[index].toObject();
    object.insert(key, value);
    objects[index] = object;
    scene.insert("objects", objects);
    return scene;
}

// The elements of the scene's first group on the object, as indices.
std::vector<ZD::ElementIndex> FirstGroupElements(const QJsonObject& json, ZD::ObjectHandle handle, QString& error)
{
    // An empty result can mean a refused scene, a missing group or a group with no elements.
    // Callers tell these apart by error, which has to be empty when passed in.
    standin::SceneDocument document;
    if (!standin::ParseScene(json, document, error))
        return {};
    const sim::SceneObject* object = document.scene.Find(handle);
    if (!object || object->hideGroups.empty()) {
        error = QStringLiteral("no group on #%1").arg(handle);
        return {};
    }
    const ZD::ElementIndexSet& set = object->hideGroups.front().elements;
    // Copied in the set's own order, so the test can check that the set keeps its elements
    // ascending and without repeats.
    return std::vector<ZD::ElementIndex>(set.begin(), set.end());
}

// Gives back the full path of the written file. A failed write stops the run, since a caller would
// otherwise test a file that is not there.
QString WriteText(QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    if (!tq::WriteFile(path, text))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A form shaped as the panel is, in a window beside a widget of the host: a list with three rows, an empty
// list, a checkable and a plain push button, the filter with its count, tabs, an unnamed line edit in a named
// box, and the hint, a tool-tip window of the section's own. Another window stands for a host dialog.
struct PanelForm {
    // Members are set up in the order they are declared, so window has to stay ahead of section,
    // and section ahead of the widgets made inside it. The parents own what is made with new; a
    // change may still delete a child, which then leaves its parent by itself.
    QWidget window;
    // A second top-level window with no parent, used to take activation away from the form.
    QWidget dialog;
    QWidget* section = new QWidget(&window);
    // A child of the window but not of the section, so focus here has to be reported as outside
    // the panel.
    QLineEdit* host = new QLineEdit(&window);
    QListWidget* general = new QListWidget(section);
    QListWidget* semi = new QListWidget(section);
    QPushButton* autoHide = new QPushButton(QStringLiteral("Auto Hide Mesh"), section);
    QPushButton* create = new QPushButton(QStringLiteral("New"), section);
    QLineEdit* filter = new QLineEdit(section);
    QLabel* count = new QLabel(QStringLiteral("3 of 3"), section);
    QTabWidget* tabs = new QTabWidget(section);
    QWidget* box = new QWidget(section);
    // Has no object name on purpose: the dump has to fall back on the named box around it.
    QLineEdit* unnamed = new QLineEdit(box);
    // Its parent is the section, but the tool-tip flag makes it a window of its own. It does not
    // appear with the section and needs show().
    QLabel* hint = new QLabel(section, Qt::ToolTip);

    PanelForm()
    {
        section->setObjectName(QStringLiteral("TQAutoHideMeshSection"));
        general->setObjectName(QStringLiteral("qtGeneralListWidget"));
        semi->setObjectName(QStringLiteral("qtSemiListWidget"));
        autoHide->setObjectName(QStringLiteral("qtAutoHideMeshPushButton"));
        autoHide->setCheckable(true);
        create->setObjectName(QStringLiteral("qtNewPushButton"));
        filter->setObjectName(QStringLiteral("qtFilterLineEdit"));
        count->setObjectName(QStringLiteral("qtFilterCountLabel"));
        tabs->setObjectName(QStringLiteral("qtTabWidget"));
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Semi"));
        box->setObjectName(QStringLiteral("qtSectionGroupBox"));
        // Giving the box as parent also sets the layout on it, so box->layout() on the next line
        // is not null.
        new QVBoxLayout(box);
        box->layout()->addWidget(unnamed);
        hint->setObjectName(QStringLiteral("qtGroupHintLabel"));
        hint->setText(QStringLiteral("Arm: 8 elements"));
        host->setObjectName(QStringLiteral("hostField"));
        general->addItems({QStringLiteral("Arm"), QStringLiteral("Head"), QStringLiteral("Leg")});
        // Rows added by addItems() are not editable. Without this flag editItem() would open no
        // editor, and the focus case for the item editor would have nothing to focus.
        for (QListWidgetItem* item : general->findItems(QString(), Qt::MatchContains))
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        // QListWidget has no placeholder of its own, so the text is set as a dynamic property,
        // which the dump reads by name.
        general->setProperty("placeholderText", QStringLiteral("No groups"));
        auto* layout = new QVBoxLayout(section);
        // The hint is left out because it is a separate window, and host goes into the outer
        // layout beside the section.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{general, semi, autoHide, create, filter, count, tabs, box})
            layout->addWidget(widget);
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(section);
        outer->addWidget(host);
    }
};

using FormChange = void (*)(PanelForm&);

// The value at "key/key/index/..." in a dump; undefined where there is none.
QJsonValue At(QJsonValue value, const QString& path)
{
    // In "lists/qtGeneralListWidget/items/1/hidden" the part "1" reads as a number and indexes an
    // array; the other parts are keys. An object key made of digits can therefore not be reached.
    for (const QString& key : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        // A missing key, an index past the end or a value of the wrong type gives undefined.
        // Further parts of the path keep it undefined, so no check is needed on the way.
        value = isIndex ? value.toArray().at(index) : value.toObject().value(key);
    }
    return value;
}

} // namespace

// Lets the function pointer be a column of test data and be fetched again. It has to stand at
// global scope, after FormChange and before the first use as a column.
Q_DECLARE_METATYPE(FormChange)

class TestScenario : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    // Checked after each data row, so a warning from Qt or from the library counts against the row
    // that raised it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void stepAnswersReadAsTheSceneFile_data();
    void stepAnswersReadAsTheSceneFile();
    void stepKindsAreTheRunnersTable();
    void scenarioFileRoundTrip();
    void sceneFileRefusesNamingTheKey_data();
    void sceneFileRefusesNamingTheKey();
    void anyOrderGivesTheSameSet_data();
    void anyOrderGivesTheSameSet();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void stepValuesOutOfRangeAreRefused_data();
    void stepValuesOutOfRangeAreRefused();
    void meshesAnswerIsWhatTheHostLists_data();
    void meshesAnswerIsWhatTheHostLists();
    void dumpShowsWhatAPersonSees_data();
    void dumpShowsWhatAPersonSees();
};

void TestScenario::stepAnswersReadAsTheSceneFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("error"); // empty: read

    // A test column takes exactly its declared type, so an object is turned into a QJsonValue
    // before it is streamed into the row.
    const auto picks = [](const QJsonObject& pick) { return QJsonValue(pick); };
    // Two handles in one pick, with the higher one first. Both ways of reading have to end with
    // the same pick.
    QTest::newRow("pick") << "pick" << picks({{"2", QJsonArray{0, 1, 3}}, {"1", QJsonArray{2}}}) << QString();
    QTest::newRow("pick, an empty one") << "pick" << picks({}) << QString();
    // The largest value of 32 unsigned bits, written as a double because JSON numbers are held as
    // doubles. It is read because the base mesh has no grid to bound it.
    QTest::newRow("pick, the largest element index") << "pick" << picks({{"2", QJsonArray{4294967295.0}}}) << QString();
    // The first index is good, so the message has to name the position of the second: pick.2[1].
    QTest::newRow("pick, a negative index")
        << "pick" << picks({{"2", QJsonArray{0, -1}}})
        << QStringLiteral("pick.2[1]: expected a whole number from 0 to 4294967295");
    QTest::newRow("pick, a fraction") << "pick" << picks({{"2", QJsonArray{1.5}}})
                                      << QStringLiteral("pick.2[0]: expected a whole number from 0 to 4294967295");
    // One more than the largest index. Were it cut to 32 bits, it would become element 0 without a
    // word.
    QTest::newRow("pick, beyond an element index")
        << "pick" << picks({{"2", QJsonArray{4294967296.0}}})
        << QStringLiteral("pick.2[0]: expected a whole number from 0 to 4294967295");
    // The text expected is the beginning of the message, as the test compares with startsWith.
    QTest::newRow("pick, a name for an index")
        << "pick" << picks({{"2", QJsonArray{"three"}}}) << QStringLiteral("pick.2[0]: expected a whole number");
    QTest::newRow("pick, indices not in an array")
        << "pick" << picks({{"2", 3}}) << QStringLiteral("pick.2: expected an array of element indices");
    // Handles are keys here and so arrive as text. One that is not a number is refused with the
    // key quoted.
    QTest::newRow("pick, a key that is not a handle")
        << "pick" << picks({{"mesh", QJsonArray{1}}}) << QStringLiteral("pick: \"mesh\" is not an object handle");
    QTest::newRow("pick, not an object") << "pick" << QJsonValue(QJsonArray{1, 2})
                                         << QStringLiteral("pick: expected {\"<handle>\": [indices], ...}");
    // A null in the middle is allowed and stands for no object, so it must not be refused as a bad
    // handle.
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
    // Digits in quotes are not taken for a number: a handle has to be a JSON number or null.
    QTest::newRow("currentAvatar, text")
        << "currentAvatar" << QJsonValue("1")
        << QStringLiteral("currentAvatar: expected an object handle (a whole number, or null for none)");
    QTest::newRow("dialogMode") << "dialogMode" << QJsonValue(52) << QString();
    QTest::newRow("dialogMode, a fraction")
        << "dialogMode" << QJsonValue(52.5) << QStringLiteral("dialogMode: expected an integer");
    // A truth value has to be written as one; in the next row the number 1 is refused.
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

    // Each way starts from a fresh base scene, so differences can come only from how the one value
    // was read.
    const Answer file = FromSceneFile({{key, value}});
    const Answer step = FromStep({{key, value}});
    QCOMPARE(file.ok, error.isEmpty());
    QCOMPARE(step.ok, error.isEmpty());
    if (!error.isEmpty()) {
        // Both messages have to begin with the same words, which is what keeps step and scene file
        // from drifting apart. Whatever follows the expected part may differ.
        QVERIFY2(file.error.startsWith(error), qPrintable(file.error));
        QVERIFY2(step.error.startsWith(error), qPrintable(step.error));
        return;
    }
    // The other answers are compared along with the one under test, so a value that spills into a
    // neighbouring answer is noticed too.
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
    // The list names the keys the new kind takes, and the function runs when such a step is read.
    // Adding up the values shows both that it ran and that it was given the step.
    runner.AddStep("extra", {"value"}, [&](const QJsonObject& step, QString&) {
        extraRuns += step.value("value").toInt();
        return true;
    });
    const QStringList kinds = runner.StepKinds();
    // The check is by contains(), so the runner may know further kinds without failing here.
    for (const char* kind : {"click",    "tab",  "combo", "listClick", "listKey", "edit",      "editCancel",
                             "color",    "undo", "redo",  "tolerance", "select",  "setAvatar", "dialogMode",
                             "loadFile", "play", "stop",  "setAnswer", "dump",    "wait",      "extra"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    // Added once, so listed once.
    QCOMPARE(kinds.count("extra"), 1);

    QString error;
    QVERIFY(!runner.RunStep(QJsonObject{{"do", "jump"}}, error));
    // The kinds in the message follow the order of StepKinds(), so message and list have to come
    // from the same table.
    QCOMPARE(error, QStringLiteral("unknown step kind; known kinds: ") + kinds.join(", "));

    error.clear();
    // "note" is accepted although the kind was added with "value" alone.
    QVERIFY2(runner.RunStep(QJsonObject{{"do", "extra"}, {"value", 3}, {"note", "added"}}, error), qPrintable(error));
    QCOMPARE(extraRuns, 3);
    // "count" was not named when the kind was added. The total stays at 3, which shows that the
    // step is refused before its function runs.
    QVERIFY(!runner.RunStep(QJsonObject{{"do", "extra"}, {"count", 3}}, error));
    QCOMPARE(error, QStringLiteral("unknown key \"count\" (this kind takes: value)"));
    QCOMPARE(extraRuns, 3);
}

// What the random sessions write is read back as written, scene included.
void TestScenario::scenarioFileRoundTrip()
{
    // A scene with one object and a selection, enough to show that both come back through the file
    // and not just the steps.
    const QJsonObject scene{{"objects", QJsonArray{QJsonObject{{"handle", 7}, {"kind", "prop"}, {"name", "Lamp"}}}},
                            {"selected", 7}};
    // The null handle has to survive writing and reading as null and not disappear as a missing
    // key.
    const QJsonArray steps{QJsonObject{{"do", "loadFile"}}, QJsonObject{{"do", "select"}, {"handle", QJsonValue()}}};
    QTemporaryDir dir;
    QFile file(dir.filePath("written.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(standin::ScenarioText(scene, steps, "round trip"));
    // Closed before reading, so that buffered text has reached the file.
    file.close();

    standin::Scenario scenario;
    QString error;
    QVERIFY2(standin::ReadScenario(file.fileName(), scenario, error), qPrintable(error));
    // The scene is kept twice: as the JSON it was written in, and parsed, which the lines below
    // look at.
    QCOMPARE(scenario.sceneValue, QJsonValue(scene));
    QCOMPARE(scenario.steps, steps);
    QCOMPARE(scenario.scene.scene.selected, ZD::ObjectHandle(7));
    QCOMPARE(standin::ObjectLabel(scenario.scene.scene, 7), QStringLiteral("Lamp #7"));
    QCOMPARE(scenario.scene.source, QStringLiteral("inline scene"));
}

void TestScenario::sceneFileRefusesNamingTheKey_data()
{
    QTest::addColumn<QString>("key"); // "objects[i].key" for a key of an object
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("error"); // empty: read

    // Completes the given keys to a group named "G" and wraps it in an array, as "groups" expects.
    // The expected messages therefore speak of groups[0].
    const auto group = [](const QJsonObject& elements) {
        QJsonObject entry = elements;
        entry.insert("name", "G");
        return QJsonValue(QJsonArray{entry});
    };
    // The last valid index of 12 elements. Together with the row after it, where 12 is refused, it
    // pins the limit from both sides.
    QTest::newRow("group, the last cell of the grid") << "objects[1].groups" << group({{"elements", QJsonArray{11}}})
                                                      << QString();
    QTest::newRow("group, an element beyond the grid")
        << "objects[1].groups" << group({{"elements", QJsonArray{0, 12}}})
        << "objects[1].groups[0].elements[1]: expected an element index from 0 to 11 (#2 has 12 elements)";
    // The avatar has no grid itself, so its groups are measured by its first mesh, and the message
    // says whose 12 elements are meant.
    QTest::newRow("avatar's group, an element beyond its mesh's grid")
        << "objects[0].groups" << group({{"elements", QJsonArray{12}}})
        << "objects[0].groups[0].elements[0]: expected an element index from 0 to 11 (#1's first mesh #2 has 12 "
           "elements)";
    QTest::newRow("group, a negative element")
        << "objects[1].groups" << group({{"elements", QJsonArray{-1}}})
        << "objects[1].groups[0].elements[0]: expected an element index from 0 to 11";
    QTest::newRow("group, a fractional element")
        << "objects[1].groups" << group({{"elements", QJsonArray{2.5}}})
        << "objects[1].groups[0].elements[0]: expected an element index from 0 to 11";
    // "Top" exists, so the refusal has to pick out the second name.
    QTest::newRow("group, a region that is not there")
        << "objects[1].groups" << group({{"regions", QJsonArray{"Top", "Tail"}}})
        << "objects[1].groups[0].regions: no region \"Tail\" in the object's grid";
    QTest::newRow("group, regions not in an array") << "objects[1].groups" << group({{"regions", "Top"}})
                                                    << "objects[1].groups[0].regions: expected an array";
    // The rectangle starts at column 3 and is 2 wide, so it would need column 4, while the last
    // one is 3. Its row, 2, is still inside.
    QTest::newRow("group, cells beyond the grid")
        << "objects[1].groups" << group({{"cells", QJsonArray{QJsonValue(QJsonArray{3, 2, 2, 1})}}})
        << "objects[1].groups[0].cells[0]: the rectangle leaves the 4 x 3 grid";
    // Object 2 exists and 7 does not, so the message has to point at position 1.
    QTest::newRow("meshes, one that is not there") << "objects[0].meshes" << QJsonValue(QJsonArray{2, 7})
                                                   << "objects[0].meshes[1]: no object #7 in the scene";
    QTest::newRow("currentAvatar") << "currentAvatar" << QJsonValue(1) << QString();
    // Null means that no avatar is current and is not looked up in the scene.
    QTest::newRow("currentAvatar, none") << "currentAvatar" << QJsonValue() << QString();
    QTest::newRow("currentAvatar, not there") << "currentAvatar" << QJsonValue(7)
                                              << "currentAvatar: no object #7 in the scene";
    QTest::newRow("selected, not there") << "selected" << QJsonValue(3) << "selected: no object #3 in the scene";
    // Unlike the base scene, this one has a grid, so a pick is held to 0 to 11.
    QTest::newRow("pick, an element beyond the grid")
        << "pick" << QJsonValue(QJsonObject{{"2", QJsonArray{12}}})
        << "pick.2[0]: expected an element index from 0 to 11 (#2 has 12 elements)";
    QTest::newRow("pick, an object that is not there")
        << "pick" << QJsonValue(QJsonObject{{"5", QJsonArray{0}}}) << "pick.5: no object #5 in the scene";
    // A whole number, but far beyond 32 bits, so a test for fractions alone would let it through.
    QTest::newRow("dialogMode, beyond an integer") << "dialogMode" << QJsonValue(1e20)
                                                   << "dialogMode: expected an integer from -2147483648 to 2147483647";
    QTest::newRow("dialogMode, the largest integer") << "dialogMode" << QJsonValue(2147483647.0) << QString();
    // 1e308 is a valid double, but a float ends near 3.4e38. Converted without a check, it would
    // not be a finite number.
    QTest::newRow("tolerance, beyond a float") << "tolerance" << QJsonValue(1e308) << "tolerance: expected a number";
    QTest::newRow("tolerance, below a float") << "tolerance" << QJsonValue(-1e39) << "tolerance: expected a number";
    QTest::newRow("conform default, beyond a float")
        << "objects[1].conformValues" << QJsonValue(QJsonObject{{"default", 1e308}})
        << "objects[1].conformValues.default: expected a number";
    // The same limit inside a nested map; the message follows the keys down to the element,
    // values.3.
    QTest::newRow("conform value, beyond a float")
        << "objects[1].conformValues" << QJsonValue(QJsonObject{{"values", QJsonObject{{"3", -1e300}}}})
        << "objects[1].conformValues.values.3: expected a number";
    // A value is echoed with at most 200 characters, then how long it was.
    const QString longName(100000, QLatin1Char('x'));
    QTest::newRow("group, a long region name")
        << "objects[1].groups" << group({{"regions", QJsonArray{longName}}})
        << "objects[1].groups[0].regions: no region \"" + QString(200, QLatin1Char('x')) + "... (100000 characters)\"";
    // A long key goes through the same shortening as a long value. With() puts it in as a key of
    // the scene, because it does not start with "objects[".
    QTest::newRow("a long unknown key") << longName << QJsonValue(1)
                                        << "unknown key \"" + QString(200, QLatin1Char('x')) + "... (100000 characters)\"";
}

// A scene file naming an element, object or number that cannot be is refused with the key named, and the
// message stays short however long the value was.
void TestScenario::sceneFileRefusesNamingTheKey()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, error);

    standin::SceneDocument document;
    QString message;
    // One key of the grid scene is replaced and the rest stays valid, so a refusal can come from
    // nothing but the value in the row.
    const bool read = standin::ParseScene(With(GridScene(), key, value), document, message);
    QVERIFY2(read == error.isEmpty(), qPrintable(message));
    if (!read) {
        // The expected text may stand anywhere in the message. The output is cut to 1000
        // characters, so a message that was not shortened does not flood the log.
        QVERIFY2(message.contains(error), qPrintable(message.left(1000)));
        // Room for the 200 echoed characters and the words around them, and far from the 100000
        // that were put in.
        QVERIFY2(message.size() < 600, qPrintable(message.left(1000)));
    }
}

void TestScenario::anyOrderGivesTheSameSet_data()
{
    QTest::addColumn<QJsonObject>("scene");
    QTest::addColumn<QJsonObject>("ascending"); // the same scene written in ascending order, each name once
    QTest::addColumn<int>("count");

    // Builds a scene with one mesh, handle 2, that has the region "Body" made of rects and a
    // single group "G" with the given contents. FirstGroupElements can then read that group from
    // either scene.
    const auto scene = [](int columns, int rows, const QJsonArray& rects, const QJsonObject& group) {
        QJsonObject entry = group;
        entry.insert("name", "G");
        const QJsonObject mesh{
            {"handle", 2},
            {"kind", "mesh"},
            {"grid", QJsonObject{{"columns", columns}, {"rows", rows}}},
            {"regions", QJsonArray{QJsonObject{{"name", "Body"}, {"rects", rects}}}},
            {"groups", QJsonArray{entry}}};
        return QJsonObject{{"objects", QJsonArray{mesh}}};
    };
    QJsonArray bottomUp;
    // One rectangle per row, from row 7 up to row 0. Together they cover the same 64 cells as the
    // single rectangle in whole.
    for (int row = 7; row >= 0; --row)
        bottomUp.append(QJsonArray{0, row, 8, 1});
    const QJsonArray whole{QJsonValue(QJsonArray{0, 0, 8, 8})};
    QTest::newRow("region rows bottom-up") << scene(8, 8, bottomUp, {{"regions", QJsonArray{"Body"}}})
                                           << scene(8, 8, whole, {{"regions", QJsonArray{"Body"}}}) << 64;
    QJsonArray descending;
    QJsonArray ascending;
    // 63, 60 and so on down to 0, which makes 63 / 3 + 1 = 22 elements.
    for (int i = 63; i >= 0; i -= 3)
        descending.append(i);
    for (int i = 0; i <= 63; ++i) {
        // Picks the same numbers while counting up: 63 is a multiple of 3, so these are 0, 3, 6
        // and so on to 63.
        if ((63 - i) % 3 == 0)
            ascending.append(i);
    }
    QTest::newRow("elements descending") << scene(8, 8, whole, {{"elements", descending}})
                                         << scene(8, 8, whole, {{"elements", ascending}}) << 22;
    // Five entries for two elements; 9 and 3 have to be left once each, in ascending order.
    QTest::newRow("elements repeated") << scene(8, 8, whole, {{"elements", QJsonArray{9, 3, 9, 3, 9}}})
                                       << scene(8, 8, whole, {{"elements", QJsonArray{3, 9}}}) << 2;
    QJsonArray manyTimes;
    // 400 times 64 cells are 25600 indices that have to come down to 64.
    for (int i = 0; i < 400; ++i)
        manyTimes.append("Body");
    QTest::newRow("a region named 400 times") << scene(8, 8, bottomUp, {{"regions", manyTimes}})
                                              << scene(8, 8, whole, {{"regions", QJsonArray{"Body"}}}) << 64;
    QTest::newRow("cells bottom-up") << scene(8, 8, whole, {{"cells", bottomUp}})
                                     << scene(8, 8, whole, {{"cells", whole}}) << 64;
    // The three ways to fill a group are used at once. Region and cells each cover the whole grid,
    // and the single elements lie inside it, so the union is still 64.
    QTest::newRow("region, cells and elements overlapping")
        << scene(8, 8, whole,
                 {{"regions", QJsonArray{"Body"}}, {"cells", bottomUp}, {"elements", QJsonArray{63, 0, 31}}})
        << scene(8, 8, whole, {{"regions", QJsonArray{"Body"}}}) << 64;
    // More indices than are gathered before duplicates are folded: a million-cell grid named twice over.
    const QJsonArray wholeBig{QJsonValue(QJsonArray{0, 0, 1024, 1024})};
    // Twice the whole grid by name and once by two halves, the lower one first: about 3.1 million
    // indices for 1048576 elements.
    QTest::newRow("a large grid named twice, bottom-up")
        << scene(1024, 1024, wholeBig,
                 {{"regions", QJsonArray{"Body", "Body"}}, {"cells", QJsonArray{QJsonArray{0, 512, 1024, 512},
                                                                                QJsonArray{0, 0, 1024, 512}}}})
        << scene(1024, 1024, wholeBig, {{"cells", wholeBig}}) << 1024 * 1024;
}

// However a hand-written file orders or repeats what a group holds, the group holds the same elements.
void TestScenario::anyOrderGivesTheSameSet()
{
    QFETCH(QJsonObject, scene);
    QFETCH(QJsonObject, ascending);
    QFETCH(int, count);

    QString error;
    // The groups are read back through the same parser, so the two scenes differ only in how the
    // file lists the elements.
    const std::vector<ZD::ElementIndex> written = FirstGroupElements(scene, 2, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<ZD::ElementIndex> expected = FirstGroupElements(ascending, 2, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The count is stated separately in the table. Otherwise two groups that were wrong in the
    // same way would pass as equal.
    QCOMPARE(written.size(), std::size_t(count));
    QVERIFY(std::is_sorted(written.begin(), written.end()));
    // On sorted values a repeat would stand next to its twin, so this test relies on the order
    // checked just before.
    QVERIFY(std::adjacent_find(written.begin(), written.end()) == written.end());
    QVERIFY(written == expected);
}

void TestScenario::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("error");

    QTest::newRow("a FIFO") << "fifo" << "is not a regular file (a device, a FIFO or a socket is not read)";
    QTest::newRow("/dev/zero") << "zero" << "is not a regular file (a device, a FIFO or a socket is not read)";
    QTest::newRow("a folder") << "folder" << "is a folder, not a file";
    // 67108864 is 64 times 1024 times 1024. The number in the message has to follow
    // kMaxJsonFileBytes if that is changed.
    QTest::newRow("a file beyond the limit")
        << "large" << "is larger than 67108864 bytes, the most a scene or scenario file may hold";
    // A file of exactly the limit gets past the size check and then fails as JSON, because it
    // holds nothing but zero bytes. The different message shows that the limit itself is still
    // allowed.
    QTest::newRow("a file at the limit") << "limit" << "is not valid JSON";
    QTest::newRow("no file") << "missing" << "No such file or directory";
}

// A scene file, a scenario, and a scenario's scene are read only from a regular file within the size limit:
// a FIFO neither blocks nor is read, a device is not read at all, and the message names the limit.
void TestScenario::onlyRegularFilesAreRead()
{
    QFETCH(QString, shape);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QString path = dir.filePath("input.json");
    if (shape == QLatin1String("fifo")) {
        // Nobody writes to this FIFO, so an ordinary open for reading would wait for ever. The
        // test finishes only if the kind of file is looked at first.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (shape == QLatin1String("zero")) {
        path = QStringLiteral("/dev/zero");
    } else if (shape == QLatin1String("folder")) {
        // A folder under the file's name, so the path exists but cannot be read as a file.
        QVERIFY(QDir(dir.path()).mkdir("input.json"));
    } else if (shape == QLatin1String("large") || shape == QLatin1String("limit")) {
        // Sparse: as large as it says without the disk it would take.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit for "large", exactly the limit for "limit".
        QVERIFY(file.resize(standin::kMaxJsonFileBytes + (shape == QLatin1String("large") ? 1 : 0)));
    }

    standin::SceneDocument document;
    QString sceneError;
    QVERIFY(!standin::LoadSceneFile(path, document, sceneError));
    QVERIFY2(sceneError.contains(error), qPrintable(sceneError));
    // The message also says which role the file had, which helps when a scenario names a scene of
    // its own.
    QVERIFY2(sceneError.contains("the scene file"), qPrintable(sceneError));

    standin::Scenario scenario;
    QString scenarioError;
    QVERIFY(!standin::ReadScenario(path, scenario, scenarioError));
    QVERIFY2(scenarioError.contains(error), qPrintable(scenarioError));

    // A scenario naming it as its scene.
    const QString named =
        WriteText(dir, "named.json",
                  QJsonDocument(QJsonObject{{"scene", path}, {"steps", QJsonArray{}}}).toJson(QJsonDocument::Compact));
    QString namedError;
    // The scenario file itself is small, regular and valid. The refusal therefore comes from the
    // scene it names, which has to pass the same checks.
    QVERIFY(!standin::ReadScenario(named, scenario, namedError));
    QVERIFY2(namedError.contains(error), qPrintable(namedError));
}

void TestScenario::stepValuesOutOfRangeAreRefused_data()
{
    QTest::addColumn<QJsonObject>("step");
    QTest::addColumn<QString>("error"); // empty: done

    // The lower end of the range; the step is done without a wait.
    QTest::newRow("wait, none at all") << QJsonObject{{"do", "wait"}, {"ms", 0}} << QString();
    // One beyond each end, a fraction, a number too large for an integer, and digits as text. The
    // value becomes part of the row's name, so the first is called "wait [60001]".
    for (const QJsonValue& ms : {QJsonValue(60001), QJsonValue(-1), QJsonValue(1.5), QJsonValue(1e20), QJsonValue("10")})
        QTest::newRow(qPrintable("wait " + QString::fromUtf8(QJsonDocument(QJsonArray{ms}).toJson(QJsonDocument::Compact))))
            << QJsonObject{{"do", "wait"}, {"ms", ms}} << "ms: expected milliseconds from 0 to 60000";
    QTest::newRow("pick answer, the last element") << QJsonObject{{"do", "setAnswer"}, {"pick", QJsonObject{{"2", QJsonArray{11}}}}}
                                                   << QString();
    // The first index is valid and the second is not. The step has to be refused whole, without
    // keeping element 0.
    QTest::newRow("pick answer, beyond the grid")
        << QJsonObject{{"do", "setAnswer"}, {"pick", QJsonObject{{"2", QJsonArray{0, 12}}}}}
        << "pick.2[1]: expected an element index from 0 to 11 (#2 has 12 elements)";
    // As in a scene file, the avatar's elements are counted by its first mesh.
    QTest::newRow("pick answer, the avatar beyond its mesh's grid")
        << QJsonObject{{"do", "setAnswer"}, {"pick", QJsonObject{{"1", QJsonArray{12}}}}}
        << "pick.1[0]: expected an element index from 0 to 11 (#1's first mesh #2 has 12 elements)";
    QTest::newRow("pick answer, an object that is not there")
        << QJsonObject{{"do", "setAnswer"}, {"pick", QJsonObject{{"8", QJsonArray{0}}}}}
        << "pick.8: no object #8 in the scene";
    // The path in the message starts with the step's key and goes on inside it, hence
    // groups.groups[0].
    QTest::newRow("groups answer, an element beyond the grid")
        << QJsonObject{{"do", "setAnswer"},
                       {"groups", QJsonObject{{"object", 2},
                                              {"groups", QJsonArray{QJsonObject{{"name", "G"}, {"elements", QJsonArray{12}}}}}}}}
        << "groups.groups[0].elements[0]: expected an element index from 0 to 11 (#2 has 12 elements)";
    QTest::newRow("dialogMode answer, beyond an integer")
        << QJsonObject{{"do", "setAnswer"}, {"dialogMode", 1e20}}
        << "dialogMode: expected an integer from -2147483648 to 2147483647";
}

// A step's values are checked as the scene file's are; a refused step changes nothing the host answers.
void TestScenario::stepValuesOutOfRangeAreRefused()
{
    QFETCH(QJsonObject, step);
    QFETCH(QString, error);

    standin::Session session;
    standin::SceneDocument document;
    QString message;
    QVERIFY2(standin::ParseScene(GridScene(), document, message), qPrintable(message));
    // The host has the grid scene before the step runs, since the limits for the step's values
    // come from it.
    session.ReplaceScene(document);
    standin::ScenarioRunner runner(
        session, [] { return nullptr; }, QString());
    const bool done = runner.RunStep(step, message);
    QVERIFY2(done == error.isEmpty(), qPrintable(message));
    if (!done) {
        // The same variable took the message of ParseScene above, which was checked to have
        // succeeded, so what it holds here is from the step.
        QVERIFY2(message.startsWith(error), qPrintable(message));
        // The grid scene starts with no pick and no groups, so empty means untouched, even for a
        // row whose first index was valid.
        QVERIFY(session.host.scene.pick.empty());
        QVERIFY(session.host.scene.Find(2)->hideGroups.empty());
        QCOMPARE(session.host.scene.dialogMode, document.scene.dialogMode);
    }
}

void TestScenario::meshesAnswerIsWhatTheHostLists_data()
{
    QTest::addColumn<QJsonValue>("meshes");
    QTest::addColumn<QVector<qint64>>("ofAvatar"); // what the host lists for the avatar #1 afterwards
    QTest::addColumn<QVector<qint64>>("ofMesh");   // and for its mesh #2
    QTest::addColumn<QString>("error");            // empty: read

    const auto answer = [](const QJsonValue& avatar, const QJsonValue& meshes) {
        return QJsonValue(QJsonObject{{"avatar", avatar}, {"meshes", meshes}});
    };
    // What the host lists for the avatar before any step. Rows that are refused expect this list,
    // and none for the mesh, because nothing may have changed.
    const QVector<qint64> scene{2};
    const QVector<qint64> none;
    // The order is kept and nothing is filtered out: neither 0 nor 7, which names no object of
    // this scene.
    QTest::newRow("in any order, 0 and a handle not in the scene kept")
        << answer(1, QJsonArray{7, 0, 2}) << QVector<qint64>{7, 0, 2} << none << QString();
    // Repeats stay as well, and null in the step comes out of the host as handle 0.
    QTest::newRow("a handle twice, null for 0")
        << answer(1, QJsonArray{2, 2, QJsonValue()}) << QVector<qint64>{2, 2, 0} << none << QString();
    // An empty list is an answer of its own. It replaces the scene's list and is not taken as a
    // missing key.
    QTest::newRow("none") << answer(1, QJsonArray{}) << none << none << QString();
    // The object need not be an avatar. The answer belongs to the handle named, so the list of #1
    // stays as it was.
    QTest::newRow("of another object") << answer(2, QJsonArray{1}) << scene << QVector<qint64>{1} << QString();
    QTest::newRow("not an object") << QJsonValue(QJsonArray{1, 2}) << scene << none
                                   << "\"meshes\" must be {\"avatar\": <handle of an object of the scene>, "
                                      "\"meshes\": [handles]}";
    QTest::newRow("no avatar") << QJsonValue(QJsonObject{{"meshes", QJsonArray{2}}}) << scene << none
                               << "\"meshes\" must be {\"avatar\"";
    QTest::newRow("no meshes") << QJsonValue(QJsonObject{{"avatar", 1}}) << scene << none
                               << "\"meshes\" must be {\"avatar\"";
    QTest::newRow("an unknown key") << QJsonValue(QJsonObject{{"avatar", 1}, {"meshes", QJsonArray{}}, {"mesh", 2}})
                                    << scene << none << "meshes: unknown key \"mesh\" (known: avatar, meshes)";
    // The object that is asked about has to exist, while the handles listed for it do not, as the
    // first row shows.
    QTest::newRow("an avatar not in the scene")
        << answer(7, QJsonArray{2}) << scene << none << "meshes.avatar: no object #7 in the scene";
    // Null is a valid handle elsewhere, but here there must be an object for the answer to belong
    // to.
    QTest::newRow("no avatar at all") << answer(QJsonValue(), QJsonArray{2}) << scene << none
                                      << "meshes.avatar: null names no object";
    QTest::newRow("an avatar that is not a handle")
        << answer("1", QJsonArray{2}) << scene << none
        << "meshes.avatar: expected an object handle (a whole number, or null for none)";
    // Position 0 is good and position 1 is not. The list expected afterwards is the old one, so
    // nothing of the new one is kept.
    QTest::newRow("a negative mesh")
        << answer(1, QJsonArray{2, -3}) << scene << none
        << "meshes.meshes[1]: expected an object handle (a whole number, or null for none)";
    QTest::newRow("a fractional mesh") << answer(1, QJsonArray{2.5}) << scene << none
                                       << "meshes.meshes[0]: expected an object handle";
    QTest::newRow("meshes not in an array")
        << answer(1, 2) << scene << none << "meshes.meshes: expected an array of object handles";
}

// GetAvatarMeshes lists what the step wrote, in its order; a refused step leaves the host's answers as they were.
void TestScenario::meshesAnswerIsWhatTheHostLists()
{
    QFETCH(QJsonValue, meshes);
    QFETCH(QVector<qint64>, ofAvatar);
    QFETCH(QVector<qint64>, ofMesh);
    QFETCH(QString, error);

    // Not const, because the lambda below looks handles up with operator[], which a const map does
    // not have.
    Answer step = FromStep({{"meshes", meshes}});
    QVERIFY2(step.ok == error.isEmpty(), qPrintable(step.error));
    if (!error.isEmpty())
        QVERIFY2(step.error.startsWith(error), qPrintable(step.error));
    const auto listed = [&](ZD::ObjectHandle handle) {
        QVector<qint64> handles;
        // Converted to the type of the table's columns, so that both sides can be compared as the
        // same kind of vector.
        for (const ZD::ObjectHandle mesh : step.meshesListed[handle])
            handles.append(static_cast<qint64>(mesh));
        return handles;
    };
    QCOMPARE(listed(1), ofAvatar);
    QCOMPARE(listed(2), ofMesh);
}

void TestScenario::dumpShowsWhatAPersonSees_data()
{
    QTest::addColumn<FormChange>("change");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected"); // undefined: the dump has no such key

    const QJsonValue none;
    // Null and undefined are told apart: none means that the key is there without a value, absent
    // that the dump has no such key.
    const QJsonValue absent(QJsonValue::Undefined);
    // Typed as FormChange because a test column takes exactly that type, and a lambda has a type
    // of its own. The lambdas must capture nothing, or they could not become function pointers.
    const FormChange nothing = [](PanelForm&) {};
    const FormChange hideHead = [](PanelForm& f) { f.general->setRowHidden(1, true); };
    QTest::newRow("a row the filter hides")
        << hideHead << "lists/qtGeneralListWidget/items/1/hidden" << QJsonValue(true);
    // The same change, read at the neighbouring row, so hiding one row must not mark the others.
    QTest::newRow("a row beside it") << hideHead << "lists/qtGeneralListWidget/items/2/hidden" << QJsonValue(false);
    QTest::newRow("no row hidden") << nothing << "lists/qtGeneralListWidget/items/1/hidden" << QJsonValue(false);

    // A checkable button is dumped as an object with both states, and one that is not checkable,
    // two rows below, as a bare true.
    QTest::newRow("a checkable button, checked")
        << FormChange([](PanelForm& f) { f.autoHide->setChecked(true); }) << "buttons/qtAutoHideMeshPushButton"
        << QJsonValue(QJsonObject{{"enabled", true}, {"checked", true}});
    QTest::newRow("a checkable button, disabled and not checked")
        << FormChange([](PanelForm& f) { f.autoHide->setEnabled(false); }) << "buttons/qtAutoHideMeshPushButton"
        << QJsonValue(QJsonObject{{"enabled", false}, {"checked", false}});
    QTest::newRow("a button that is not checkable") << nothing << "buttons/qtNewPushButton" << QJsonValue(true);

    QTest::newRow("the filter, typed") << FormChange([](PanelForm& f) {
        f.filter->setText(QStringLiteral("ar"));
        f.count->setText(QStringLiteral("1 of 3"));
    }) << "filter" << QJsonValue(QJsonObject{{"text", "ar"}, {"count", "1 of 3"}});
    // Deleting the label takes it out of its parent, so the section no longer has one. The filter
    // is still dumped, with null for the count.
    QTest::newRow("the filter, a form without its count")
        << FormChange([](PanelForm& f) { delete f.count; }) << "filter"
        << QJsonValue(QJsonObject{{"text", ""}, {"count", none}});
    // Without the line edit the key itself is gone, which is different from a filter with no text.
    QTest::newRow("the filter, a form without one") << FormChange([](PanelForm& f) {
        delete f.filter;
        delete f.count;
    }) << "filter" << absent;

    QTest::newRow("focus, a list") << FormChange([](PanelForm& f) { f.general->setFocus(); }) << "focus"
                                   << QJsonValue("qtGeneralListWidget");
    // The focus is in the editor the list opened inside itself. The dump has to name the list
    // around it.
    QTest::newRow("focus, the list's item editor")
        << FormChange([](PanelForm& f) { f.general->editItem(f.general->item(0)); }) << "focus"
        << QJsonValue("qtGeneralListWidget");
    // The tab bar is a part inside the tab widget, and the name expected is the one the panel
    // gave.
    QTest::newRow("focus, the tab bar") << FormChange([](PanelForm& f) { f.tabs->tabBar()->setFocus(); }) << "focus"
                                        << QJsonValue("qtTabWidget");
    QTest::newRow("focus, an unnamed field in a named box")
        << FormChange([](PanelForm& f) { f.unnamed->setFocus(); }) << "focus" << QJsonValue("qtSectionGroupBox");
    QTest::newRow("focus, the section itself") << FormChange([](PanelForm& f) {
        f.section->setFocusPolicy(Qt::StrongFocus);
        f.section->setFocus();
    }) << "focus" << QJsonValue("TQAutoHideMeshSection");
    QTest::newRow("focus, the host's widget beside the section")
        << FormChange([](PanelForm& f) { f.host->setFocus(); }) << "focus" << none;
    // The list is still the focus widget of its own window, but another window is active, so keys
    // would not reach it. The QVERIFY leaves only this lambda, which is why the test looks for a
    // failure after the change.
    QTest::newRow("focus, a list in a window that is not active") << FormChange([](PanelForm& f) {
        f.general->setFocus();
        f.dialog.show();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    }) << "focus" << none;
    // The focus is given first and then taken, so the case covers a focus that was lost and not
    // one that was never set.
    QTest::newRow("focus, nowhere") << FormChange([](PanelForm& f) {
        f.filter->setFocus();
        f.filter->clearFocus();
    }) << "focus" << none;

    QTest::newRow("the hint, open") << FormChange([](PanelForm& f) { f.hint->show(); }) << "hint"
                                    << QJsonValue("Arm: 8 elements");
    // Shown first, so that the label has been open and still holds its text; what counts is
    // whether it can be seen.
    QTest::newRow("the hint, closed") << FormChange([](PanelForm& f) {
        f.hint->show();
        f.hint->hide();
    }) << "hint" << none;
    // A missing hint and a closed one are dumped alike, as null.
    QTest::newRow("the hint, none in the form") << FormChange([](PanelForm& f) { delete f.hint; }) << "hint" << none;

    const FormChange placeholders = [](PanelForm& f) {
        f.semi->setProperty("placeholderText", QStringLiteral("None yet"));
    };
    QTest::newRow("placeholder, an empty list")
        << placeholders << "lists/qtSemiListWidget/placeholder" << QJsonValue("None yet");
    // This list has a placeholder text from the constructor, but also three rows, so the text
    // would not be seen and null is expected.
    QTest::newRow("placeholder, a list with rows") << placeholders << "lists/qtGeneralListWidget/placeholder" << none;
    // Once its rows are gone, the text that was set from the start counts.
    QTest::newRow("placeholder, a list emptied") << FormChange([](PanelForm& f) { f.general->clear(); })
                                                 << "lists/qtGeneralListWidget/placeholder" << QJsonValue("No groups");
    // A text with nothing in it is dumped as null, the same as when no property was set.
    QTest::newRow("placeholder, an empty text")
        << FormChange([](PanelForm& f) { f.semi->setProperty("placeholderText", QString()); })
        << "lists/qtSemiListWidget/placeholder" << none;
    QTest::newRow("placeholder, none given") << nothing << "lists/qtSemiListWidget/placeholder" << none;
}

// The dump of a panel-like form after a change shows what a person sees on it.
void TestScenario::dumpShowsWhatAPersonSees()
{
    QFETCH(FormChange, change);
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);

    PanelForm form;
    form.window.show();
    form.window.activateWindow();
    // Focus counts only in the active window, so the form has to be active before the change.
    // Otherwise the focus cases would find null.
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    change(form);
    // A check that fails inside a change returns from the change alone, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    // Lets events the change has posted, such as those for showing or focusing, arrive before the
    // form is dumped.
    QCoreApplication::processEvents();
    const QJsonValue found = At(standin::PanelState(form.section), path);
    // Undefined cannot be written as JSON, so it is put in words. Other values are wrapped in an
    // array, because a document holds an array or an object and not a bare value.
    const QString shown = found.isUndefined()
                              ? QStringLiteral("absent")
                              : QString::fromUtf8(QJsonDocument(QJsonArray{found}).toJson(QJsonDocument::Compact));
    QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 is %2").arg(path, shown)));
}

QTEST_MAIN(TestScenario)
#include "tst_scenario.moc"
