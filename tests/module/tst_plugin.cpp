// The plug-in object as the host meets it: the module file's metadata, the instance entry point, the
// metacasts, the plug-in interface operations, Initialize with and without its resources and host, and the
// playback handling that follows the host's Played and Stopped.

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CEventSender.h"
#include "host/sdk/CSectionInterface.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/FormObjects.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QJsonObject>
#include <QLibrary>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Checked in three forms: as raw bytes in the module file, as the loader's IID entry, and as a
// name given to qt_metacast. Its 36 characters matter for the byte comparison, which has to use
// the longer form of a text length.
const char* const kIid = "Korvane.Zendral.CPluginInterface/7.0";
// The probe asks for this name, and the failing-resource test writes its broken files under the
// same name, so the SDK finds the damaged file and not merely an empty folder.
const QString kRccName = QStringLiteral("TQAutoHideMesh.rcc");

using InstanceFunction = QObject* (*)();

// A bare SDK plug-in, to ask the SDK's InitResource directly what it answers for a resource folder.
class ResourceProbe : public ZD::CAbstractPlugin {
public:
    // Its answer is the expected value in failingResourceLeavesNoSection, which compares the
    // plug-in's code with what the SDK returns for the same folder instead of with a fixed number.
    KR::Result Probe(const QString& folder, ZD::CZendralInterface* host)
    {
        return InitResource(folder, kRccName, QStringLiteral("probe"), host);
    }

    // No test calls these overrides; objects of this class are used for Probe alone.
    KR::Result Initialize(const QString&, const QString&, ZD::CZendralInterface*) override { return KR::kOk; }
    KR::Result Finalize() override { return KR::kOk; }
    KR::Result GetToolBarsList(QList<QToolBar*>&) override { return KR::kOk; }
    KR::Result GetSectionList(QList<ZD::CSectionInterface*>&) override { return KR::kOk; }
    KR::Result GetMenusList(QList<QMenu*>&) override { return KR::kOk; }
    KR::Result GetDockWidgetList(QList<QDockWidget*>&) override { return KR::kOk; }
    KR::Result GetContextList(QList<QAction*>&) override { return KR::kOk; }
    ZD::ECompatibleApp GetCompatibleApps() override { return ZD::CA_None; }
};

// The host's own signals; a test that hears nothing back proves that nothing is connected to them.
void EmitEveryHostSignal(sim::SimulatedHost& host)
{
    // Callers then compare the recorded host calls with an empty list, so a connected handler
    // shows up as soon as it asks the host something. A handler that acts without calling the host
    // does not appear there, which is why nullHostGivesUnwiredSection also checks the enabled
    // state.
    host.SelectObject(7);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    host.LoadFile(ZD::FT_Avatar);
    host.Play();
    host.Stop();
}

} // namespace

// QtTest runs the private slots as tests, apart from initTestCase, cleanup and the slots ending in
// _data, which fill the table for the test they are named after. Rename such a pair together, or
// QFETCH finds no table.
class TestPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void moduleFileCarriesExactlyTheMetadataBlock();
    void loaderReadsTheMetadata();
    void instanceEntryPointKeepsOneObject();
    void metaObjectNamesTheClass();
    void metacast_data();
    void metacast();
    void compatibleApps();
    void inertOperations_data();
    void inertOperations();
    void finalizeKeepsSectionAndConnections();
    void failingResourceLeavesNoSection_data();
    void failingResourceLeavesNoSection();
    void successHandsOutTheSection();
    void nullHostGivesUnwiredSection();
    void playbackDecidesFromIsPlayingAlone_data();
    void playbackDecidesFromIsPlayingAlone();
    void playThenStopReenables();
    void destroyedSectionIsNotReached();
    void destroyedPluginLeavesTheSection();
};

void TestPlugin::initTestCase()
{
    // Runs once, before the first test, so the guard is already in place when the first module is
    // loaded.
    tq::installWarningGuard();
}

void TestPlugin::cleanup()
{
    // QtTest calls cleanup after each test function and after each data row, so a warning is
    // reported against the row that raised it.
    TQ_VERIFY_NO_WARNINGS();
}

void TestPlugin::moduleFileCarriesExactlyTheMetadataBlock()
{
    // Reads the file as plain bytes, so the comparison does not depend on how Qt parses the block.
    const QByteArray bytes = tq::ReadFile(QStringLiteral(TQ_MODULE_PATH));
    QVERIFY2(!bytes.isEmpty(), TQ_MODULE_PATH);

    const QByteArray marker("QTMETADATA !");
    const int at = bytes.indexOf(marker);
    QVERIFY2(at >= 0, "no metadata marker in the module file");
    // A second search starts one byte after the first hit. Were there two markers, it would be
    // unclear which block the comparison below had checked.
    QCOMPARE(bytes.indexOf(marker, at + 1), -1);

    QByteArray expected = marker;
    // Format 0, Qt 5.15, requirement flags 0 (no debug bit).
    expected += QByteArray::fromHex("00050f00");
    // Indefinite-length map: 2 -> interface id, 3 -> class name, then the break byte.
    expected += QByteArray::fromHex("bf02");
    // In CBOR a text string starts with 0x60 plus its length, but only up to 23. The value 24 says
    // that the length follows in a byte of its own, so the 36 characters of the id give 78 24.
    expected += char(0x60 + 24); // text string, length in the next byte
    expected += char(qstrlen(kIid));
    expected += kIid;
    expected += QByteArray::fromHex("03");
    // The class name has 19 characters, so its length fits into the first byte: 0x60 + 19 = 0x73.
    // A name longer than 23 characters would need the two-byte form used for the interface id.
    expected += char(0x60 + qstrlen("CAutoHideMeshPlugin"));
    expected += "CAutoHideMeshPlugin";
    expected += QByteArray::fromHex("ff");

    // The break byte is part of the comparison: an additional key in the map would stand in its
    // place and fail the test. Hex text keeps a mismatch readable.
    QCOMPARE(bytes.mid(at, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestPlugin::loaderReadsTheMetadata()
{
    QPluginLoader loader(QStringLiteral(TQ_MODULE_PATH));
    // The metadata can be read without load(), so none of the plug-in's code has to run for this
    // test.
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(), QString::fromLatin1(kIid));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("CAutoHideMeshPlugin"));
    // The presence check is needed because a missing key also gives false from toBool() and would
    // pass the next comparison.
    QVERIFY(metaData.contains(QStringLiteral("debug")));
    QCOMPARE(metaData.value(QStringLiteral("debug")).toBool(), false);
    // Major version in bits 16 to 23, minor in bits 8 to 15, patch left at zero: 0x050F00, or
    // 331520. The 05 and 0f are the same two bytes that the raw block holds after its format byte.
    QCOMPARE(metaData.value(QStringLiteral("version")).toInt(), (5 << 16) | (15 << 8));
    // No metadata file: nothing besides what Qt itself records.
    QVERIFY(!metaData.contains(QStringLiteral("MetaData")));
}

void TestPlugin::instanceEntryPointKeepsOneObject()
{
    QPluginLoader loader(QStringLiteral(TQ_MODULE_PATH));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    // QPluginLoader does not give out the entry function, so a QLibrary on the same file resolves
    // the symbol. Both refer to one loaded library, which stays in memory until each has called
    // unload().
    QLibrary library(QStringLiteral(TQ_MODULE_PATH));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto instance = reinterpret_cast<InstanceFunction>(library.resolve("qt_plugin_instance"));
    QVERIFY(instance);

    QObject* const first = instance();
    QVERIFY(first);
    QCOMPARE(instance(), first);
    QCOMPARE(loader.instance(), first);
    QCOMPARE(first->parent(), static_cast<QObject*>(nullptr));

    // The name marks the first object. The allocator may place the second at the same address, so
    // comparing the two pointers could not show that it is a new one.
    first->setObjectName(QStringLiteral("first"));
    QPointer<QObject> watched(first);
    delete first;
    QVERIFY(watched.isNull());

    // A fresh object: none of the old one's state.
    QObject* const second = instance();
    QVERIFY(second);
    QVERIFY(second->objectName().isEmpty());
    QCOMPARE(instance(), second);
    auto* const plugin = qobject_cast<ZD::CAbstractPlugin*>(second);
    QVERIFY(plugin);
    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(plugin->GetSectionList(sections).code, KR::kOk);
    // Before Initialize the call succeeds and appends one null entry; the list is not left empty.
    // A caller has to check the entry, not just the size.
    QCOMPARE(sections, QList<ZD::CSectionInterface*>{nullptr});

    // Deleted before the unloads because its destructor is code inside the module, which may be
    // gone from memory afterwards.
    delete second;
    library.unload();
    loader.unload();
}

void TestPlugin::metaObjectNamesTheClass()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QObject* const object = fx.loader().instance();
    const QMetaObject* const meta = object->metaObject();
    // The meta-object carries the name with its namespace, while the className entry of the
    // metadata has it without.
    QCOMPARE(meta->className(), "ZD::CAutoHideMeshPlugin");
    // Only the QObject side of the inheritance appears here; the SDK base is not part of the
    // meta-object chain.
    QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
    // No signals, slots or properties of its own.
    QCOMPARE(meta->methodCount(), QObject::staticMetaObject.methodCount());
    // These counts include inherited members, so being equal to QObject's own count means that the
    // class adds none.
    QCOMPARE(meta->propertyCount(), QObject::staticMetaObject.propertyCount());
    QVERIFY(object->inherits("QObject"));
}

void TestPlugin::metacast_data()
{
    QTest::addColumn<QByteArray>("name");
    // A word instead of an address, since the pointers exist only after metacast() has loaded the
    // module for the row.
    QTest::addColumn<QString>("expected");

    QTest::newRow("own class name") << QByteArray("ZD::CAutoHideMeshPlugin") << "object";
    QTest::newRow("CAbstractPlugin") << QByteArray("CAbstractPlugin") << "plugin part";
    QTest::newRow("interface id") << QByteArray(kIid) << "plugin part";
    QTest::newRow("null name") << QByteArray() << "null";
    QTest::newRow("QObject") << QByteArray("QObject") << "object";
    QTest::newRow("nonsense") << QByteArray("Nonsense") << "null";
    // Names are matched as exact text. The base answers to its name without the namespace and the
    // class to its name with it, so this row and the next, which swap the two forms, must give
    // null.
    QTest::newRow("qualified base name") << QByteArray("ZD::CAbstractPlugin") << "null";
    QTest::newRow("unqualified own name") << QByteArray("CAutoHideMeshPlugin") << "null";
    QTest::newRow("interface id in other case") << QByteArray("korvane.zendral.cplugininterface/7.0") << "null";
    QTest::newRow("empty name") << QByteArray("") << "null";
}

void TestPlugin::metacast()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QObject* const object = fx.loader().instance();
    // The cross-cast uses run-time type information and not qt_metacast, which gives an address
    // independent of the function under test.
    auto* const pluginPart = dynamic_cast<ZD::CAbstractPlugin*>(object);
    QVERIFY(pluginPart);
    // The plug-in part is the second base: a cast that returned the object itself would be wrong.
    QVERIFY(static_cast<void*>(pluginPart) != static_cast<void*>(object));
    // For an interface type, qobject_cast asks qt_metacast for the declared interface id, so this
    // is the route a host's own cast takes.
    QCOMPARE(qobject_cast<ZD::CAbstractPlugin*>(object), pluginPart);

    // constData() of a null QByteArray still points at an empty string. Without the isNull() test
    // the "null name" row would repeat the "empty name" row.
    void* const answer = object->qt_metacast(name.isNull() ? nullptr : name.constData());
    // Each assignment below converts from a typed pointer, so wanted keeps the address of that
    // particular base. The word "null" matches neither branch and leaves nullptr.
    void* wanted = nullptr;
    if (expected == QLatin1String("object"))
        wanted = object;
    else if (expected == QLatin1String("plugin part"))
        wanted = pluginPart;
    QCOMPARE(answer, wanted);
}

void TestPlugin::compatibleApps()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    // The number pins the value handed to the host, and the flags pin its meaning: should the SDK
    // header's constants change, the first check could still pass while the second fails.
    QCOMPARE(static_cast<int>(fx.plugin()->GetCompatibleApps()), 0x1800000);
    QCOMPARE(static_cast<int>(fx.plugin()->GetCompatibleApps()), ZD::CA_Studio | ZD::CA_Creator);
}

void TestPlugin::inertOperations_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* operation : {"Finalize", "GetToolBarsList", "GetMenusList", "GetDockWidgetList", "GetContextList"})
        QTest::newRow(operation) << QString::fromLatin1(operation);
}

void TestPlugin::inertOperations()
{
    QFETCH(QString, operation);

    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    // Drops whatever start() recorded, so the empty list expected at the end concerns the one
    // operation alone.
    fx.clearCalls();

    QToolBar toolBar;
    QMenu menu;
    QDockWidget dock;
    QAction action(nullptr);
    // Each list starts with one entry, so an operation that clears its list is noticed as well as
    // one that appends to it.
    QList<QToolBar*> toolBars{&toolBar};
    QList<QMenu*> menus{&menu};
    QList<QDockWidget*> docks{&dock};
    QList<QAction*> actions{&action};

    KR::Result result;
    // The last branch takes every name not matched before it. A new row needs a branch of its own,
    // or it would silently test GetContextList.
    if (operation == QLatin1String("Finalize"))
        result = fx.plugin()->Finalize();
    else if (operation == QLatin1String("GetToolBarsList"))
        result = fx.plugin()->GetToolBarsList(toolBars);
    else if (operation == QLatin1String("GetMenusList"))
        result = fx.plugin()->GetMenusList(menus);
    else if (operation == QLatin1String("GetDockWidgetList"))
        result = fx.plugin()->GetDockWidgetList(docks);
    else
        result = fx.plugin()->GetContextList(actions);

    QCOMPARE(result.code, KR::kNothingDone);
    QCOMPARE(toolBars, QList<QToolBar*>{&toolBar});
    QCOMPARE(menus, QList<QMenu*>{&menu});
    QCOMPARE(docks, QList<QDockWidget*>{&dock});
    QCOMPARE(actions, QList<QAction*>{&action});
    QVERIFY(fx.calls().isEmpty());
}

void TestPlugin::finalizeKeepsSectionAndConnections()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    // The QPointer turns null if the widget is destroyed, so the checks after Finalize can tell
    // without touching freed memory.
    QPointer<QWidget> section = fx.section();
    QVERIFY(section);

    QCOMPARE(fx.plugin()->Finalize().code, KR::kNothingDone);
    // Lets queued events run first, so that work which Finalize posted instead of doing at once
    // can still show.
    fx.processEvents();
    QVERIFY(section);

    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    QCOMPARE(sections.size(), 1);
    QVERIFY(sections.first());
    QCOMPARE(sections.first()->GetSectionWidget(), section.data());

    // Played still reaches the plug-in, and the section's own host signals still reach the section.
    fx.clearCalls();
    fx.host.Play();
    QCOMPARE(fx.calls(), QStringList{QStringLiteral("IsPlaying()")});
    QVERIFY(!section->isEnabled());
    fx.host.Stop();
    QVERIFY(section->isEnabled());
    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY(!fx.calls().isEmpty());
    // The first call tells the two listeners apart: the plug-in's playback handler asks
    // IsPlaying(), while the section's mode handler begins with GetSelectedObject().
    QCOMPARE(fx.calls().first(), QStringLiteral("GetSelectedObject()"));
}

void TestPlugin::failingResourceLeavesNoSection_data()
{
    QTest::addColumn<QString>("kind");
    // The kind "missing" matches none of the branches in the test, so the folder exists and stays
    // empty.
    QTest::newRow("folder without the resource file") << "missing";
    QTest::newRow("folder that does not exist") << "no folder";
    QTest::newRow("empty resource file") << "empty";
    QTest::newRow("resource header with garbage") << "garbage";
    QTest::newRow("truncated resource file") << "truncated";
    QTest::newRow("form text named as the resource file") << "text";
}

void TestPlugin::failingResourceLeavesNoSection()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    const QString file = dir.filePath(kRccName);
    if (kind == QLatin1String("no folder")) {
        folder = dir.filePath(QStringLiteral("absent"));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(tq::WriteFile(file, QByteArray()));
    } else if (kind == QLatin1String("garbage")) {
        // The 4 letters that begin a Qt binary resource, then 60 bytes of 0xff: 64 bytes whose
        // start looks right while the header fields after it are unusable.
        QVERIFY(tq::WriteFile(file, QByteArray("qres") + QByteArray(60, '\xff')));
    } else if (kind == QLatin1String("truncated")) {
        const QByteArray real = tq::ReadFile(QStringLiteral(TQ_RCC_FILE));
        // Makes sure the real file was read. With more than 64 bytes the half written below has at
        // least 32, so this row cannot turn into the empty-file row.
        QVERIFY(real.size() > 64);
        QVERIFY(tq::WriteFile(file, real.left(real.size() / 2)));
    } else if (kind == QLatin1String("text")) {
        QVERIFY(tq::WriteFile(file, tq::ReadFile(QStringLiteral(TQ_FORM_FILE))));
    }

    // The probe gets a host of its own, which keeps its calls out of the fixture's list.
    sim::SimulatedHost probeHost;
    ResourceProbe probe;
    const KR::Result sdkAnswer = probe.Probe(folder, &probeHost);
    // Guards the row itself: if the SDK accepted the folder, the comparison of codes below would
    // not be testing a failure.
    QVERIFY2(sdkAnswer.Failed(), "the SDK accepts this resource folder");

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    const KR::Result result = fx.initialize(folder);
    QCOMPARE(result.code, sdkAnswer.code);

    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    QCOMPARE(sections, QList<ZD::CSectionInterface*>{nullptr});
    // Registered Qt resources are shared by the whole process, so this also fails if an earlier
    // test left the module's resources registered.
    QVERIFY(!QFile::exists(QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui")));

    // Nothing was connected: the host's signals reach no one.
    EmitEveryHostSignal(fx.host);
    QCOMPARE(fx.calls(), QStringList());
}

void TestPlugin::successHandsOutTheSection()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize().code, KR::kOk);

    int sentinelValue = 0;
    // The address of a plain int, good only for comparing. It must not be dereferenced; it shows
    // that GetSectionList appends to the caller's list and keeps what is there.
    auto* const sentinel = reinterpret_cast<ZD::CSectionInterface*>(&sentinelValue);
    QList<ZD::CSectionInterface*> sections{sentinel};
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.first(), sentinel);
    ZD::CSectionInterface* const section = sections.at(1);
    QVERIFY(section);

    QWidget* const widget = section->GetSectionWidget();
    QVERIFY(widget);
    QCOMPARE(widget, fx.section());
    QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(nullptr));
    QCOMPARE(section->GetSectionType(), 4);
    QCOMPARE(section->GetSectionFlags(), 0x0F000010);
    QCOMPARE(section->GetSectionOption(), std::intptr_t(0));
    QVERIFY(section->AbleToShowSection());

    // The starting state is not assumed. Setting the opposite and then going back also catches a
    // setter that ignores its argument.
    const bool initial = section->GetSectionExpandState();
    section->SetSectionExpandState(!initial);
    QCOMPARE(section->GetSectionExpandState(), !initial);
    section->SetSectionExpandState(initial);
    QCOMPARE(section->GetSectionExpandState(), initial);

    QCOMPARE(widget->metaObject()->className(), "ZD::CAutoHideMeshSection");
    QCOMPARE(widget->metaObject()->superClass(), &QWidget::staticMetaObject);
    void* const abstractPart = widget->qt_metacast("CAbstractSection");
    QVERIFY(abstractPart);
    // qt_metacast returns an untyped address of the CAbstractSection part, so it has to be cast to
    // exactly that type first. Casting it straight to CSectionInterface would skip any pointer
    // adjustment between the two.
    QCOMPARE(static_cast<ZD::CSectionInterface*>(static_cast<ZD::CAbstractSection*>(abstractPart)), section);
    QVERIFY(abstractPart != static_cast<void*>(widget));
    QCOMPARE(widget->qt_metacast("ZD::CAutoHideMeshSection"), static_cast<void*>(widget));
    QCOMPARE(widget->qt_metacast("QWidget"), static_cast<void*>(widget));
    QCOMPARE(widget->qt_metacast("ZD::CAbstractSection"), static_cast<void*>(nullptr));

    // A second request hands out the same section again.
    QList<ZD::CSectionInterface*> again;
    fx.plugin()->GetSectionList(again);
    QCOMPARE(again, QList<ZD::CSectionInterface*>{section});
}

void TestPlugin::nullHostGivesUnwiredSection()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    // Calls the plug-in directly so that the host argument can be null. The fixture's own host
    // still exists, and its signals are used below to show that no one is connected.
    const KR::Result result = fx.plugin()->Initialize(QStringLiteral(TQ_PLUGIN_DIR), fx.dataDir(), nullptr);
    QCOMPARE(result.code, KR::kNoHostInterface);
    // The same code as a signed 32-bit number: 0x80000003, that is -2147483648 + 3.
    QCOMPARE(result.code, -2147483645);

    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    // Unlike a failing resource, a missing host still leaves a real section behind, although
    // Initialize reports an error.
    QCOMPARE(sections.size(), 1);
    QVERIFY(sections.first());
    QWidget* const widget = fx.section();
    QVERIFY(widget);
    QCOMPARE(sections.first()->GetSectionWidget(), widget);

    ZD::CAutoHideMeshSection* const state = fx.state();
    QVERIFY2(state, qPrintable(fx.lastError()));
    const std::vector<const void*> pointers = tq::UiPointers(state->Ui());
    // Checked before the loop, which would pass without looking at anything if the vector were
    // empty.
    QCOMPARE(pointers.size(), std::size_t(56));
    for (std::size_t i = 0; i < pointers.size(); ++i)
        QVERIFY2(!pointers[i], qPrintable(QStringLiteral("UI pointer %1 is set").arg(i)));
    // No form was loaded into it.
    QVERIFY(widget->findChildren<QWidget*>().isEmpty());

    // Neither the section nor the plug-in listens to any sender.
    QVERIFY(widget->isEnabled());
    EmitEveryHostSignal(fx.host);
    // The signals above ended with Stop, after which a connected plug-in would have enabled the
    // section again. This further Play leaves the host playing, so a stray connection would leave
    // the widget disabled.
    fx.host.Play();
    QCOMPARE(fx.calls(), QStringList());
    QVERIFY(widget->isEnabled());
}

void TestPlugin::playbackDecidesFromIsPlayingAlone_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("enabledBefore");
    // The opposite of playing in each row, whatever the signal and the earlier state. The third
    // and fourth rows let signal and answer disagree, and the last two start in the state they
    // must end in.
    QTest::addColumn<bool>("enabledAfter");

    QTest::newRow("Played while playing") << "Played" << true << true << false;
    QTest::newRow("Stopped while stopped") << "Stopped" << false << false << true;
    QTest::newRow("Played while the host reports stopped") << "Played" << false << false << true;
    QTest::newRow("Stopped while the host reports playing") << "Stopped" << true << true << false;
    QTest::newRow("Played while playing, already disabled") << "Played" << true << false << false;
    QTest::newRow("Stopped while stopped, already enabled") << "Stopped" << false << true << true;
}

void TestPlugin::playbackDecidesFromIsPlayingAlone()
{
    QFETCH(QString, signal);
    QFETCH(bool, playing);
    QFETCH(bool, enabledBefore);
    QFETCH(bool, enabledAfter);

    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QWidget* const section = fx.section();
    section->setEnabled(enabledBefore);
    // Sets the answer without host.Play() or host.Stop(), so that the signal sent below can
    // contradict it.
    fx.host.scene.playing = playing;
    fx.clearCalls();

    ZD::CEventSender* const sender = fx.host.eventSender();
    if (signal == QLatin1String("Played"))
        emit sender->Played();
    else
        emit sender->Stopped();

    QCOMPARE(section->isEnabled(), enabledAfter);
    // Exactly one question for each signal, and no other call to the host.
    QCOMPARE(fx.calls(), QStringList{QStringLiteral("IsPlaying()")});
}

void TestPlugin::playThenStopReenables()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QWidget* const section = fx.section();
    // Qt reports a child as disabled while an ancestor is, so this button shows whether disabling
    // the section reaches the controls inside it.
    auto* const button = fx.widget<QPushButton>("qtAutoHideMeshPushButton");
    QVERIFY(button);

    fx.clearCalls();
    fx.host.Play();
    QVERIFY(!section->isEnabled());
    // The user cannot reach the section while playback runs.
    QVERIFY(!button->isEnabled());
    fx.host.Stop();
    QVERIFY(section->isEnabled());
    QVERIFY(button->isEnabled());
    // The extra parentheses are needed: the commas inside the braces would otherwise split the
    // macro's arguments.
    QCOMPARE(fx.calls(), (QStringList{QStringLiteral("IsPlaying()"), QStringLiteral("IsPlaying()")}));
}

void TestPlugin::destroyedSectionIsNotReached()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QPointer<QWidget> section = fx.section();
    // Cleared before the delete, so that calls made while the widgets are being destroyed are
    // counted too.
    fx.clearCalls();
    delete section.data();
    fx.processEvents();
    QVERIFY(section.isNull());
    // Its dying form reaches no handler.
    QCOMPARE(fx.calls(), QStringList());

    fx.host.Play();
    fx.host.Stop();
    emit fx.host.eventSender()->Played();
    // The plug-in still asks, and then finds no section to act on.
    QCOMPARE(fx.calls(), (QStringList{QStringLiteral("IsPlaying()"), QStringLiteral("IsPlaying()"),
                                      QStringLiteral("IsPlaying()")}));

    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    // The entry is null and not a dangling pointer: the plug-in notices that its section was
    // destroyed from outside.
    QCOMPARE(sections, QList<ZD::CSectionInterface*>{nullptr});
}

void TestPlugin::destroyedPluginLeavesTheSection()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QPointer<QWidget> section = fx.section();
    // Watches the QObject side of the plug-in, while the delete below goes through a different
    // base.
    QPointer<QObject> instance = fx.loader().instance();
    QVERIFY(instance);

    // Through its core base, as the host destroys plug-ins.
    delete static_cast<ZD::CCoreBase*>(fx.plugin());
    fx.processEvents();
    // Null only if the delete through CCoreBase also ran the QObject destructor, which takes a
    // virtual destructor in that base.
    QVERIFY(instance.isNull());
    QVERIFY(section);

    // The host owns the section now: it still works, with its own connections.
    QVERIFY(section->isEnabled());
    fx.clearCalls();
    fx.host.Play();
    fx.host.Stop();
    // Stopped while the host reports playing would make a surviving playback handler disable the
    // section, which the checks below would notice; after the plain Play and Stop it would be
    // enabled again.
    fx.host.scene.playing = true;
    emit fx.host.eventSender()->Stopped();
    QCOMPARE(fx.calls(), QStringList());
    QVERIFY(section->isEnabled());

    // Changing tabs exercises the connections between the form and the section, which have to
    // survive without the plug-in object.
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    ZD::CAutoHideMeshSection* const state = fx.state();
    QCOMPARE(state->CurrentTab(), 1);
    QCOMPARE(state->CurrentList(), state->Ui().qtSemiListWidget);
    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY(!fx.calls().isEmpty());
    QCOMPARE(fx.calls().first(), QStringLiteral("GetSelectedObject()"));
    // isHidden() looks at the widget's own state. isVisible() would also require every parent to
    // be on screen.
    QVERIFY(!state->Ui().qtAutoHideMeshWidget->isHidden());
}

// The test class is declared in this .cpp, so its moc output has to be included here, after the
// class definition.
QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
