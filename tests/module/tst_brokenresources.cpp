// The module with a broken resource file: missing, empty, random bytes, cut short at every length. Initialize
// must fail with a negative code, hand out no section, register nothing and leave every host signal
// harmless; a later Initialize with the real file still works. A resource file that registers but lacks the
// form gives a section without widgets.

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CSectionInterface.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// brokenFile and everyTruncation write their contents under this name in the folder they pass to
// initialize. It has to match the name the module opens, or each case would only test a missing
// file.
const QString kRccName = QStringLiteral("TQAutoHideMesh.rcc");
// Qt resources are registered for the whole process, so QFile::exists on this path shows whether a
// resource file holding the form is still registered, whoever registered it.
const QString kFormResource = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");

// A xorshift generator: the same size and seed give the same bytes, so a failing row can be
// repeated. The seed must not be 0, since shifts and XOR keep 0 at 0. Seed 7 becomes 0xE007 after
// the first shift, stays so after the second and becomes 0x1CE0E7 after the third, so Noise(1, 7)
// is the single byte 0xE7.
QByteArray Noise(int size, quint32 seed)
{
    QByteArray bytes;
    bytes.reserve(size);
    quint32 value = seed;
    for (int i = 0; i < size; ++i) {
        value ^= value << 13;
        value ^= value >> 17;
        value ^= value << 5;
        bytes.append(static_cast<char>(value & 0xFF));
    }
    return bytes;
}

void SetUpScene(sim::SimulatedHost& host)
{
    host.scene.AddAvatar(1, {QStringLiteral("Arm"), QStringLiteral("Arm_Semi")}, {2});
    host.scene.AddMesh(2, {0.0f, 1.0f});
    host.scene.objectList = {1};
    host.scene.currentAvatar = 1;
    host.scene.selected = 1;
}

// Leaves the scene with object 0 selected and dialog mode DM_None, so a caller that needs the
// avatar afterwards has to select object 1 again.
void EmitEveryHostEvent(sim::SimulatedHost& host)
{
    host.Play();
    host.Stop();
    host.LoadFile(ZD::FT_Project);
    host.SelectObject(1);
    for (ZD::EDialogMode mode : {ZD::DM_HideMeshEdit, ZD::DM_None, ZD::DM_NoSection53, ZD::DM_NoSection54})
        host.AnnounceDialogMode(mode);
    // The scene has no object with id 0, so this second round of entering and leaving the edit
    // mode runs with nothing selected.
    host.SelectObject(0);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    // Lets queued work run before the caller reads the recorded calls.
    tq::ModuleFixture::processEvents();
}

// A failed Initialize: a negative code, one null section entry, nothing registered, no host call on any signal.
void VerifyFailedInitialize(tq::ModuleFixture& fx, const QString& folder)
{
    // Cleared before initialize and not after it, so the empty list expected at the end also
    // covers calls made during the failed attempt.
    fx.clearCalls();
    const KR::Result result = fx.initialize(folder);
    // The code is printed as unsigned hex, so a negative value shows as eight digits without a
    // sign.
    QVERIFY2(result.Failed(), qPrintable(QString::number(static_cast<quint32>(result.code), 16)));
    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    QCOMPARE(sections.size(), 1);
    QVERIFY(!sections.front());
    // A registration left behind would outlive this attempt and let later rows find a form that
    // their own file does not supply.
    QVERIFY(!QFile::exists(kFormResource));
    EmitEveryHostEvent(fx.host);
    QCOMPARE(fx.calls(), QStringList());
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name, and cleanup after
// every row, so a warning is charged to the row that caused it.
class TestBrokenResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void brokenFile_data();
    void brokenFile();
    void everyTruncation();
    void resourceWithoutForm_data();
    void resourceWithoutForm();
};

void TestBrokenResources::initTestCase()
{
    tq::installWarningGuard();
    // brokenFile_data splits the file at byte 24. A file no longer than that would leave no body
    // to replace, and the header-only row would hold the whole real file.
    QVERIFY2(tq::ReadFile(QStringLiteral(TQ_RCC_FILE)).size() > 24, TQ_RCC_FILE);
}

void TestBrokenResources::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestBrokenResources::brokenFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("contents");
    const QByteArray real = tq::ReadFile(QStringLiteral(TQ_RCC_FILE));
    // The kind "none" matches neither branch in brokenFile, so the folder stays empty. The "empty"
    // row differs in that the file exists with zero bytes.
    QTest::newRow("missing") << "none" << QByteArray();
    QTest::newRow("a folder in its place") << "folder" << QByteArray();
    QTest::newRow("empty") << "file" << QByteArray();
    QTest::newRow("random bytes") << "file" << Noise(4096, 0x9E3779B9u);
    QTest::newRow("one random byte") << "file" << Noise(1, 7);
    // 4 + 4092 gives 4096 bytes, the same size as the purely random row, so the two differ in
    // their start and not in length.
    QTest::newRow("random bytes behind the magic") << "file" << QByteArray("qres") + Noise(4092, 0x1234567u);
    // Keeps the length of the real file, so a check of the size alone cannot turn it away.
    QTest::newRow("the real header, random body") << "file" << real.left(24) + Noise(real.size() - 24, 99);
    QTest::newRow("the real header only") << "file" << real.left(24);
    QTest::newRow("truncated to the magic") << "file" << real.left(4);
    QTest::newRow("truncated to a quarter") << "file" << real.left(real.size() / 4);
    QTest::newRow("truncated to half") << "file" << real.left(real.size() / 2);
    QTest::newRow("truncated to three quarters") << "file" << real.left(real.size() * 3 / 4);
    QTest::newRow("last byte missing") << "file" << real.left(real.size() - 1);
    QTest::newRow("a text file") << "file" << QByteArray("[TQAutoHideMesh]\nnot=a resource file\n");
}

void TestBrokenResources::brokenFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, contents);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (kind == QLatin1String("file"))
        QVERIFY(tq::WriteFile(folder.filePath(kRccName), contents));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(kRccName));

    // Declared after the folder and therefore destroyed before it, so the fixture is gone when the
    // temporary files are deleted.
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    VerifyFailedInitialize(fx, folder.path());
    // A failing QVERIFY or QCOMPARE returns only from the helper, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    // A second try with the same file fails the same way.
    VerifyFailedInitialize(fx, folder.path());
    if (QTest::currentTestFailed())
        return;

    // The host may try again with the real file: the module then works as usual.
    QCOMPARE(fx.initialize(QStringLiteral(TQ_PLUGIN_DIR)).code, KR::kOk);
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    QVERIFY(fx.widget<QListWidget>("qtGeneralListWidget"));
    // VerifyFailedInitialize ended with object 0 selected; the avatar must be selected again
    // before the edit mode can list its groups.
    fx.host.SelectObject(1);
    fx.host.LoadFile(ZD::FT_Project);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    // One row per group of the avatar: "Arm" and "Arm_Semi" both show as "Arm", hence two equal
    // rows.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList({"Arm|green|", "Arm|green|"}));
    EmitEveryHostEvent(fx.host);
}

// Qt trusts the offsets of a registered resource file; a copy cut at any length must be turned away before.
void TestBrokenResources::everyTruncation()
{
    const QByteArray real = tq::ReadFile(QStringLiteral(TQ_RCC_FILE));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    // Stops one byte short of the full length, which is the valid file. One fixture serves all
    // lengths, so whatever a failed attempt leaves behind carries over to the next and to the
    // checks after the loop.
    for (int length = 0; length < real.size(); ++length) {
        QVERIFY(tq::WriteFile(folder.filePath(kRccName), real.left(length)));
        const KR::Result result = fx.initialize(folder.path());
        QVERIFY2(result.Failed(), qPrintable(QStringLiteral("a copy cut to %1 bytes was accepted").arg(length)));
    }
    QList<ZD::CSectionInterface*> sections;
    fx.plugin()->GetSectionList(sections);
    QCOMPARE(sections, QList<ZD::CSectionInterface*>{nullptr});
    QVERIFY(!QFile::exists(kFormResource));
    fx.clearCalls();
    EmitEveryHostEvent(fx.host);
    QCOMPARE(fx.calls(), QStringList());
}

void TestBrokenResources::resourceWithoutForm_data()
{
    const QString resources = QStringLiteral(TQ_SOURCE_DIR "/resources/");
    const QString preset = resources + QStringLiteral("TQAutoHideMeshSection.preset");
    const QString ini = resources + QStringLiteral("LayoutUI.ini");
    const QString form = resources + QStringLiteral("TQAutoHideMeshSection.ui");
    QTest::addColumn<QString>("qrc");
    // The other two files keep their usual paths, so the form is all that is missing.
    QTest::newRow("no form") << QStringLiteral("<RCC><qresource prefix=\"/plugin/TQAutoHideMesh\">"
                                               "<file alias=\"TQAutoHideMeshSection.preset\">%1</file>"
                                               "<file alias=\"LayoutUI.ini\">%2</file>"
                                               "</qresource></RCC>")
                                    .arg(preset, ini);
    QTest::newRow("the form under another prefix")
        << QStringLiteral("<RCC><qresource prefix=\"/plugin/Other\">"
                          "<file alias=\"TQAutoHideMeshSection.ui\">%1</file>"
                          "<file alias=\"TQAutoHideMeshSection.preset\">%2</file>"
                          "<file alias=\"LayoutUI.ini\">%3</file>"
                          "</qresource></RCC>")
               .arg(form, preset, ini);
    // Resource paths are case sensitive, so the lower-case alias does not answer to kFormResource.
    QTest::newRow("the form under another name") << QStringLiteral("<RCC><qresource prefix=\"/plugin/TQAutoHideMesh\">"
                                                                   "<file alias=\"tqautohidemeshsection.ui\">%1</file>"
                                                                   "</qresource></RCC>")
                                                        .arg(form);
}

// Registered, but without the form where the section looks: the section exists and has no widgets.
void TestBrokenResources::resourceWithoutForm()
{
    QFETCH(QString, qrc);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    QVERIFY2(tq::CompileResource(folder.path(), qrc, &error), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    // Unlike a damaged file, a well-formed one without the form lets Initialize succeed.
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    QVERIFY(fx.section()->findChildren<QWidget*>().isEmpty());
    QVERIFY(!fx.state()->Ui().qtTabWidget);
    fx.clearCalls();
    EmitEveryHostEvent(fx.host);
    // Shows that the host signals are connected even without widgets, whereas after a failed
    // Initialize the same events cause no calls.
    QVERIFY(fx.host.journal().names().contains(QStringLiteral("BeginHideMeshEdit")));
    // Playback still follows the host.
    fx.host.Play();
    // Both states are checked, since a section that stayed enabled or stayed disabled would pass
    // one of the two.
    QVERIFY(!fx.section()->isEnabled());
    fx.host.Stop();
    QVERIFY(fx.section()->isEnabled());
}

// The Q_OBJECT class is defined in this source file, so its moc file has to be included below;
// without it the test's meta-object would be undefined at link time.
QTEST_MAIN(TestBrokenResources)
#include "tst_brokenresources.moc"
