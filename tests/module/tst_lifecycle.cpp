// The module's whole life, a hundred times in one process: load, Initialize, a user's road through the panel,
// the section and the plug-in object destroyed in either order, unload. After each step every host signal
// is emitted again; nothing may crash, answer from a destroyed object, stay registered or stay behind.
// Also the plug-in's hold on its section: it owns the section until it hands it out, and it is initialised
// once while the section lives.

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CSectionInterface.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WarningGuard.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

namespace {

const QString kFormResource = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");
constexpr int kCycles = 100;

enum class Order {
    SectionFirst,         // the host drops its panel, then the plug-in
    PluginFirst,          // the plug-in goes while the section is still in the host's panel
    SectionDeferredFirst, // the section with deleteLater, as a host tearing down its panel does
};

void SetUpScene(sim::SimulatedHost& host)
{
    host.scene.AddAvatar(1, {QStringLiteral("Arm"), QStringLiteral("Arm_Semi"), QStringLiteral("Belt")}, {2});
    host.scene.AddMesh(2, {0.0f, 0.5f, 0.0f});
    host.scene.AddObject(3, sim::ObjectKind::Cloth, QStringLiteral("Shirt"));
    host.scene.objectList = {1, 3};
    host.scene.currentAvatar = 1;
    host.scene.selected = 1;
}

// Every host signal, with the modes that enter, leave and disable; ends outside the edit mode with the avatar
// selected.
void EmitEveryHostEvent(sim::SimulatedHost& host)
{
    host.Play();
    host.Stop();
    host.LoadFile(ZD::FT_Project);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.SelectObject(3);
    host.AnnounceDialogMode(ZD::DM_NoSection53);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    host.SelectObject(1);
    host.AnnounceDialogMode(ZD::DM_NoSection54);
    host.AnnounceDialogMode(ZD::DM_None);
    tq::ModuleFixture::processEvents();
}

// A few of the user's actions, checked where the host sees them.
bool UseThePanel(tq::ModuleFixture& fx, QString* error)
{
    const auto fail = [&](const QString& what) {
        *error = what + QStringLiteral(": ") + fx.lastError();
        return false;
    };
    fx.host.SelectObject(1);
    fx.host.LoadFile(ZD::FT_Project);
    if (!fx.clickButton("qtAutoHideMeshPushButton"))
        return fail(QStringLiteral("auto hide mesh"));
    if (fx.listRows("qtGeneralListWidget") != QStringList({"Arm|green|", "Arm|green|"}))
        return fail(QStringLiteral("general list ") + fx.listRows("qtGeneralListWidget").join(QLatin1Char(',')));
    if (!fx.clickListRow("qtGeneralListWidget", 1) || !fx.clickButton("qtAsignGroupPushButton"))
        return fail(QStringLiteral("assign"));
    if (!fx.clickButton("qtCustomHideGroupRadioButton") || !fx.clickButton("qtNewPushButton") ||
        !fx.typeInEditorAndCommit(QStringLiteral("Cape")))
        return fail(QStringLiteral("new group"));
    if (!fx.host.scene.GroupNames(1).contains(QStringLiteral("Cape")))
        return fail(QStringLiteral("the new group did not reach the host"));
    if (!fx.selectTab(1) || !fx.selectTab(0) || !fx.clickButton("qtGrowPushButton"))
        return fail(QStringLiteral("tabs and tools"));
    auto* colour = fx.widget<QColorButton>("qtAvatarColorButton");
    auto* tolerance = fx.widget<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    if (!colour || !tolerance)
        return fail(QStringLiteral("colour and tolerance"));
    colour->ApplyUserColor(QColor(10, 20, 30));
    colour->Undo();
    colour->Redo();
    tolerance->SetValue(0.5);
    fx.host.Play();
    if (fx.section()->isEnabled())
        return fail(QStringLiteral("enabled while playing"));
    fx.host.Stop();
    if (!fx.clickButton("qtAutoHideMeshPushButton"))
        return fail(QStringLiteral("leave"));
    return true;
}

// Leaves the item editor open on a new custom group, with the focus and a half-typed name: the host may
// drop its panel at any moment.
bool LeaveAnEditorOpen(tq::ModuleFixture& fx, QString* error)
{
    if (fx.host.scene.dialogMode != ZD::DM_HideMeshEdit)
        fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    if (!fx.clickButton("qtCustomHideGroupRadioButton") || !fx.clickButton("qtNewPushButton")) {
        *error = QStringLiteral("new group: ") + fx.lastError();
        return false;
    }
    QLineEdit* editor = fx.openEditor();
    if (!editor) {
        *error = fx.lastError();
        return false;
    }
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(editor, QStringLiteral("Half"));
    return true;
}

bool AnyCallNamed(const tq::ModuleFixture& fx, const QString& name)
{
    return fx.host.journal().names().contains(name);
}

int CallsNamed(const tq::ModuleFixture& fx, const QString& name)
{
    return fx.host.journal().names().count(name);
}

// Every section of the module that exists, handed out (and in the host's panel) or not.
QList<QWidget*> LiveSections()
{
    QList<QWidget*> sections;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits("ZD::CAutoHideMeshSection"))
            sections.append(widget);
    }
    return sections;
}

// The one section the plug-in created, found without asking the plug-in for it.
QPointer<QWidget> TheOnlySection()
{
    const QList<QWidget*> sections = LiveSections();
    return sections.size() == 1 ? QPointer<QWidget>(sections.first()) : QPointer<QWidget>();
}

// Enters and leaves the edit mode and plays once: each handler of the section and of the plug-in leaves one
// call of its own.
void EnterLeaveAndPlay(sim::SimulatedHost& host)
{
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    host.Play();
    host.Stop();
    tq::ModuleFixture::processEvents();
}

// What one wired section and one plug-in make of EnterLeaveAndPlay.
void VerifyOneHandlerEach(const tq::ModuleFixture& fx)
{
    QCOMPARE(CallsNamed(fx, QStringLiteral("BeginHideMeshEdit")), 1);
    QCOMPARE(CallsNamed(fx, QStringLiteral("EndHideMeshEdit")), 1);
    QCOMPARE(CallsNamed(fx, QStringLiteral("IsPlaying")), 2);
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void cycles_data();
    void cycles();
    void failedInitializeCycles();
    void sectionNeverHandedOutGoesWithThePlugin_data();
    void sectionNeverHandedOutGoesWithThePlugin();
    void secondInitializeChangesNothing_data();
    void secondInitializeChangesNothing();
    void initializeAfterTheHostDestroyedTheSection_data();
    void initializeAfterTheHostDestroyedTheSection();
};

void TestLifecycle::initTestCase()
{
    tq::installWarningGuard();
}

void TestLifecycle::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestLifecycle::cycles_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("section, then plug-in") << static_cast<int>(Order::SectionFirst);
    QTest::newRow("plug-in, then section") << static_cast<int>(Order::PluginFirst);
    QTest::newRow("section deferred, then plug-in") << static_cast<int>(Order::SectionDeferredFirst);
}

void TestLifecycle::cycles()
{
    QFETCH(int, order);
    const int widgetsBefore = QApplication::allWidgets().size();

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const QString where = QStringLiteral("cycle %1").arg(cycle);
        tq::ModuleFixture fx;
        QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
        SetUpScene(fx.host);
        QVERIFY2(fx.start(), qPrintable(where + QStringLiteral(": ") + fx.lastError()));
        QVERIFY2(QFile::exists(kFormResource), qPrintable(where));

        QString error;
        QVERIFY2(UseThePanel(fx, &error), qPrintable(where + QStringLiteral(": ") + error));
        EmitEveryHostEvent(fx.host);

        QPointer<QWidget> section = fx.section();
        QPointer<QObject> instance = fx.loader().instance();
        QVERIFY(section && instance);

        QVERIFY2(LeaveAnEditorOpen(fx, &error), qPrintable(where + QStringLiteral(": ") + error));
        fx.clearCalls();
        switch (static_cast<Order>(order)) {
        case Order::SectionFirst:
        case Order::SectionDeferredFirst:
            if (static_cast<Order>(order) == Order::SectionFirst)
                delete section.data();
            else
                section->deleteLater();
            tq::ModuleFixture::processEvents();
            QVERIFY2(!section, qPrintable(where));
            // A dying section calls nothing, not even for the editor it loses.
            QCOMPARE(fx.calls(), QStringList());
            // The plug-in still follows playback, with nothing left to enable; no section answers any more.
            fx.clearCalls();
            EmitEveryHostEvent(fx.host);
            QVERIFY2(AnyCallNamed(fx, QStringLiteral("IsPlaying")), qPrintable(where));
            QCOMPARE(fx.host.journal().names().filter(QStringLiteral("IsPlaying")), fx.host.journal().names());
            {
                QList<ZD::CSectionInterface*> sections;
                fx.plugin()->GetSectionList(sections);
                QCOMPARE(sections, QList<ZD::CSectionInterface*>{nullptr});
            }
            delete instance.data();
            tq::ModuleFixture::processEvents();
            fx.clearCalls();
            EmitEveryHostEvent(fx.host);
            QCOMPARE(fx.calls(), QStringList());
            break;
        case Order::PluginFirst: {
            delete instance.data();
            tq::ModuleFixture::processEvents();
            QVERIFY2(section, qPrintable(where));
            // The section stays in the host's panel and keeps working; playback no longer reaches it.
            fx.clearCalls();
            EmitEveryHostEvent(fx.host);
            QVERIFY2(!AnyCallNamed(fx, QStringLiteral("IsPlaying")), qPrintable(where));
            QVERIFY2(AnyCallNamed(fx, QStringLiteral("BeginHideMeshEdit")), qPrintable(where));
            fx.clearCalls();
            QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(where + fx.lastError()));
            QVERIFY2(AnyCallNamed(fx, QStringLiteral("SetDialogMode")), qPrintable(where));
            QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(where + fx.lastError()));
            QVERIFY2(fx.clickListRow("qtGeneralListWidget", 0), qPrintable(where + fx.lastError()));
            QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(where + fx.lastError()));
            QVERIFY2(LeaveAnEditorOpen(fx, &error), qPrintable(where + QStringLiteral(": ") + error));
            fx.clearCalls();
            delete section.data();
            tq::ModuleFixture::processEvents();
            QCOMPARE(fx.calls(), QStringList());
            EmitEveryHostEvent(fx.host);
            QCOMPARE(fx.calls(), QStringList());
            break;
        }
        }

        // The plug-in's resource file goes with it.
        QVERIFY2(!QFile::exists(kFormResource), qPrintable(where));
        QVERIFY2(fx.loader().unload(), qPrintable(where + fx.loader().errorString()));
        QVERIFY2(!fx.loader().isLoaded(), qPrintable(where));
        fx.clearCalls();
        EmitEveryHostEvent(fx.host);
        QCOMPARE(fx.calls(), QStringList());
    }
    tq::ModuleFixture::processEvents();
    // Not one widget of a hundred sections is left behind.
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

// A module whose Initialize failed must go as cleanly as one that worked.
void TestLifecycle::failedInitializeCycles()
{
    const int widgetsBefore = QApplication::allWidgets().size();
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        tq::ModuleFixture fx;
        QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
        SetUpScene(fx.host);
        QVERIFY(fx.initialize(empty.path()).Failed());
        // Without a host interface: the section exists but stays bare.
        QCOMPARE(fx.plugin()->Initialize(QStringLiteral(TQ_PLUGIN_DIR), fx.dataDir(), nullptr).code,
                 KR::kNoHostInterface);
        EmitEveryHostEvent(fx.host);
        QCOMPARE(fx.calls(), QStringList());
        // The host takes the bare section as any other and drops it before the module goes.
        QPointer<QWidget> section = fx.section();
        QVERIFY(section);
        QVERIFY(section->findChildren<QWidget*>().isEmpty());
        delete section.data();
        delete fx.loader().instance();
        QVERIFY(fx.loader().unload());
        EmitEveryHostEvent(fx.host);
        QCOMPARE(fx.calls(), QStringList());
    }
    tq::ModuleFixture::processEvents();
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

void TestLifecycle::sectionNeverHandedOutGoesWithThePlugin_data()
{
    QTest::addColumn<bool>("nullHost");
    QTest::addColumn<bool>("askedBefore");
    QTest::addColumn<bool>("handedOut");

    QTest::newRow("never asked for") << false << false << false;
    QTest::newRow("asked for before Initialize only") << false << true << false;
    QTest::newRow("bare section, never asked for") << true << false << false;
    QTest::newRow("handed out") << false << false << true;
    QTest::newRow("bare section, handed out") << true << false << true;
}

// Until GetSectionList hands the section out it has no owner but the plug-in: it goes with the plug-in, form
// and all. Once handed out it is the host's, and the plug-in's end leaves it alone.
void TestLifecycle::sectionNeverHandedOutGoesWithThePlugin()
{
    QFETCH(bool, nullHost);
    QFETCH(bool, askedBefore);
    QFETCH(bool, handedOut);

    const int widgetsBefore = QApplication::allWidgets().size();
    {
        tq::ModuleFixture fx;
        QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
        SetUpScene(fx.host);
        if (askedBefore) {
            QList<ZD::CSectionInterface*> none;
            fx.plugin()->GetSectionList(none);
            QCOMPARE(none, QList<ZD::CSectionInterface*>{nullptr});
        }
        const KR::Result result =
            nullHost ? fx.plugin()->Initialize(QStringLiteral(TQ_PLUGIN_DIR), fx.dataDir(), nullptr) : fx.initialize();
        QCOMPARE(result.code, nullHost ? KR::kNoHostInterface : KR::kOk);

        const QPointer<QWidget> section = TheOnlySection();
        QVERIFY(section);
        QPointer<QWidget> formWidget = section->findChild<QWidget*>(QStringLiteral("qtGeneralListWidget"));
        QCOMPARE(formWidget.isNull(), nullHost);
        if (handedOut) {
            QCOMPARE(fx.section(), section.data());
            QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
        }

        delete fx.loader().instance();
        tq::ModuleFixture::processEvents();
        QCOMPARE(section.isNull(), !handedOut);
        if (!nullHost)
            QCOMPARE(formWidget.isNull(), !handedOut);
        if (handedOut) {
            // Still the host's working section.
            fx.clearCalls();
            fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
            QCOMPARE(CallsNamed(fx, QStringLiteral("BeginHideMeshEdit")), nullHost ? 0 : 1);
        }
        // The fixture drops a handed-out section as the host does, then unloads the module.
    }
    tq::ModuleFixture::processEvents();
    QVERIFY(LiveSections().isEmpty());
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

void TestLifecycle::secondInitializeChangesNothing_data()
{
    QTest::addColumn<QString>("second");

    QTest::newRow("same arguments") << "same";
    QTest::newRow("a folder without the resource file") << "no resource";
    QTest::newRow("no host interface") << "no host";
    QTest::newRow("before the section was handed out") << "not handed out";
}

// The plug-in is initialised once: while its section lives a second Initialize does nothing and says so,
// and every host signal still runs one handler.
void TestLifecycle::secondInitializeChangesNothing()
{
    QFETCH(QString, second);

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    QCOMPARE(fx.initialize().code, KR::kOk);
    const bool handOutFirst = second != QLatin1String("not handed out");
    QPointer<QWidget> section = TheOnlySection();
    QVERIFY(section);
    if (handOutFirst)
        QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));

    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    fx.clearCalls();
    KR::Result result;
    if (second == QLatin1String("no resource"))
        result = fx.initialize(empty.path());
    else if (second == QLatin1String("no host"))
        result = fx.plugin()->Initialize(QStringLiteral(TQ_PLUGIN_DIR), fx.dataDir(), nullptr);
    else
        result = fx.initialize();
    QCOMPARE(result.code, KR::kNothingDone);
    QCOMPARE(fx.calls(), QStringList());
    tq::ModuleFixture::processEvents();

    // One section, the same one, still the one handed out, with its resources.
    QCOMPARE(LiveSections(), QList<QWidget*>{section.data()});
    QList<ZD::CSectionInterface*> sections;
    fx.plugin()->GetSectionList(sections);
    QCOMPARE(sections.size(), 1);
    QVERIFY(sections.first());
    QCOMPARE(sections.first()->GetSectionWidget(), section.data());
    QVERIFY(QFile::exists(kFormResource));

    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    fx.clearCalls();
    EnterLeaveAndPlay(fx.host);
    VerifyOneHandlerEach(fx);
}

void TestLifecycle::initializeAfterTheHostDestroyedTheSection_data()
{
    QTest::addColumn<bool>("handOut"); // the rebuilt section

    QTest::newRow("rebuilt section handed out") << true;
    QTest::newRow("rebuilt section never handed out") << false;
}

// Once the host has destroyed the section, Initialize builds a new one, wired as the first was: one handler
// per host signal, the playback ones included. The rebuilt section is again the plug-in's only while it is not
// handed out: handed out, it outlives the plug-in; never handed out, it goes with it, form and connections.
void TestLifecycle::initializeAfterTheHostDestroyedTheSection()
{
    QFETCH(bool, handOut);

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QPointer<QWidget> first = fx.section();
    QVERIFY(first);
    delete first.data();
    tq::ModuleFixture::processEvents();
    QVERIFY(LiveSections().isEmpty());

    QCOMPARE(fx.initialize().code, KR::kOk);
    QPointer<QWidget> rebuilt = TheOnlySection();
    QVERIFY(rebuilt);
    QPointer<QWidget> formWidget = rebuilt->findChild<QWidget*>(QStringLiteral("qtGeneralListWidget"));
    QVERIFY(formWidget);
    if (handOut) {
        QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
        QCOMPARE(fx.section(), rebuilt.data());
    }
    fx.clearCalls();
    EnterLeaveAndPlay(fx.host);
    VerifyOneHandlerEach(fx);

    if (handOut) {
        fx.host.Play();
        QVERIFY(!rebuilt->isEnabled());
        fx.host.Stop();
        QVERIFY(rebuilt->isEnabled());
    }

    delete fx.loader().instance();
    tq::ModuleFixture::processEvents();
    QCOMPARE(rebuilt.isNull(), !handOut);
    QCOMPARE(formWidget.isNull(), !handOut);
    if (handOut)
        return;
    // Nothing of it is left to answer the host.
    QVERIFY(LiveSections().isEmpty());
    fx.clearCalls();
    EmitEveryHostEvent(fx.host);
    QCOMPARE(fx.calls(), QStringList());
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
