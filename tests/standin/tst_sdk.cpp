// The host SDK stand-in as the module meets it: resource registration of the plug-in base, the
// section base, the event sender's argument types, and the form builder's paths, lookup and loading.

#include "host/CZendralInterface.h"
#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CEventSender.h"
#include "host/sdk/CSectionInterface.h"
#include "host/sdk/CUiComponent.h"
#include "host/sdk/CWidgetBuilder.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QFile>
#include <QMetaType>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ZD;

namespace {

// Doubles as the probe for registration. The path exists only while a plug-in has the resource
// file registered, so the tests ask QFile::exists for it before InitResource, after it and after
// the plug-in is gone.
const QString kLayoutIni = QStringLiteral(":/plugin/TQAutoHideMesh/LayoutUI.ini");
const QString kFormInResource = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");
const QString kRccName = QStringLiteral("TQAutoHideMesh.rcc");

// Offscreen windows report features the platform lacks as warnings; they say nothing about the SDK.
QtMessageHandler g_guardHandler = nullptr;

// Sits in front of the guard's handler and passes on whatever it does not drop. Without the
// forwarding the guard would see no messages and the check in cleanup() would pass whatever Qt
// reported.
void DropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Both the type and the prefix must match, so the same text sent as a critical message still
    // reaches the guard, as does a warning that merely contains the phrase further on.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (g_guardHandler)
        g_guardHandler(type, context, message);
}

// Serves as an identity only. The tests compare its address with what GetHostInterface() returns,
// and its getters give null, so code under test that relied on a sub-interface would show up at
// once.
class CNullHost : public CZendralInterface {
public:
    CEventSender* GetEventSender() override { return nullptr; }
    CHideMeshInterface* GetHideMeshInterface() override { return nullptr; }
    CSceneInterface* GetSceneInterface() override { return nullptr; }
    CEditInterface* GetEditInterface() override { return nullptr; }
    CSelectionInterface* GetSelectionInterface() override { return nullptr; }
};

// Makes the abstract plug-in base instantiable. The overrides are stubs that report kNothingDone,
// so what the tests observe comes from the base class itself; the using-declarations make
// InitResource and GetHostInterface callable from the test functions.
class CTestPlugin : public CAbstractPlugin {
public:
    // The flag is optional and not owned. It is written during destruction, so it must outlive the
    // plug-in.
    explicit CTestPlugin(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~CTestPlugin() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    KR::Result Initialize(const QString&, const QString&, CZendralInterface*) override { return KR::kNothingDone; }
    KR::Result Finalize() override { return KR::kNothingDone; }
    KR::Result GetToolBarsList(QList<QToolBar*>&) override { return KR::kNothingDone; }
    KR::Result GetSectionList(QList<CSectionInterface*>&) override { return KR::kNothingDone; }
    KR::Result GetMenusList(QList<QMenu*>&) override { return KR::kNothingDone; }
    KR::Result GetDockWidgetList(QList<QDockWidget*>&) override { return KR::kNothingDone; }
    KR::Result GetContextList(QList<QAction*>&) override { return KR::kNothingDone; }
    ECompatibleApp GetCompatibleApps() override { return CA_None; }

    using CAbstractPlugin::GetHostInterface;
    using CAbstractPlugin::InitResource;

private:
    bool* m_destroyed;
};

// The smallest section that can be created. Only the widget pointer varies between instances,
// which lets sectionBase() tie the result of AbleToShowSection() to that pointer alone.
class CTestSection : public CAbstractSection {
public:
    explicit CTestSection(QWidget* widget) : m_widget(widget) {}
    std::int32_t GetSectionType() override { return 0; }
    std::int32_t GetSectionFlags() override { return 0; }
    std::intptr_t GetSectionOption() override { return 0; }
    QWidget* GetSectionWidget() override { return m_widget; }

private:
    QWidget* m_widget;
};

// Records what the builder looks like when it binds, and asks for a few names.
class CRecordingComponent : public CUiComponent {
public:
    // One request for BindWidgets. The class is held as text because a template argument cannot
    // come from a list filled at run time; Find() turns it back into a type.
    struct Lookup {
        QString className;
        QString name;
    };

    // Must be filled before InitUi, which is what triggers BindWidgets. The results land in found
    // at the same index, so found[3] answers lookups[3].
    std::vector<Lookup> lookups;
    int bindCalls = 0;
    // This and the next three fields are a snapshot from the moment of binding. They show what
    // state the builder guarantees to a component, which could no longer be read once InitUi has
    // returned.
    bool resolveModeSeen = false;
    std::size_t namesAtStart = 0;
    QObject* firstRoot = nullptr;
    QObject* secondRoot = nullptr;
    // Borrowed pointers into the loaded form. They die with the parent widget of that load, so
    // read them only while that parent exists.
    std::vector<QObject*> found;

    // Called by InitUi once the form is loaded. The state of the builder is recorded first and the
    // lookups run afterwards, because a failed lookup adds to the name list and would falsify
    // namesAtStart.
    void BindWidgets(CWidgetBuilder* builder) override
    {
        ++bindCalls;
        resolveModeSeen = builder->IsResolveMode();
        namesAtStart = builder->GetNameList().size();
        firstRoot = builder->GetFirstRoot();
        secondRoot = builder->GetSecondRoot();
        // A component may be bound more than once, as in initUiModuleFormFromResource(). Without
        // clearing, the second run would append, and index 0 would still point into the first,
        // destroyed form.
        found.clear();
        for (const Lookup& lookup : lookups)
            found.push_back(Find(*builder, lookup.className, lookup.name));
    }
    // Null before the first binding, since qobject_cast passes a null pointer through.
    QWidget* GetRootWidget() override { return qobject_cast<QWidget*>(firstRoot); }

    // Bridges from a class name in test data to the FindObject template. The comparison is exact
    // and there is no fallback to a base class, so a new class in a test table needs its own
    // branch here.
    static QObject* Find(CWidgetBuilder& builder, const QString& className, const QString& name)
    {
        if (className == QLatin1String("QWidget"))
            return builder.FindObject<QWidget>(name);
        if (className == QLatin1String("QCheckBox"))
            return builder.FindObject<QCheckBox>(name);
        if (className == QLatin1String("QGroupBox"))
            return builder.FindObject<QGroupBox>(name);
        if (className == QLatin1String("QLabel"))
            return builder.FindObject<QLabel>(name);
        if (className == QLatin1String("QListWidget"))
            return builder.FindObject<QListWidget>(name);
        if (className == QLatin1String("QPushButton"))
            return builder.FindObject<QPushButton>(name);
        if (className == QLatin1String("QRadioButton"))
            return builder.FindObject<QRadioButton>(name);
        if (className == QLatin1String("QTabWidget"))
            return builder.FindObject<QTabWidget>(name);
        if (className == QLatin1String("QVBoxLayout"))
            return builder.FindObject<QVBoxLayout>(name);
        if (className == QLatin1String("QHBoxLayout"))
            return builder.FindObject<QHBoxLayout>(name);
        if (className == QLatin1String("QFormLayout"))
            return builder.FindObject<QFormLayout>(name);
        if (className == QLatin1String("QGridLayout"))
            return builder.FindObject<QGridLayout>(name);
        // Ends the test program rather than returning null, because a null here would look like a
        // legitimate "not found" and a row expecting that would pass without testing anything.
        qFatal("no FindObject for %s", qPrintable(className));
        return nullptr;
    }
};

// GetNameList() is compared as a std::vector<QString>, and QCOMPARE wants the same type on both
// sides; the QStringList parameter allows a braced list of literals at the call.
std::vector<QString> Names(const QStringList& list)
{
    return std::vector<QString>(list.begin(), list.end());
}

// Other tests depend on details of this text. initUiFailures() cuts it at "<customwidgets>" and at
// the first "QColorButton" and replaces version="4.0", which occurs only in the ui tag.
// initUiLoadsForm() expects two items in horizontalLayout, the button at index 0 and the spacer at
// index 1. Both custom classes are declared as extending QWidget, so getting the real class proves
// that the builder creates it.
const char* const kSmallForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>SmallForm</class>
 <widget class="QWidget" name="SmallForm">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>200</width><height>120</height></rect>
  </property>
  <layout class="QVBoxLayout" name="verticalLayout">
   <item>
    <widget class="QColorButton" name="qtColor"/>
   </item>
   <item>
    <widget class="QComboDoubleSpinBox" name="qtSpin"/>
   </item>
   <item>
    <layout class="QHBoxLayout" name="horizontalLayout">
     <item>
      <widget class="QPushButton" name="qtPush">
       <property name="text">
        <string>Push</string>
       </property>
      </widget>
     </item>
     <item>
      <spacer name="horizontalSpacer">
       <property name="orientation">
        <enum>Qt::Horizontal</enum>
       </property>
      </spacer>
     </item>
    </layout>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>QColorButton</class>
   <extends>QWidget</extends>
   <header>QColorButton.h</header>
  </customwidget>
  <customwidget>
   <class>QComboDoubleSpinBox</class>
   <extends>QWidget</extends>
   <header>QComboDoubleSpinBox.h</header>
  </customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
)";

} // namespace

// Qt Test runs the private slots in order of declaration. initTestCase() comes once before the
// others, and a slot ending in _data fills the table for the slot of the same name, which then
// runs once per row. The helpers and members below are private but not slots, so they are not
// taken for tests.
class TestSdk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test function and after each data row, so a warning is charged
    // to the row that caused it. A test that provokes a Qt warning fails here even if its own
    // checks pass.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void initResource_data();
    void initResource();
    void initResourceKeepsNullHost();
    void failedInitResourceKeepsEarlierState();
    void loadUnloadLoopLeavesNothingRegistered();
    void pluginBaseDefaults();
    void deletingThroughCoreBaseDestroysPlugin();

    void sectionBase();

    void eventSenderTypesByName_data();
    void eventSenderTypesByName();
    void eventSenderSignalSpy();
    void eventSenderQueuedConnection();

    void presetPathDerivation_data();
    void presetPathDerivation();
    void builderStrings();

    void findObject_data();
    void findObject();
    void findObjectListsInOrder();

    void initUiLoadsForm();
    void initUiIntoParentWithLayout();
    void initUiReportsMissingNames();
    void initUiFailures_data();
    void initUiFailures();
    void initUiNullArguments();
    void initUiModuleFormFromResource();

private:
    QString CopyGoodRcc(const QTemporaryDir& dir, const QString& name = kRccName);
    QString WriteForm(const QByteArray& contents, const QString& name = QStringLiteral("Form.ui"));

    // Shared by the tests that write forms, and removed together with the test object. WriteForm()
    // uses one default file name, so each such test writes its form anew instead of relying on an
    // earlier one.
    QTemporaryDir m_dir;
    // Two hosts with different addresses let a test tell a kept host pointer from a replaced one.
    CNullHost m_host;
    CNullHost m_otherHost;
};

void TestSdk::initTestCase()
{
    // The order matters: the guard goes in first and the filter on top of it, so that the handler
    // returned by the second call is the one to forward to. The other way round, the filter would
    // not see a message before the guard does.
    tq::installWarningGuard();
    QtMessageHandler previous = qInstallMessageHandler(DropPlatformLimitations);
    // If the filter were already installed, storing it as its own successor would make it call
    // itself without end on the first message it forwards.
    if (previous != DropPlatformLimitations)
        g_guardHandler = previous;
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(QStringLiteral(TQ_RCC_FILE)), TQ_RCC_FILE);
    // Establishes the baseline. Were the path present before any registration, each later check
    // that it exists would prove nothing.
    QVERIFY(!QFile::exists(kLayoutIni));
}

// Returns the full path of the copy, or an empty string if copying failed, which callers check
// through isEmpty().
QString TestSdk::CopyGoodRcc(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    // QFile::copy refuses to overwrite an existing file, so an earlier copy has to go first. That
    // there may be nothing to remove is fine, hence the unused result.
    QFile::remove(path);
    return QFile::copy(QStringLiteral(TQ_RCC_FILE), path) ? path : QString();
}

// Returns the path of the written form, or an empty string on failure. An existing file of that
// name in m_dir is meant to be replaced by the new contents.
QString TestSdk::WriteForm(const QByteArray& contents, const QString& name)
{
    const QString path = m_dir.filePath(name);
    return tq::WriteFile(path, contents) ? path : QString();
}

// Only the first two rows succeed. The others divide into bad contents under a correct name and a
// good file reached through a wrong folder or name; in the second group the file is intact, so the
// failure has to come from how the path is put together or checked.
void TestSdk::initResource_data()
{
    QTest::addColumn<QString>("file");      // what lies in the folder under kRccName ("" = nothing)
    QTest::addColumn<QString>("subfolder"); // folder handed over, relative to the temporary dir
    QTest::addColumn<QString>("rccName");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("good file") << "good"
                               << "plugins" << kRccName << true;
    QTest::newRow("folder with trailing slash") << "good"
                                                << "plugins/" << kRccName << true;
    QTest::newRow("missing file") << ""
                                  << "plugins" << kRccName << false;
    QTest::newRow("empty file") << "empty"
                                << "plugins" << kRccName << false;
    QTest::newRow("not a resource file") << "garbage"
                                         << "plugins" << kRccName << false;
    // The first 24 bytes are genuine and the length is unchanged, so neither a look at the start
    // of the file nor a comparison of sizes is enough to reject it.
    QTest::newRow("resource header, damaged body") << "damaged"
                                                   << "plugins" << kRccName << false;
    QTest::newRow("truncated to half") << "half"
                                       << "plugins" << kRccName << false;
    // The mildest damage in the table: all bytes but the last are right, so the row passes only if
    // a loss at the very end is noticed too.
    QTest::newRow("last byte missing") << "short1"
                                       << "plugins" << kRccName << false;
    QTest::newRow("folder is a file name") << "good"
                                           << "plugins/TQAutoHideMesh.rcc" << kRccName << false;
    // From plugins/sub this name would lead to plugins/TQAutoHideMesh.rcc, which exists and is
    // good. Failure is therefore expected because of the form of the name, not because nothing is
    // found.
    QTest::newRow("name climbs out with ../") << "good"
                                              << "plugins/sub"
                                              << "../" + kRccName << false;
    // As in the row above, the joined path would reach the good file. The name must be a plain
    // file name; folders belong in the first argument.
    QTest::newRow("name with a folder") << "good"
                                        << ""
                                        << "plugins/" + kRccName << false;
    QTest::newRow("name with a backslash") << "good"
                                           << "plugins"
                                           << "sub\\" + kRccName << false;
    // Joined to plugins/sub, this names the plugins folder, which exists but is not a file.
    QTest::newRow("name is ..") << "good"
                                << "plugins/sub"
                                << ".." << false;
    QTest::newRow("empty name") << "good"
                                << "plugins"
                                << "" << false;
}

void TestSdk::initResource()
{
    QFETCH(QString, file);
    QFETCH(QString, subfolder);
    QFETCH(QString, rccName);
    QFETCH(bool, succeeds);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Creates both levels at once, plugins for the resource file and plugins/sub for the rows that
    // start one folder deeper.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("plugins/sub")));
    const QByteArray good = tq::ReadFile(QStringLiteral(TQ_RCC_FILE));
    // Ensures that the cuts below leave something to test. In particular good.size() - 24 must be
    // positive, as it is used as a length.
    QVERIFY(good.size() > 100);
    // Stays empty for the "empty" row, which matches none of the branches below and yet gets a
    // file written. That is how an existing file of zero bytes differs from the "missing file"
    // row, where nothing is written.
    QByteArray contents;
    if (file == QLatin1String("good"))
        contents = good;
    else if (file == QLatin1String("garbage"))
        contents = QByteArray("this is not a resource file at all, just text\n").repeated(20);
    else if (file == QLatin1String("damaged"))
        contents = good.left(24) + QByteArray(good.size() - 24, '\xff');
    else if (file == QLatin1String("half"))
        contents = good.left(good.size() / 2);
    else if (file == QLatin1String("short1"))
        contents = good.left(good.size() - 1);
    // The file goes to plugins/ under the proper name in every row that has one; only the
    // arguments of InitResource vary, not the place of the file.
    if (!file.isEmpty())
        QVERIFY(tq::WriteFile(dir.filePath(QStringLiteral("plugins/") + kRccName), contents));

    // Guards against a registration left by the previous row, which would make a failing
    // InitResource look as if it had worked.
    QVERIFY(!QFile::exists(kLayoutIni));
    {
        // The inner scope ends the plug-in's life before the last check, which looks at the work
        // of its destructor.
        CTestPlugin plugin;
        const KR::Result result =
            plugin.InitResource(dir.filePath(subfolder), rccName, QStringLiteral("second"), &m_host);
        if (succeeds) {
            // Success is shown three ways: the code is 0, both files in the resource can be
            // reached, and the host has been stored.
            QCOMPARE(result.code, 0);
            QVERIFY(QFile::exists(kLayoutIni));
            QVERIFY(!tq::ReadFile(kFormInResource).isEmpty());
            QCOMPARE(plugin.GetHostInterface(), static_cast<CZendralInterface*>(&m_host));
        } else {
            // This comes before the exact comparison so that a wrong sign is reported with its
            // number.
            QVERIFY2(result.code < 0, qPrintable(QString::number(result.code)));
            // The conversion reads the bit pattern as signed: 0x80000004 is 2147483652 unsigned
            // and becomes -2147483644, so the code is negative as the line above demands.
            QCOMPARE(result.code, static_cast<std::int32_t>(0x80000004u));
            QVERIFY(!QFile::exists(kLayoutIni));
            // The host was handed over in this call too, so null here means that a failed call
            // does not store it.
            QCOMPARE(plugin.GetHostInterface(), nullptr);
        }
    }
    // The base's destructor takes its registration back.
    QVERIFY(!QFile::exists(kLayoutIni));
}

// A null host is accepted as it is. InitResource reports success and registers the file, so
// success alone does not promise that GetHostInterface() can be dereferenced.
void TestSdk::initResourceKeepsNullHost()
{
    QTemporaryDir dir;
    QVERIFY(!CopyGoodRcc(dir).isEmpty());
    CTestPlugin plugin;
    QCOMPARE(plugin.InitResource(dir.path(), kRccName, QString(), nullptr).code, 0);
    QVERIFY(QFile::exists(kLayoutIni));
    QCOMPARE(plugin.GetHostInterface(), nullptr);
}

void TestSdk::failedInitResourceKeepsEarlierState()
{
    QTemporaryDir dir;
    QVERIFY(!CopyGoodRcc(dir).isEmpty());
    // Gives two different failures to try below: Empty.rcc exists but has no contents, while
    // Missing.rcc is never created.
    QVERIFY(tq::WriteFile(dir.filePath(QStringLiteral("Empty.rcc")), QByteArray()));
    {
        CTestPlugin plugin;
        QCOMPARE(plugin.InitResource(dir.path(), kRccName, QString(), &m_host).code, 0);
        // The failing calls hand over the other host. Had they stored it before finding the error,
        // the comparison with m_host below would reveal it.
        QVERIFY(plugin.InitResource(dir.path(), QStringLiteral("Empty.rcc"), QString(), &m_otherHost).Failed());
        QVERIFY(plugin.InitResource(dir.path(), QStringLiteral("Missing.rcc"), QString(), &m_otherHost).Failed());
        QCOMPARE(plugin.GetHostInterface(), static_cast<CZendralInterface*>(&m_host));
        QVERIFY(QFile::exists(kLayoutIni));

        // A second success replaces the first: one registration, the new host.
        QCOMPARE(plugin.InitResource(dir.path(), kRccName, QString(), &m_otherHost).code, 0);
        QCOMPARE(plugin.GetHostInterface(), static_cast<CZendralInterface*>(&m_otherHost));
    }
    // A single destruction must be enough after two successful calls. If the second call had added
    // a registration without withdrawing the first, the path would still exist here.
    QVERIFY(!QFile::exists(kLayoutIni));
}

// Repeats the whole cycle in one process. A registration surviving a round would keep the path
// alive, and the message names the round in which that first happened.
void TestSdk::loadUnloadLoopLeavesNothingRegistered()
{
    QTemporaryDir dir;
    QVERIFY(!CopyGoodRcc(dir).isEmpty());
    for (int round = 0; round < 5; ++round) {
        auto plugin = std::make_unique<CTestPlugin>();
        QCOMPARE(plugin->InitResource(dir.path(), kRccName, QString(), &m_host).code, 0);
        QVERIFY(QFile::exists(kLayoutIni));
        // Destroys the plug-in now rather than at the end of the loop body, so that the check can
        // follow.
        plugin.reset();
        QVERIFY2(!QFile::exists(kLayoutIni), qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

// A fresh plug-in has no current application and no host. SetCurrentApp() may be called repeatedly
// and the last value counts; RestoreLayout(), which CTestPlugin does not override, answers
// kNothingDone.
void TestSdk::pluginBaseDefaults()
{
    CTestPlugin plugin;
    QCOMPARE(plugin.GetCurrentApp(), CA_None);
    plugin.SetCurrentApp(CA_Creator);
    QCOMPARE(plugin.GetCurrentApp(), CA_Creator);
    plugin.SetCurrentApp(CA_Studio);
    QCOMPARE(plugin.GetCurrentApp(), CA_Studio);
    QCOMPARE(plugin.RestoreLayout().code, KR::kNothingDone);
    QCOMPARE(plugin.GetHostInterface(), nullptr);
}

void TestSdk::deletingThroughCoreBaseDestroysPlugin()
{
    QTemporaryDir dir;
    QVERIFY(!CopyGoodRcc(dir).isEmpty());
    bool destroyed = false;
    auto* plugin = new CTestPlugin(&destroyed);
    QCOMPARE(plugin->InitResource(dir.path(), kRccName, QString(), &m_host).code, 0);
    // The static type is now the lowest base, so the delete reaches ~CTestPlugin() only through a
    // virtual destructor. The flag proves that the derived part ran, and the vanished resource
    // path that CAbstractPlugin's part ran as well.
    CCoreBase* core = plugin;
    delete core;
    QVERIFY(destroyed);
    QVERIFY(!QFile::exists(kLayoutIni));
}

void TestSdk::sectionBase()
{
    QWidget widget;
    CTestSection withWidget(&widget);
    CTestSection withoutWidget(nullptr);
    // Sections start out expanded, without anyone having set it.
    QVERIFY(withWidget.GetSectionExpandState());
    withWidget.SetSectionExpandState(false);
    QVERIFY(!withWidget.GetSectionExpandState());
    withWidget.SetSectionExpandState(true);
    QVERIFY(withWidget.GetSectionExpandState());

    // Calling through const references to the interface also pins down that AbleToShowSection() is
    // a const member of CSectionInterface; a change of that would stop this from compiling.
    const CSectionInterface& shown = withWidget;
    const CSectionInterface& empty = withoutWidget;
    QVERIFY(shown.AbleToShowSection());
    QVERIFY(!empty.AbleToShowSection());

    // Deleting through the interface runs the whole destructor chain.
    bool destroyed = false;
    // Sets the flag in the most derived destructor, the one that would be left out if a class in
    // the chain lacked a virtual destructor.
    struct CCountedSection : CTestSection {
        explicit CCountedSection(bool* flag) : CTestSection(nullptr), m_flag(flag) {}
        ~CCountedSection() override { *m_flag = true; }
        bool* m_flag;
    };
    CSectionInterface* section = new CCountedSection(&destroyed);
    delete section;
    QVERIFY(destroyed);
}

// Each enum appears with and without its namespace. Names are plain text to the meta type system,
// so both spellings have to be registered, and both must lead to the same id.
void TestSdk::eventSenderTypesByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("expected");

    QTest::newRow("EDialogMode") << QByteArray("EDialogMode") << qMetaTypeId<EDialogMode>();
    QTest::newRow("ZD::EDialogMode") << QByteArray("ZD::EDialogMode") << qMetaTypeId<EDialogMode>();
    QTest::newRow("EFileType") << QByteArray("EFileType") << qMetaTypeId<EFileType>();
    QTest::newRow("ZD::EFileType") << QByteArray("ZD::EFileType") << qMetaTypeId<EFileType>();
}

void TestSdk::eventSenderTypesByName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, expected);
    // Created before the lookup because QMetaType::type() knows only names that are already
    // registered, and any registration done by the constructor must have taken place.
    CEventSender sender;
    QCOMPARE(QMetaType::type(name.constData()), expected);
    // Without this, two unknown types would compare equal above and the row would pass.
    QVERIFY(expected != QMetaType::UnknownType);
}

void TestSdk::eventSenderSignalSpy()
{
    CEventSender sender;
    // A spy stores arguments as QVariant, so it can record the enum parameters only if their types
    // are known to the meta type system.
    QSignalSpy modes(&sender, &CEventSender::DialogModeChanged);
    QSignalSpy files(&sender, &CEventSender::FileLoaded);
    QSignalSpy played(&sender, &CEventSender::Played);
    QVERIFY(modes.isValid());
    QVERIFY(files.isValid());

    emit sender.DialogModeChanged(DM_HideMeshEdit);
    // The number is meant to travel through the signal and the spy unchanged; line by line, the
    // second emission must come back as exactly 77.
    emit sender.DialogModeChanged(static_cast<EDialogMode>(77));
    emit sender.FileLoaded(FT_Avatar);
    emit sender.Played();
    QCOMPARE(modes.count(), 2);
    // The first index picks the emission and the second the argument within it.
    QCOMPARE(modes.at(0).at(0).value<EDialogMode>(), DM_HideMeshEdit);
    QCOMPARE(static_cast<int>(modes.at(1).at(0).value<EDialogMode>()), 77);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(0).value<EFileType>(), FT_Avatar);
    QCOMPARE(played.count(), 1);
}

// A queued call has to copy its arguments into an event by way of their meta types. An
// unregistered enum would make Qt print a warning and drop the call, so the lists below would stay
// empty.
void TestSdk::eventSenderQueuedConnection()
{
    CEventSender sender;
    QObject receiver;
    std::vector<int> modes;
    std::vector<int> files;
    // The receiver serves as context for the lambda: the call is delivered through the event loop
    // of its thread, and the connection ends with it.
    connect(
        &sender, &CEventSender::DialogModeChanged, &receiver, [&modes](EDialogMode mode) { modes.push_back(mode); },
        Qt::QueuedConnection);
    connect(
        &sender, &CEventSender::FileLoaded, &receiver, [&files](EFileType type) { files.push_back(type); },
        Qt::QueuedConnection);
    // Connected by name, as older host code does.
    QSignalSpy byName(&sender, SIGNAL(DialogModeChanged(ZD::EDialogMode)));
    // The SIGNAL text must match the signature that moc recorded, including the ZD:: qualifier. A
    // mismatch gives an invalid spy instead of a compile error.
    QVERIFY(byName.isValid());

    emit sender.DialogModeChanged(DM_NoSection53);
    emit sender.FileLoaded(FT_Cloth);
    // Shows that delivery really is deferred. Nothing has returned to the event loop since the
    // emit, so a filled list would mean a direct call.
    QVERIFY(modes.empty());
    // QTRY_COMPARE runs the event loop until the values agree or time runs out, which is what lets
    // the queued calls arrive. The enums arrive as plain integers, 53 for DM_NoSection53 and 3 for
    // FT_Cloth.
    QTRY_COMPARE(modes, (std::vector<int>{53}));
    QTRY_COMPARE(files, (std::vector<int>{3}));
    QCOMPARE(byName.count(), 1);
}

// The rule behind the rows is that everything after the last dot is replaced by "preset", and a
// path without a dot is left as it is. So "a.b.c" becomes "a.b.preset" and "name." becomes
// "name.preset".
void TestSdk::presetPathDerivation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("preset");

    QTest::newRow("form in resource") << ":/a/b/Form.ui"
                                      << ":/a/b/Form.preset";
    QTest::newRow("module form") << kFormInResource << ":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.preset";
    QTest::newRow("no dot") << "noDot"
                            << "noDot";
    // The last dot is searched in the whole path, not just in the file name. In "/dir.v2/file" it
    // lies in the folder, so "v2/file" is replaced and the file name is lost.
    QTest::newRow("dot only in a folder") << "/dir.v2/file"
                                          << "/dir.preset";
    QTest::newRow("several dots") << "a.b.c"
                                  << "a.b.preset";
    QTest::newRow("trailing dot") << "name."
                                  << "name.preset";
    QTest::newRow("leading dot") << ".hidden"
                                 << ".preset";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSdk::presetPathDerivation()
{
    QFETCH(QString, path);
    QFETCH(QString, preset);
    CWidgetBuilder builder;
    // A different path goes in first so that a preset left over from it would show. This matters
    // for "noDot" and the empty path, where no extension is replaced and a stale value could
    // otherwise go unnoticed.
    builder.SetUiFilePath(QStringLiteral("/earlier/Other.ui"));
    builder.SetUiFilePath(path);
    QCOMPARE(builder.GetUiFilePath(), path);
    QCOMPARE(builder.GetPresetPath(), preset);
}

void TestSdk::builderStrings()
{
    CWidgetBuilder builder;
    // A new builder is in collect mode, in which FindObject only lists names. Resolving has to be
    // switched on, by SetResolveMode() or in the course of InitUi.
    QVERIFY(!builder.IsResolveMode());
    QVERIFY(builder.GetNameList().empty());
    QCOMPARE(builder.GetFirstRoot(), nullptr);
    QCOMPARE(builder.GetSecondRoot(), nullptr);
    QVERIFY(builder.GetUiFilePath().isEmpty());
    QVERIFY(builder.GetPresetPath().isEmpty());
    QVERIFY(builder.GetSecondString().isEmpty());
    QVERIFY(builder.GetLayoutIniPath().isEmpty());

    builder.SetSecondString(QStringLiteral("second string"));
    builder.SetLayoutIniPath(kLayoutIni);
    QCOMPARE(builder.GetSecondString(), QStringLiteral("second string"));
    QCOMPARE(builder.GetLayoutIniPath(), kLayoutIni);
    // The paths are independent of each other.
    QVERIFY(builder.GetUiFilePath().isEmpty());
    // Setting the form path derives the preset path as well; the checks after it make sure that
    // this leaves the other two strings alone.
    builder.SetUiFilePath(QStringLiteral("x.ui"));
    QCOMPARE(builder.GetLayoutIniPath(), kLayoutIni);
    QCOMPARE(builder.GetSecondString(), QStringLiteral("second string"));
}

// The rows spell out the search order in resolve mode: the first root's own name, then its
// descendants, then the descendants of the second root. A name that is not found, or found only
// with the wrong class, is listed and gives null. In collect mode the name is listed and the
// result is null even if the object exists.
void TestSdk::findObject_data()
{
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<bool>("withSecondRoot");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // "" = null; else the found object's path tag
    QTest::addColumn<bool>("listed");

    QTest::newRow("root name matches: the root, children not searched") << true << true << "QWidget"
                                                                        << "Root"
                                                                        << "root" << false;
    // The exception among the failures. Once the first root's name matches, the search is over, so
    // a wrong class gives null without an entry in the list, and a component gets no report of the
    // mismatch.
    QTest::newRow("root name matches, wrong class: null, not listed") << true << true << "QPushButton"
                                                                      << "Root"
                                                                      << "" << false;
    QTest::newRow("direct child") << true << true << "QCheckBox"
                                  << "qtCheck"
                                  << "first/qtCheck" << false;
    QTest::newRow("nested child") << true << true << "QLabel"
                                  << "label"
                                  << "first/box/label" << false;
    QTest::newRow("subclass counts") << true << true << "QWidget"
                                     << "qtCheck"
                                     << "first/qtCheck" << false;
    // The object of that name is a plain QWidget. To the caller this is the same as a missing
    // object; the next row finds it by asking for QWidget.
    QTest::newRow("wrong class child: listed") << true << true << "QTabWidget"
                                               << "qtTabWidget"
                                               << "" << true;
    QTest::newRow("plain widget by QWidget") << true << true << "QWidget"
                                             << "qtTabWidget"
                                             << "first/qtTabWidget" << false;
    QTest::newRow("layout") << true << true << "QVBoxLayout"
                            << "innerLayout"
                            << "first/box/innerLayout" << false;
    QTest::newRow("layout of another class") << true << true << "QHBoxLayout"
                                             << "innerLayout"
                                             << "" << true;
    QTest::newRow("nested layout") << true << true << "QGridLayout"
                                   << "grid"
                                   << "first/box/innerLayout/grid" << false;
    QTest::newRow("only under the second root") << true << true << "QPushButton"
                                                << "onlySecond"
                                                << "second/onlySecond" << false;
    QTest::newRow("first root wins over second") << true << true << "QRadioButton"
                                                 << "both"
                                                 << "first/both" << false;
    // The two roots are not treated alike: the second one, which InitUi fills with the parent
    // widget, is searched for descendants but is never a result itself.
    QTest::newRow("second root's own name not compared") << true << true << "QWidget"
                                                         << "Second"
                                                         << "" << true;
    QTest::newRow("no second root") << true << false << "QPushButton"
                                    << "onlySecond"
                                    << "" << true;
    QTest::newRow("case differs") << true << true << "QLabel"
                                  << "Label"
                                  << "" << true;
    QTest::newRow("case differs on the root") << true << true << "QWidget"
                                              << "root"
                                              << "" << true;
    QTest::newRow("missing") << true << true << "QListWidget"
                             << "qtNothing"
                             << "" << true;
    QTest::newRow("collect mode: root name listed, null") << false << true << "QWidget"
                                                          << "Root"
                                                          << "" << true;
    QTest::newRow("collect mode: child listed, null") << false << true << "QCheckBox"
                                                      << "qtCheck"
                                                      << "" << true;
}

void TestSdk::findObject()
{
    QFETCH(bool, resolve);
    QFETCH(bool, withSecondRoot);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, listed);

    QWidget first;
    first.setObjectName(QStringLiteral("Root"));
    first.setProperty("tag", "root");
    // Marks objects with their position in the tree. Names cannot identify the result, since
    // "Root" and "both" are each used twice on purpose.
    auto tag = [](QObject* object, const char* text) {
        object->setProperty("tag", QByteArray(text));
        return object;
    };
    auto* check = new QCheckBox(&first);
    check->setObjectName(QStringLiteral("qtCheck"));
    tag(check, "first/qtCheck");
    auto* notATab = new QWidget(&first);
    notATab->setObjectName(QStringLiteral("qtTabWidget"));
    tag(notATab, "first/qtTabWidget");
    auto* box = new QGroupBox(&first);
    box->setObjectName(QStringLiteral("box"));
    auto* inner = new QVBoxLayout(box);
    inner->setObjectName(QStringLiteral("innerLayout"));
    tag(inner, "first/box/innerLayout");
    // Created without a parent; addLayout() makes it a child of inner, which puts it one level
    // deeper than the layout and lets the row "nested layout" test a search through layouts.
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("grid"));
    inner->addLayout(grid);
    tag(grid, "first/box/innerLayout/grid");
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("label"));
    tag(label, "first/box/label");
    inner->addWidget(label);
    // A child with the root's name: found only if the root test were skipped.
    auto* namesake = new QPushButton(&first);
    namesake->setObjectName(QStringLiteral("Root"));
    tag(namesake, "first/Root");
    // Placed inside box, deeper than its namesake under the second root. The row "first root wins
    // over second" thus shows that the order of the roots counts and not the depth.
    auto* both = new QRadioButton(box);
    both->setObjectName(QStringLiteral("both"));
    tag(both, "first/both");

    QWidget second;
    second.setObjectName(QStringLiteral("Second"));
    tag(&second, "second");
    auto* onlySecond = new QPushButton(&second);
    onlySecond->setObjectName(QStringLiteral("onlySecond"));
    tag(onlySecond, "second/onlySecond");
    auto* bothSecond = new QRadioButton(&second);
    bothSecond->setObjectName(QStringLiteral("both"));
    tag(bothSecond, "second/both");

    CWidgetBuilder builder;
    builder.SetResolveMode(resolve);
    // With withSecondRoot false the second root is null, which the search has to tolerate.
    builder.SetRoots(&first, withSecondRoot ? &second : nullptr);
    QObject* result = CRecordingComponent::Find(builder, className, name);
    if (expected.isEmpty()) {
        QCOMPARE(result, nullptr);
    } else {
        QVERIFY(result);
        QCOMPARE(result->property("tag").toString(), expected);
    }
    // Compares the whole list, so a name entered twice or an unexpected extra entry fails as well.
    QCOMPARE(builder.GetNameList(), listed ? std::vector<QString>{name} : std::vector<QString>{});
}

void TestSdk::findObjectListsInOrder()
{
    QWidget root;
    root.setObjectName(QStringLiteral("Root"));
    auto* label = new QLabel(&root);
    label->setObjectName(QStringLiteral("label"));

    CWidgetBuilder builder;
    builder.SetRoots(&root, nullptr);
    // The label exists, but the builder is still in collect mode, so it is listed together with
    // the layout that does not exist.
    builder.FindObject<QLabel>(QStringLiteral("label"));
    builder.FindObject<QVBoxLayout>(QStringLiteral("layout"));
    QCOMPARE(builder.GetNameList(), Names({"label", "layout"}));

    // Collected names stay until they are cleared. Without this they would stand in front of the
    // missing names gathered in resolve mode.
    builder.ClearNameList();
    builder.SetResolveMode(true);
    QCOMPARE(builder.FindObject<QLabel>(QStringLiteral("label")), label);
    QCOMPARE(builder.FindObject<QPushButton>(QStringLiteral("b")), nullptr);
    QCOMPARE(builder.FindObject<QWidget>(QStringLiteral("Root")), &root);
    QCOMPARE(builder.FindObject<QGroupBox>(QStringLiteral("a")), nullptr);
    // Only the two failures are listed, in the order of the requests. "b" is asked for before "a"
    // so that a sorted list would be told apart from one in call order.
    QCOMPARE(builder.GetNameList(), Names({"b", "a"}));
}

void TestSdk::initUiLoadsForm()
{
    const QString path = WriteForm(kSmallForm);
    QVERIFY(!path.isEmpty());
    CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    // Points to a file that does not exist. The load below must still return 0, so a missing
    // layout file is no error.
    builder.SetLayoutIniPath(m_dir.filePath(QStringLiteral("NoSuch.ini")));
    CRecordingComponent component;
    // The checks below address these by position, for example found[3] for qtPush and found[5] for
    // horizontalLayout. Insert new lookups at the end.
    component.lookups = {{"QWidget", "SmallForm"},
                         {"QWidget", "qtColor"},
                         {"QWidget", "qtSpin"},
                         {"QPushButton", "qtPush"},
                         {"QVBoxLayout", "verticalLayout"},
                         {"QHBoxLayout", "horizontalLayout"}};

    QWidget parent;
    QCOMPARE(builder.InitUi(&parent, &component, &m_host, true).code, 0);

    QCOMPARE(component.bindCalls, 1);
    QVERIFY(component.resolveModeSeen);
    QCOMPARE(component.namesAtStart, std::size_t(0));
    // An empty list after binding means that all six lookups succeeded, which is what the code 0
    // stands for.
    QVERIFY(builder.GetNameList().empty());
    auto* top = qobject_cast<QWidget*>(component.firstRoot);
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("SmallForm"));
    // The roots during binding are the loaded form first and the given parent second.
    QCOMPARE(component.secondRoot, &parent);
    QCOMPARE(top->parentWidget(), &parent);
    QCOMPARE(component.found[0], top);
    // The lookup asked only for a QWidget, which a placeholder widget would satisfy too. The cast
    // proves that the custom class itself was created.
    QVERIFY(qobject_cast<QColorButton*>(component.found[1]));
    QVERIFY(qobject_cast<QComboDoubleSpinBox*>(component.found[2]));
    QVERIFY(component.found[3]);
    QCOMPARE(static_cast<QPushButton*>(component.found[3])->text(), QStringLiteral("Push"));
    QVERIFY(component.found[4]);
    QVERIFY(component.found[5]);
    QCOMPARE(static_cast<QHBoxLayout*>(component.found[5])->count(), 2);
    QVERIFY(static_cast<QHBoxLayout*>(component.found[5])->itemAt(1)->spacerItem());

    // Laid out inside the parent, without margins, so the form fills it.
    auto* layout = qobject_cast<QVBoxLayout*>(parent.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(layout->indexOf(top) >= 0);
    parent.resize(400, 300);
    parent.show();
    // Geometry is settled only when the window is shown and its layout has been activated, so
    // comparing before this would see stale sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The form states 200 by 120 for itself, but the layout has to stretch it to the parent,
    // resized to 400 by 300 above.
    QCOMPARE(top->geometry(), parent.rect());
    QVERIFY(top->isVisible());
}

// A layout that the parent already has is extended and not replaced. The label keeps index 0 and
// the form is appended at index 1. The call also shows that InitUi works with a null host.
void TestSdk::initUiIntoParentWithLayout()
{
    const QString path = WriteForm(kSmallForm);
    CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    CRecordingComponent component;

    QWidget parent;
    auto* existing = new QHBoxLayout(&parent);
    auto* before = new QLabel(QStringLiteral("before"), &parent);
    existing->addWidget(before);
    QCOMPARE(builder.InitUi(&parent, &component, nullptr, false).code, 0);
    QCOMPARE(parent.layout(), existing);
    QCOMPARE(existing->count(), 2);
    QCOMPARE(existing->itemAt(1)->widget(), qobject_cast<QWidget*>(component.firstRoot));
}

void TestSdk::initUiReportsMissingNames()
{
    const QString path = WriteForm(kSmallForm);
    CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    // Names left from an earlier collecting pass do not count.
    builder.FindObject<QWidget>(QStringLiteral("fromCollecting"));
    CRecordingComponent component;
    // Only the first request can be met. qtMissing does not exist, qtPush is a QPushButton and not
    // a QCheckBox, qtcolor differs in case, and verticalLayout is a QVBoxLayout and not a
    // QFormLayout.
    component.lookups = {{"QWidget", "qtColor"},
                         {"QWidget", "qtMissing"},
                         {"QCheckBox", "qtPush"},
                         {"QWidget", "qtcolor"},
                         {"QFormLayout", "verticalLayout"}};

    QWidget parent;
    // Missing names do not count as a failed load: the code is kNothingDone rather than 0, and the
    // names can be read from the builder afterwards.
    QCOMPARE(builder.InitUi(&parent, &component, &m_host, true).code, KR::kNothingDone);
    QCOMPARE(component.bindCalls, 1);
    // InitUi has emptied the list before binding. Otherwise "fromCollecting" would be reported as
    // missing from the form.
    QCOMPARE(component.namesAtStart, std::size_t(0));
    QVERIFY(qobject_cast<QColorButton*>(component.found[0]));
    QCOMPARE(builder.GetNameList(), Names({"qtMissing", "qtPush", "qtcolor", "verticalLayout"}));
    // The form is loaded all the same.
    QVERIFY(parent.findChild<QColorButton*>(QStringLiteral("qtColor")));
}

void TestSdk::initUiFailures_data()
{
    QTest::addColumn<QString>("kind");
    const QByteArray good(kSmallForm);

    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty path") << "emptyPath";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("cut inside a tag") << "cutInTag";
    QTest::newRow("not XML") << "text";
    QTest::newRow("binary") << "binary";
    QTest::newRow("XML, not a form") << "html";
    QTest::newRow("form without a widget") << "noWidget";
    QTest::newRow("form of an old version") << "oldVersion";
}

void TestSdk::initUiFailures()
{
    QFETCH(QString, kind);
    const QByteArray good(kSmallForm);
    QString path;
    // Each branch prepares one kind of bad input, and "emptyPath" matches none, so its path stays
    // empty. "truncated" keeps the complete widget tree but never closes the ui tag; "cutInTag"
    // ends in the middle of an attribute at "QColo". The binary sample passes its length
    // explicitly because its first byte is zero and would otherwise end the string at once.
    if (kind == QLatin1String("missing"))
        path = m_dir.filePath(QStringLiteral("NoSuchForm.ui"));
    else if (kind == QLatin1String("folder"))
        path = m_dir.path();
    else if (kind == QLatin1String("empty"))
        path = WriteForm(QByteArray(), kind + ".ui");
    else if (kind == QLatin1String("truncated"))
        path = WriteForm(good.left(good.indexOf("<customwidgets>")), kind + ".ui");
    else if (kind == QLatin1String("cutInTag"))
        path = WriteForm(good.left(good.indexOf("QColorButton") + 5), kind + ".ui");
    else if (kind == QLatin1String("text"))
        path = WriteForm("This is not a form.\nJust some words.\n", kind + ".ui");
    else if (kind == QLatin1String("binary"))
        path = WriteForm(QByteArray("\x00\x01\x02\xff\xfe", 5).repeated(50), kind + ".ui");
    else if (kind == QLatin1String("html"))
        path = WriteForm("<html><body><widget class=\"QWidget\" name=\"x\"/></body></html>", kind + ".ui");
    else if (kind == QLatin1String("noWidget"))
        path = WriteForm("<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><class>X</class></ui>\n", kind + ".ui");
    else if (kind == QLatin1String("oldVersion"))
        path = WriteForm(QByteArray(kSmallForm).replace("version=\"4.0\"", "version=\"3.3\""), kind + ".ui");
    // An empty path is intended for "emptyPath" alone. In the other rows it means that the form
    // could not be written, and the failure seen below would have the wrong cause.
    QVERIFY(kind == QLatin1String("emptyPath") || !path.isEmpty());

    CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    CRecordingComponent component;
    component.lookups = {{"QWidget", "SmallForm"}};
    QWidget parent;
    const KR::Result result = builder.InitUi(&parent, &component, &m_host, true);
    QVERIFY2(result.Failed(), qPrintable(QString::number(result.code)));
    // A failed load must leave no trace: the component is not called, the parent has neither a new
    // layout nor children, and no name is listed. A caller can therefore use the same parent
    // again.
    QCOMPARE(component.bindCalls, 0);
    QCOMPARE(parent.layout(), nullptr);
    QVERIFY(parent.findChildren<QWidget*>().isEmpty());
    QVERIFY(builder.GetNameList().empty());
}

void TestSdk::initUiNullArguments()
{
    // The form itself is good, so the failures below can only come from the null pointers.
    const QString path = WriteForm(kSmallForm);
    CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    CRecordingComponent component;
    QWidget parent;
    QVERIFY(builder.InitUi(nullptr, &component, &m_host, true).Failed());
    QCOMPARE(component.bindCalls, 0);
    QVERIFY(builder.InitUi(&parent, nullptr, &m_host, true).Failed());
    // With a null component the parent is valid and the form could be loaded, yet nothing may be
    // added to it.
    QVERIFY(parent.findChildren<QWidget*>().isEmpty());
}

// The module's own form, from the registered resource file, loads without a single Qt warning and
// creates the maker's widget classes.
void TestSdk::initUiModuleFormFromResource()
{
    QTemporaryDir dir;
    QVERIFY(!CopyGoodRcc(dir).isEmpty());
    // Declared after dir, so it is destroyed first and takes back the registration while the file
    // still exists. It also has to stay alive during the load, since both paths given to the
    // builder lead into the resource.
    CTestPlugin plugin;
    QCOMPARE(plugin.InitResource(dir.path(), kRccName, QString(), &m_host).code, 0);

    CWidgetBuilder builder;
    builder.SetUiFilePath(kFormInResource);
    builder.SetLayoutIniPath(kLayoutIni);
    CRecordingComponent component;
    component.lookups = {{"QWidget", "TQAutoHideMeshSection"}, {"QWidget", "qtAvatarColorButton"},
                         {"QWidget", "qtClothColorButton"},    {"QWidget", "qtToleranceComboDoubleSpinBox"},
                         {"QTabWidget", "qtTabWidget"},        {"QVBoxLayout", "verticalLayout"}};
    {
        // The first form goes away with this parent at the end of the block. The pointers in
        // component.found then dangle until the next InitUi fills the list again.
        QWidget parent;
        QCOMPARE(builder.InitUi(&parent, &component, &m_host, true).code, 0);
        QCOMPARE(component.found[0], component.firstRoot);
        QVERIFY(qobject_cast<QColorButton*>(component.found[1]));
        QVERIFY(qobject_cast<QColorButton*>(component.found[2]));
        QVERIFY(qobject_cast<QComboDoubleSpinBox*>(component.found[3]));
        QVERIFY(component.found[4]);
        QVERIFY(component.found[5]);
    }
    // The same form straight from the source tree.
    builder.SetUiFilePath(QStringLiteral(TQ_FORM_FILE));
    QWidget parent;
    // Builder and component are reused on purpose: a second load with another path and parent has
    // to start afresh, and found[3] now refers to the new form.
    QCOMPARE(builder.InitUi(&parent, &component, &m_host, true).code, 0);
    QVERIFY(qobject_cast<QComboDoubleSpinBox*>(component.found[3]));
}

// Supplies main() with the application object that must exist before any QWidget is created. The
// moc output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestSdk)
#include "tst_sdk.moc"
