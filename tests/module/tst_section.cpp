// The section's foundation as the host and the user meet it: the state that InitSection leaves, the form's
// starting tab, the builder's paths, and the wiring of every group, list and host signal to its handler.

#include "host/sdk/CEventSender.h"
#include "host/sdk/CWidgetBuilder.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelProbes.h"
#include "tests/support/PanelScene.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The expected call lines and the "avatar=7" checks below spell this handle out as the digit 7, so
// a new value here means new expectations there too.
constexpr ZD::ObjectHandle kAvatar = 7;
// The object selected when the file loads: its groups become the default group names.
constexpr ZD::ObjectHandle kDefaultsHolder = 9;

// The path resolves only while a compiled resource is registered, so its absence before a test and
// its presence afterwards both carry meaning.
const QString kFormResource = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");

// Avatar groups: one default group ("Arm") and one custom group with its semi form.
void SetUpScene(sim::SimulatedHost& host)
{
    // "Arm" counts as a default group because the defaults holder has a group of that name too;
    // "Custom" is missing there, which makes it a custom group. The order matters: it comes back
    // in the name list that row 11 of the wiring table expects.
    host.scene.AddAvatar(kAvatar, {QStringLiteral("Arm"), QStringLiteral("Custom"), QStringLiteral("Custom_Semi")});
    host.scene.AddAvatar(kDefaultsHolder, {QStringLiteral("Arm"), QStringLiteral("Leg"), QStringLiteral("Head")});
    host.scene.currentAvatar = kAvatar;
    host.scene.objectList = {kAvatar};
}

// One step of a scenario, as the host or the user takes it:
//   file            the file loads while kDefaultsHolder is selected; then the avatar is selected
//   mode:N          the host announces dialog mode N
//   select          the host selects the avatar
//   tab:N           a click on tab N
//   row:LIST:N      a click on row N of the list
//   click:NAME      a click on the button
//   combo:TEXT      a choice in the category drop-down
//   edit:TEXT       the open item editor gets TEXT and Return
bool RunStep(tq::ModuleFixture& fx, const QString& step, QString* error)
{
    // The colon separates the parts, so "row:qtGeneralListWidget:0" gives three of them, and an
    // argument must not contain a colon itself. value() yields an empty string for a part that is
    // absent, which toInt() turns into 0: a bare "tab" would click tab 0.
    const QStringList parts = step.split(QLatin1Char(':'));
    const QString& verb = parts.first();
    bool done = true;
    if (verb == QLatin1String("file")) {
        // The section reads the default names from whatever is selected during the load, so the
        // holder must be selected before LoadFile. The call GetHideGroupNames(9, []) in wiring row
        // 3 shows this.
        fx.host.scene.selected = kDefaultsHolder;
        fx.host.LoadFile(ZD::FT_Avatar);
        // Assigned directly rather than through SelectObject as the "select" step does, so the
        // avatar is simply the selected object by the time a mode is announced.
        fx.host.scene.selected = kAvatar;
    } else if (verb == QLatin1String("mode")) {
        fx.host.AnnounceDialogMode(static_cast<ZD::EDialogMode>(parts.value(1).toInt()));
    } else if (verb == QLatin1String("select")) {
        fx.host.SelectObject(kAvatar);
    } else if (verb == QLatin1String("tab")) {
        done = fx.selectTab(parts.value(1).toInt());
    } else if (verb == QLatin1String("row")) {
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData() stays valid for the whole call. Don't split this line and keep only the
        // pointer.
        done = fx.clickListRow(parts.value(1).toLatin1().constData(), parts.value(2).toInt());
    } else if (verb == QLatin1String("click")) {
        done = fx.clickButton(parts.value(1).toLatin1().constData());
    } else if (verb == QLatin1String("combo")) {
        done = fx.chooseCategory(parts.value(1));
    } else if (verb == QLatin1String("edit")) {
        done = fx.typeInEditorAndCommit(parts.value(1));
    } else {
        *error = QStringLiteral("unknown step ") + step;
        // Returns at once because the message is already complete; the fixture knows nothing about
        // an unknown verb, so its lastError() would not help.
        return false;
    }
    // The step text goes in front of the fixture's message, so a failing scenario names the step
    // that broke it.
    if (!done)
        *error = step + QStringLiteral(": ") + fx.lastError();
    return done;
}

// Stops at the first failure, since later steps build on the state the earlier ones leave, and the
// error then names the real culprit. An empty list succeeds, which wiring row 3 relies on.
bool RunSteps(tq::ModuleFixture& fx, const QStringList& steps, QString* error)
{
    for (const QString& step : steps) {
        if (!RunStep(fx, step, error))
            return false;
    }
    return true;
}

// Builds the line the call log shows for one overlay colour. Slot 3 takes the avatar colour and
// slot 0 the cloth colour. The alpha is fixed text, not taken from the QColor: 0.300000012 is how
// the float 0.3f prints with nine significant digits.
QString ColourLine(std::int32_t slot, const QColor& colour)
{
    // The division is done in float, because the text must match a logged float: nine significant
    // digits are enough to tell any two floats apart, while a double quotient could print other
    // last digits. The ends are exact: 255 prints as 1 and 0 as 0.
    const auto channel = [](int value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(static_cast<float>(value) / 255.0f));
        return QString::fromLatin1(buffer);
    };
    return QStringLiteral("SetOverlayColor(%1, [%2, %3, %4, 0.300000012])")
        .arg(slot)
        .arg(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

// What the user can see of the section: every widget's visibility and enabled state, both lists, the
// combo box, the tab, and the section's own state.
QStringList Snapshot(tq::ModuleFixture& fx)
{
    // The lines come in a fixed order for an unchanged widget tree, so two snapshots of the same
    // section can be compared as plain lists, and the first differing line names the widget that
    // changed.
    QStringList lines;
    QWidget* const root = fx.section();
    lines << QStringLiteral("section visible=%1 enabled=%2").arg(root->isVisible()).arg(root->isEnabled());
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // A widget without an object name has no label to be compared under, so it is left out.
        if (widget->objectName().isEmpty())
            continue;
        lines << QStringLiteral("%1 visible=%2 enabled=%3")
                     .arg(widget->objectName())
                     .arg(widget->isVisible())
                     .arg(widget->isEnabled());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            lines << QStringLiteral("%1 checked=%2").arg(widget->objectName()).arg(button->isChecked());
    }
    // Both lists are read whichever tab is in front, so a change to the hidden page's list shows
    // up as well.
    for (const char* list : {"qtGeneralListWidget", "qtSemiListWidget"}) {
        lines << QLatin1String(list) + QStringLiteral(" rows=") + fx.listRows(list).join(QLatin1Char(';'));
        lines << QLatin1String(list) + QStringLiteral(" current=") + QString::number(fx.currentRow(list));
    }
    if (auto* combo = fx.widget<QComboBox>("qtSortComboBox"))
        lines << QStringLiteral("combo %1 of %2").arg(combo->currentText()).arg(combo->count());
    // The state is used without a null check, so the fixture must have been started successfully
    // before a snapshot is taken.
    const ZD::CAutoHideMeshSection* const state = fx.state();
    lines << QStringLiteral("tab=%1 group=%2 avatar=%3")
                 .arg(state->CurrentTab())
                 .arg(ZD::ToQString(state->CurrentGroupName()))
                 .arg(state->Avatar());
    return lines;
}

// A copy of the real form whose qtTabWidget starts on tabIndex (and, with thirdPage, holds a third page
// "qtThirdTab" after the Semi page), with the real layout and preset files, compiled as TQAutoHideMesh.rcc
// into folder.
bool BuildResource(const QString& folder, int tabIndex, QByteArray* form, QString* error, bool thirdPage = false)
{
    // TQ_FORM_FILE must be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    QFile source(QStringLiteral(TQ_FORM_FILE));
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + source.fileName();
        return false;
    }
    QString text = QString::fromUtf8(source.readAll());
    // Both positions bound the search below: the property has to stand after the tab widget's name
    // and before its first page, otherwise it belongs to some other widget.
    const int tabWidget = text.indexOf(QStringLiteral("name=\"qtTabWidget\""));
    const int firstPage = text.indexOf(QStringLiteral("<widget"), tabWidget);
    // Three groups, so that only the digits in the middle are replaced and the surrounding markup
    // keeps its exact form: <number>0</number> becomes <number>1</number> for tabIndex 1.
    static const QRegularExpression currentIndex(
        QStringLiteral("(<property name=\"currentIndex\">\\s*<number>)(\\d+)(</number>)"));
    const QRegularExpressionMatch match = currentIndex.match(text, tabWidget);
    // Also covers a form without any page: firstPage is then -1, and every match starts after
    // that. The test for tabWidget comes first, since a negative start would have made the two
    // searches above count from the end of the text.
    if (tabWidget < 0 || !match.hasMatch() || match.capturedStart() > firstPage) {
        *error = QStringLiteral("the form has no currentIndex property on qtTabWidget");
        return false;
    }
    // The match offsets hold only as long as the text is unchanged, so this comes before the page
    // is inserted. tabWidget stays valid afterwards, because it lies in front of the replaced
    // digits.
    text.replace(match.capturedStart(2), match.capturedLength(2), QString::number(tabIndex));
    if (thirdPage) {
        // The tab widget closes just before the widget that follows it in the form.
        const int next = text.indexOf(QStringLiteral("name=\"widget\""), tabWidget);
        // Searches backwards from the following widget, so the tag found is the nearest closing
        // one, that of the tab widget itself. The check of next is needed because lastIndexOf
        // takes a negative start as counted from the end.
        const int tabWidgetEnd = next < 0 ? -1 : text.lastIndexOf(QStringLiteral("</widget>"), next);
        if (tabWidgetEnd < 0) {
            *error = QStringLiteral("the form has no end of qtTabWidget before \"widget\"");
            return false;
        }
        // Inserted in front of the closing tag, the page becomes the tab widget's last child,
        // which puts it at index 2 after General and Semi.
        text.insert(tabWidgetEnd, QStringLiteral("<widget class=\"QWidget\" name=\"qtThirdTab\"><attribute "
                                                 "name=\"title\"><string>Third</string></attribute></widget>\n"));
    }
    *form = text.toUtf8();
    // The caller gets the exact bytes that were compiled, so it can compare them with what the
    // section loaded. If an earlier step fails, form is left untouched.
    return tq::BuildResourceFile(folder, *form, error);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls each test once per
// row of its _data slot. Every test that needs the module makes its own ModuleFixture, so host
// scene, call log and section start fresh, and a test must not count on anything an earlier one
// did.
class TestSection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void initialState();
    void initialColourSends();
    void startingTabComesFromTheForm_data();
    void startingTabComesFromTheForm();
    void thirdPageKeepsTheCurrentList();
    void builderPaths_data();
    void builderPaths();
    void presetPathDerivation_data();
    void presetPathDerivation();
    void expandButtonDoesNothing();
    void bothDelegatesReachTheEditHandler_data();
    void bothDelegatesReachTheEditHandler();
    void wiring_data();
    void wiring();
    void destroyedSectionHearsNothing();
};

void TestSection::initTestCase()
{
    // Runs once, before the first fixture exists, so that warnings given while the module loads
    // are caught as well.
    tq::installWarningGuard();
}

void TestSection::cleanup()
{
    // Runs after each test and each data row. The fixture is a local of the test and is gone by
    // then, so a warning from tearing down the section is charged to the row that caused it.
    TQ_VERIFY_NO_WARNINGS();
}

void TestSection::initialState()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    ZD::CAutoHideMeshSection* const state = fx.state();
    QVERIFY2(state, qPrintable(fx.lastError()));

    QCOMPARE(state->CurrentTab(), 0);
    // Checked for null first: the lookup by name can give null too, and two null pointers would
    // pass the comparison below.
    QVERIFY(state->CurrentList());
    QCOMPARE(state->CurrentList(), fx.widget<QListWidget>("qtGeneralListWidget"));
    QCOMPARE(state->Ui().qtGeneralListWidget, fx.widget<QListWidget>("qtGeneralListWidget"));
    QVERIFY(state->CurrentGroupName().empty());
    QCOMPARE(state->Avatar(), ZD::ObjectHandle(0));

    QWidget* const editArea = fx.widget<QWidget>("qtAutoHideMeshWidget");
    QVERIFY(editArea);
    // isHidden() is true only if the widget itself is hidden, whereas a false isVisible() could
    // also come from a hidden parent. That makes this a statement about the edit area alone.
    QVERIFY(editArea->isHidden());
    QVERIFY(fx.section()->isVisible());

    auto* const tolerance = fx.widget<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    QVERIFY2(tolerance, qPrintable(fx.lastError()));
    QCOMPARE(tolerance->Value(), 0.0);

    auto* const avatarButton = fx.widget<QColorButton>("qtAvatarColorButton");
    auto* const clothButton = fx.widget<QColorButton>("qtClothColorButton");
    QVERIFY2(avatarButton && clothButton, qPrintable(fx.lastError()));
    // Opaque, although the overlay constants carry the alpha 0.3.
    QCOMPARE(avatarButton->GetColor(), QColor(0, 255, 0, 255));
    QCOMPARE(clothButton->GetColor(), QColor(255, 0, 0, 255));

    // The section talks to the host it was given.
    fx.clearCalls();
    // With no avatar known, the section still makes both display calls and passes handle 0. Wiring
    // row 14 is the same click with avatar 7.
    QVERIFY2(fx.clickButton("qtDisplayPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(),
             (QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(0, false)", "ApplyHideMeshDisplay(0, true)"}));
    // No default names before a file loads: a refill with no category chosen lists none.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList());
    // No category chosen: the combo box's first fill keeps its first category.
    QCOMPARE(tq::RestoredCategory(fx), QStringLiteral("Arm"));
}

void TestSection::initialColourSends()
{
    // The setters of the initial state run after the wiring: only a real change of a widget's value is
    // heard, so the expectation depends on the widgets' own defaults.
    const QColorButton freshButton;
    const QComboDoubleSpinBox freshSpinBox;
    const QColor green(0, 255, 0, 255);
    const QColor red(255, 0, 0, 255);
    QStringList expected;
    // rgba() includes the alpha, so a default with the same hue but another opacity counts as a
    // change. The avatar colour is expected twice in a row, the cloth colour once.
    if (freshButton.GetColor().rgba() != green.rgba())
        expected << ColourLine(3, green) << ColourLine(3, green);
    if (freshButton.GetColor().rgba() != red.rgba())
        expected << ColourLine(0, red);
    // Nothing is expected if the spin box already stands at 0, because setting an equal value is
    // not heard. The total is then 2 + 1 + 0 = 3 lines, as checked below.
    if (freshSpinBox.Value() != 0.0)
        expected << QStringLiteral("SetTolerance(0)");
    // The widget library's default is neither colour, so both buttons report their change.
    QCOMPARE(expected.size(), 3);

    tq::ModuleFixture fx;
    // Uses isLoaded() and initialize() separately and never clears the log, so the comparison
    // below also proves that loading the module sends nothing of its own.
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize().code, KR::kOk);
    QCOMPARE(fx.calls(), expected);
    // Written out by hand, because the other lines come from ColourLine on the expected side: a
    // mistake in that helper would otherwise be hard to tell from a mistake in the section.
    QCOMPARE(expected.first(), QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])"));
    QCOMPARE(expected.last(), QStringLiteral("SetOverlayColor(0, [1, 0, 0, 0.300000012])"));

    // The host keeps what it was sent.
    const std::array<float, 4> avatar{0.0f, 1.0f, 0.0f, 0.3f};
    const std::array<float, 4> cloth{1.0f, 0.0f, 0.0f, 0.3f};
    // The arrays are compared exactly, without tolerance, so the stored alpha must be the very
    // float 0.3f.
    QCOMPARE(fx.host.scene.overlayColors.at(3), avatar);
    QCOMPARE(fx.host.scene.overlayColors.at(0), cloth);
}

void TestSection::startingTabComesFromTheForm_data()
{
    QTest::addColumn<int>("formTab");
    QTest::addColumn<int>("expectedTab");
    QTest::addColumn<QString>("expectedList");

    // The list name is a plain literal; Qt Test stores it as a QString, which is what the column
    // and QFETCH ask for.
    QTest::newRow("form on the General page") << 0 << 0 << "qtGeneralListWidget";
    QTest::newRow("form on the Semi page") << 1 << 1 << "qtSemiListWidget";
}

void TestSection::startingTabComesFromTheForm()
{
    QFETCH(int, formTab);
    QFETCH(int, expectedTab);
    QFETCH(QString, expectedList);

    // No earlier test left a resource registered under the module's paths.
    QVERIFY(!QFile::exists(kFormResource));

    // Declared before the fixture, so it is destroyed after it: the folder with the compiled
    // resource has to outlive the module that uses it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray form;
    QString error;
    QVERIFY2(BuildResource(folder.path(), formTab, &form, &error), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);

    // The modified form is the one the section loaded.
    QFile loaded(kFormResource);
    QVERIFY(loaded.open(QIODevice::ReadOnly));
    // Byte for byte, because a section that had loaded the regular form would still pass the row
    // that starts on tab 0.
    QCOMPARE(loaded.readAll(), form);
    auto* const tabs = fx.widget<QTabWidget>("qtTabWidget");
    QVERIFY2(tabs, qPrintable(fx.lastError()));
    QCOMPARE(tabs->currentIndex(), formTab);

    ZD::CAutoHideMeshSection* const state = fx.state();
    QCOMPARE(state->CurrentTab(), expectedTab);
    QVERIFY(state->CurrentList());
    QCOMPARE(state->CurrentList(), fx.widget<QListWidget>(expectedList.toLatin1().constData()));
}

// A form with a third page: turning to it leaves the list of the page before current, so that list is the
// one refilled (default names whole, as neither tab forms them) and the one the group commands act on; the
// Semi list keeps what it showed, and the viewport shows no group for the third page.
void TestSection::thirdPageKeepsTheCurrentList()
{
    // As in the test above, the folder comes before the fixture so that it is removed last.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray form;
    QString error;
    QVERIFY2(BuildResource(folder.path(), 0, &form, &error, true), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    auto* const tabs = fx.widget<QTabWidget>("qtTabWidget");
    QVERIFY2(tabs, qPrintable(fx.lastError()));
    QCOMPARE(tabs->count(), 3);

    sim::Scene& scene = fx.host.scene;
    // Object 5 is selected only during the load and supplies the default names; avatar 7 holds the
    // same two groups and is the one worked on.
    scene.AddAvatar(5, {"Arm", "Leg_Semi_L"});
    scene.AddAvatar(7, {"Arm", "Leg_Semi_L"});
    scene.AddObject(8, sim::ObjectKind::Cloth);
    scene.objectList = {20, 7};
    scene.currentAvatar = 7;
    scene.selected = 5;
    fx.host.LoadFile(ZD::FT_Avatar);
    // The cloth is selected while the mode is announced, so the section has to take its avatar
    // from currentAvatar and not from the selection. The calls with handle 7 below confirm it.
    scene.selected = 8;
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY2(fx.chooseCategory("Leg"), qPrintable(fx.lastError()));
    // The Semi list shows its own rows; then the user goes back to General and picks its group.
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    // Green marks a group the avatar holds, and avatar 7 holds "Leg_Semi_L".
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi_L|green|"});
    QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    // The General tab forms "Leg" out of the default name "Leg_Semi_L". The avatar has no group of
    // exactly that name, so the row has no colour.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Leg||"});
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Leg"), qPrintable(fx.lastError()));
    // Changing the category while General is in front leaves the Semi list on its old "Leg" row.
    // That makes the later checks sharp: a refill of the Semi list under category "Arm" could not
    // leave "Leg_Semi_L" there.
    QVERIFY2(fx.chooseCategory("Arm"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));

    fx.clearCalls();
    QVERIFY2(fx.selectTab(2), qPrintable(fx.lastError()));

    // The General list is refilled, the Arm row made current again; no group is shown for the third page.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Arm|green|"});
    QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Arm"));
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi_L|green|"});
    // -1 is Qt's value for no current row, so a command that looked at the Semi list would find no
    // group to work on.
    QCOMPARE(fx.currentRow("qtSemiListWidget"), -1);
    QCOMPARE(fx.calls(), (QStringList{"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])", "GetObjectList([], true)",
                                      "GetSelectedObject()", "GetCurrentAvatar(0)", "GetHideGroupNames(7, [])"}));
    // In default mode Rename and New stay disabled; the scenarios that click them choose the
    // custom mode first.
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=1"));

    // Delete and Assign act on the General list's current group.
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtAsignGroupPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls().first(), QStringLiteral("SetHideGroup(\"Arm\", true, true)"));
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi_L|green|"});
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtDeletePushButton"), qPrintable(fx.lastError()));
    // Only the first two calls are compared, since the refill after the removal makes further
    // calls of its own.
    QCOMPARE(fx.calls().mid(0, 2), (QStringList{"GetCurrentAvatar(0)", "RemoveHideGroup(7, \"Arm\", true, true)"}));
    // The avatar no longer holds it: the refilled General list leaves it uncoloured.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Arm||"});
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi_L|green|"});
}

void TestSection::builderPaths_data()
{
    QTest::addColumn<QString>("second");
    // A null string makes the fixture pass its own data folder, while the next row's empty string
    // is passed on as it is. The two must stay distinct, so don't replace QString() by an empty
    // literal.
    QTest::newRow("the data folder") << QString();
    QTest::newRow("empty string") << QStringLiteral("");
    QTest::newRow("folder with dots, blanks and umlauts") << QStringLiteral("/home/jürgen/My Zendral.v7/data");
}

void TestSection::builderPaths()
{
    QFETCH(QString, second);

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize(QStringLiteral(TQ_PLUGIN_DIR), second).code, KR::kOk);
    const ZD::CAutoHideMeshSection* const state = fx.state();
    QVERIFY2(state, qPrintable(fx.lastError()));
    const ZD::CWidgetBuilder& builder = state->WidgetBuilder();

    // The three resource paths are the same in every row: they don't depend on the second string,
    // whatever it holds.
    QCOMPARE(builder.GetUiFilePath(), QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui"));
    QCOMPARE(builder.GetPresetPath(), QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.preset"));
    QCOMPARE(builder.GetLayoutIniPath(), QStringLiteral(":/plugin/TQAutoHideMesh/LayoutUI.ini"));
    // Tests isNull() and not isEmpty(), since the empty string is a value of its own that has to
    // come back unchanged.
    QCOMPARE(builder.GetSecondString(), second.isNull() ? fx.dataDir() : second);
    // The three paths name files of the registered resource.
    QVERIFY(QFile::exists(builder.GetUiFilePath()));
    QVERIFY(QFile::exists(builder.GetPresetPath()));
    QVERIFY(QFile::exists(builder.GetLayoutIniPath()));
}

void TestSection::presetPathDerivation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("preset");

    // The rule the rows pin down: everything from the last dot on is replaced by ".preset", and a
    // path without a dot is returned unchanged.
    QTest::newRow("form path") << ":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui"
                               << ":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.preset";
    QTest::newRow("no dot") << "/forms/section"
                            << "/forms/section";
    // The last dot is looked for in the whole path, not just in the file name. Here it sits in
    // "/forms.v2", so ".v2/section" is replaced and "/forms.preset" remains.
    QTest::newRow("dot only in a folder name") << "/forms.v2/section"
                                               << "/forms.preset";
    // Only the last of the three dots counts: ".ui" goes, while ".v2" and ".old" stay.
    QTest::newRow("several dots") << "/forms.v2/section.old.ui"
                                  << "/forms.v2/section.old.preset";
    QTest::newRow("trailing dot") << "section."
                                  << "section.preset";
    QTest::newRow("dot first") << ".ui"
                               << ".preset";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSection::presetPathDerivation()
{
    QFETCH(QString, path);
    QFETCH(QString, preset);

    // A builder on its own is enough: the preset path follows from the form path alone, with no
    // module or host involved.
    ZD::CWidgetBuilder builder;
    builder.SetUiFilePath(path);
    QCOMPARE(builder.GetUiFilePath(), path);
    QCOMPARE(builder.GetPresetPath(), preset);
}

void TestSection::expandButtonDoesNothing()
{
    tq::ModuleFixture fx;
    SetUpScene(fx.host);
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QString error;
    QVERIFY2(
        RunSteps(fx,
                 {QStringLiteral("file"), QStringLiteral("mode:52"),
                  QStringLiteral("click:qtCustomHideGroupRadioButton"), QStringLiteral("row:qtGeneralListWidget:0")},
                 &error),
        qPrintable(error));
    const QStringList before = Snapshot(fx);
    // Makes sure there is a current row to lose; without one, a button that cleared the selection
    // would leave an equal snapshot.
    QVERIFY(before.contains(QStringLiteral("qtGeneralListWidget current=0")));
    fx.clearCalls();

    QVERIFY2(fx.clickButton("qtExpandPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(Snapshot(fx), before);
    // Nor does it make a category choice for the combo box's next refill.
    QCOMPARE(tq::RestoredCategory(fx), QStringLiteral("Arm"));
}

void TestSection::bothDelegatesReachTheEditHandler_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("delegateOf");
    QTest::addColumn<QString>("group");

    // The handler works on the current tab's list, whichever delegate committed.
    QTest::newRow("General delegate, General tab") << 0 << "qtGeneralListWidget"
                                                   << "Custom";
    QTest::newRow("Semi delegate, Semi tab") << 1 << "qtSemiListWidget"
                                             << "Custom_Semi";
    // The crossed rows are the ones that count: a handler tied to the committing delegate's list
    // would pass the two straight rows but find no current row here. The expected group therefore
    // follows the tab, not the delegate.
    QTest::newRow("General delegate, Semi tab") << 1 << "qtGeneralListWidget"
                                                << "Custom_Semi";
    QTest::newRow("Semi delegate, General tab") << 0 << "qtSemiListWidget"
                                                << "Custom";
}

void TestSection::bothDelegatesReachTheEditHandler()
{
    QFETCH(int, tab);
    QFETCH(QString, delegateOf);
    QFETCH(QString, group);

    tq::ModuleFixture fx;
    SetUpScene(fx.host);
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    const QString currentList = tab == 1 ? QStringLiteral("qtSemiListWidget") : QStringLiteral("qtGeneralListWidget");
    QString error;
    // The order is needed: the tab decides which list is current, the custom mode fills it with
    // the custom group, and only then is there a row 0 to click.
    QVERIFY2(
        RunSteps(fx,
                 {QStringLiteral("file"), QStringLiteral("mode:52"), QStringLiteral("tab:%1").arg(tab),
                  QStringLiteral("click:qtCustomHideGroupRadioButton"), QStringLiteral("row:%1:0").arg(currentList)},
                 &error),
        qPrintable(error));
    QCOMPARE(fx.currentText(currentList.toLatin1().constData()), group);
    fx.clearCalls();

    auto* const list = fx.widget<QListWidget>(delegateOf.toLatin1().constData());
    QVERIFY(list && list->itemDelegate());
    // Emitted straight from the delegate with no editor open, so the item's text is unchanged and
    // the handler sees a rename of the group to itself. That is why RenameCalls gets the same name
    // twice.
    emit list->itemDelegate()->commitData(nullptr);
    fx.processEvents();

    QCOMPARE(fx.calls(), tq::RenameCalls(group, group));
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), group);
}

void TestSection::wiring_data()
{
    // Calls made by the setup steps are cleared from the log; only those of the action are
    // compared with "leading".
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("leading");
    // True compares the whole log, false only its start, for actions whose later calls are not
    // this table's concern. A row with no leading calls must be exact, or it would check nothing.
    QTest::addColumn<bool>("exact");
    // Either "key=value", one of the words "editor", "combo enabled" and "combo disabled", or
    // empty for no further check.
    QTest::addColumn<QString>("after");

    const QString file = QStringLiteral("file");
    const QString mode52 = QStringLiteral("mode:52");
    const QString custom = QStringLiteral("click:qtCustomHideGroupRadioButton");
    const QStringList refillDefault{QStringLiteral("GetCurrentAvatar(0)"), QStringLiteral("GetHideGroupNames(7, [])")};
    const QStringList showCurrent{QStringLiteral("GetObjectList([], true)"), QStringLiteral("GetSelectedObject()")};

    // The avatar is already the selected object here, and the section still leaves the mode and
    // drops its avatar when the selection signal comes.
    QTest::newRow("1 ObjectSelectionChanged in mode 52")
        << QStringList{file, mode52} << "select"
        << QStringList{QStringLiteral("GetDialogMode()"), QStringLiteral("SetDialogMode(0)")} << false << "avatar=0";
    QTest::newRow("2 DialogModeChanged(52)")
        << QStringList{file} << mode52
        << QStringList{QStringLiteral("GetSelectedObject()"), QStringLiteral("GetCurrentAvatar(0)")} << false
        << "avatar=7";
    QTest::newRow("3 FileLoaded") << QStringList{} << file
                                  << QStringList{QStringLiteral("GetSelectedObject()"),
                                                 QStringLiteral("GetDialogMode()"),
                                                 QStringLiteral("GetSelectedObject()"),
                                                 QStringLiteral("GetHideGroupNames(9, [])")}
                                  << true << "defaults=Arm,Leg,Head";
    // "Leg" comes from the defaults holder; the avatar itself has no such group.
    QTest::newRow("4 category choice") << QStringList{file, mode52} << "combo:Leg" << refillDefault << false
                                       << "category=Leg";
    QTest::newRow("5 tab click") << QStringList{file, mode52} << "tab:1" << refillDefault << false << "tab=1";
    QTest::newRow("6 General item click")
        << QStringList{file, mode52} << "row:qtGeneralListWidget:0" << showCurrent << false << "group=Arm";
    // The custom mode and a current row come first, as Rename needs both; its click opens the
    // editor that the action then fills.
    QTest::newRow("7 General item editor commits")
        << QStringList{file, mode52, custom, QStringLiteral("row:qtGeneralListWidget:0"),
                       QStringLiteral("click:qtRenamePushButton")}
        << "edit:Renamed" << tq::RenameCalls(QStringLiteral("Custom"), QStringLiteral("Renamed")) << true
        << "group=Renamed";
    // The Semi tab forms its name from the default group: "Arm" is listed as "Arm_Semi", even
    // though the avatar holds no group of that name.
    QTest::newRow("8 Semi item click") << QStringList{file, mode52, QStringLiteral("tab:1")} << "row:qtSemiListWidget:0"
                                       << showCurrent << false << "group=Arm_Semi";
    // The user types the name without its ending; "Renamed" becomes "Renamed_Semi", because the
    // Semi tab is current.
    QTest::newRow("9 Semi item editor commits")
        << QStringList{file,
                       mode52,
                       QStringLiteral("tab:1"),
                       custom,
                       QStringLiteral("row:qtSemiListWidget:0"),
                       QStringLiteral("click:qtRenamePushButton")}
        << "edit:Renamed" << tq::RenameCalls(QStringLiteral("Custom_Semi"), QStringLiteral("Renamed_Semi")) << true
        << "group=Renamed_Semi";
    // The empty exact list says that opening the editor asks nothing of the host; calls come only
    // once the editor commits, as in row 7.
    QTest::newRow("10 Rename click") << QStringList{file, mode52, custom, QStringLiteral("row:qtGeneralListWidget:0")}
                                     << "click:qtRenamePushButton" << QStringList{} << true << "editor";
    // "Custom" appears twice in the list of taken names because "Custom_Semi" is passed without
    // its ending, so a new name is kept apart from the semi forms too.
    QTest::newRow("11 New click") << QStringList{file, mode52, custom} << "click:qtNewPushButton"
                                  << QStringList{QStringLiteral("GetCurrentAvatar(0)"),
                                                 QStringLiteral("GetHideGroupNames(7, [])"),
                                                 QStringLiteral("GetUniqueName([\"Arm\", \"Custom\", \"Custom\"], "
                                                                "\"New custom group\")"),
                                                 QStringLiteral("SetHideGroup(\"New custom group\", false, false)")}
                                  << false << "group=New custom group";
    QTest::newRow("12 Delete click") << QStringList{file, mode52, custom, QStringLiteral("row:qtGeneralListWidget:0")}
                                     << "click:qtDeletePushButton"
                                     << QStringList{QStringLiteral("GetCurrentAvatar(0)"),
                                                    QStringLiteral("RemoveHideGroup(7, \"Custom\", true, true)")}
                                     << false << "";
    QTest::newRow("13 Assign click") << QStringList{file, mode52, QStringLiteral("row:qtGeneralListWidget:0")}
                                     << "click:qtAsignGroupPushButton"
                                     << QStringList{QStringLiteral("SetHideGroup(\"Arm\", true, true)")} << false << "";
    QTest::newRow("14 Display click") << QStringList{file, mode52} << "click:qtDisplayPushButton"
                                      << QStringList{QStringLiteral("GetCurrentAvatar(0)"),
                                                     QStringLiteral("PrepareHideMeshDisplay(7, false)"),
                                                     QStringLiteral("ApplyHideMeshDisplay(7, true)")}
                                      << true << "";
    // Starts from custom mode, so that the click really switches the mode back; the drop-down is
    // usable in default mode only.
    QTest::newRow("15 default mode click") << QStringList{file, mode52, custom} << "click:qtDefaultHideGroupRadioButton"
                                           << refillDefault << false << "combo enabled";
    QTest::newRow("16 custom mode click")
        << QStringList{file, mode52} << custom
        << QStringList{QStringLiteral("GetHideGroupNames(7, [])"), QStringLiteral("GetObjectList([], true)")} << false
        << "combo disabled";
    // The setup stops short of mode 52, because the click itself requests it. The last two calls
    // are the ones row 2 expects from the mode signal, so the row covers the whole round trip
    // through the host.
    QTest::newRow("17 auto-hide-mesh click")
        << QStringList{file} << "click:qtAutoHideMeshPushButton"
        << QStringList{QStringLiteral("GetDialogMode()"), QStringLiteral("SetDialogMode(52)"),
                       QStringLiteral("GetSelectedObject()"), QStringLiteral("GetCurrentAvatar(0)")}
        << false << "avatar=7";
}

void TestSection::wiring()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, action);
    QFETCH(QStringList, leading);
    QFETCH(bool, exact);
    QFETCH(QString, after);

    tq::ModuleFixture fx;
    SetUpScene(fx.host);
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QString error;
    QVERIFY2(RunSteps(fx, setup, &error), qPrintable(error));
    fx.clearCalls();

    QVERIFY2(RunStep(fx, action, &error), qPrintable(error));
    const QStringList calls = fx.calls();
    // If the log is shorter than "leading", mid() returns just what is there and the comparison
    // fails, so absent calls are noticed in both branches.
    if (exact)
        QCOMPARE(calls, leading);
    else
        QCOMPARE(calls.mid(0, leading.size()), leading);

    const ZD::CAutoHideMeshSection* const state = fx.state();
    // "avatar=7" splits into "avatar" and "7". A text without "=", such as "editor", becomes the
    // key as a whole with an empty value, so those cases are told apart by looking at "after"
    // itself.
    const QString key = after.section(QLatin1Char('='), 0, 0);
    const QString value = after.section(QLatin1Char('='), 1);
    if (key == QLatin1String("avatar")) {
        QCOMPARE(state->Avatar(), value.toULongLong());
    } else if (key == QLatin1String("defaults")) {
        // With no category chosen yet, a refill lists every default name.
        QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
        QStringList names;
        // A row reads "name|colour|", so the part before the first bar is the name: "Arm|green|"
        // gives "Arm".
        for (const QString& row : fx.listRows("qtGeneralListWidget"))
            names << row.section(QLatin1Char('|'), 0, 0);
        // The order counts as well: the names must be listed as the defaults holder has them.
        QCOMPARE(names, value.split(QLatin1Char(',')));
    } else if (key == QLatin1String("category")) {
        QCOMPARE(tq::RestoredCategory(fx), value);
    } else if (key == QLatin1String("tab")) {
        // The index and the list pointer are two separate pieces of state, and the group commands
        // go by the list, so both are checked.
        QCOMPARE(state->CurrentTab(), value.toInt());
        QCOMPARE(state->CurrentList(), state->Ui().qtSemiListWidget);
    } else if (key == QLatin1String("group")) {
        QCOMPARE(ZD::ToQString(state->CurrentGroupName()), value);
    } else if (after == QLatin1String("editor")) {
        QLineEdit* const editor = fx.openEditor();
        QVERIFY2(editor, qPrintable(fx.lastError()));
        QCOMPARE(editor->text(), QStringLiteral("Custom"));
    } else if (after.startsWith(QLatin1String("combo"))) {
        auto* const combo = fx.widget<QComboBox>("qtSortComboBox");
        QVERIFY(combo);
        QCOMPARE(combo->isEnabled(), after == QLatin1String("combo enabled"));
    } else {
        // An unknown word in the table fails here instead of passing without a check.
        QVERIFY2(after.isEmpty(), qPrintable(QStringLiteral("unknown check ") + after));
    }

    // Leave no item editor open behind the test.
    if (fx.openEditor())
        QVERIFY(fx.cancelEditor());
}

void TestSection::destroyedSectionHearsNothing()
{
    tq::ModuleFixture fx;
    SetUpScene(fx.host);
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QString error;
    QVERIFY2(RunSteps(fx, {QStringLiteral("file"), QStringLiteral("mode:52")}, &error), qPrintable(error));
    // The guarded pointer turns null when the widget is destroyed, so the deletion can be verified
    // without touching freed memory.
    QPointer<QWidget> section = fx.section();

    fx.clearCalls();
    delete section.data();
    fx.processEvents();
    QVERIFY(section.isNull());
    // Checked before any signal is sent, so a call made by the destructor can't be mistaken for a
    // reaction to the host.
    QCOMPARE(fx.calls(), QStringList());

    ZD::CEventSender* const sender = fx.host.eventSender();
    // Emitted directly on the sender first and then through SelectObject, so the signal is tried
    // both bare and together with a real change of selection.
    emit sender->ObjectSelectionChanged();
    fx.host.SelectObject(kDefaultsHolder);
    // Includes the mode that would normally open the edit area, and modes other than it, so
    // neither path through a mode handler may react.
    for (const ZD::EDialogMode mode : {ZD::DM_HideMeshEdit, ZD::DM_None, ZD::DM_NoSection53, ZD::DM_NoSection54})
        fx.host.AnnounceDialogMode(mode);
    for (const ZD::EFileType type : {ZD::FT_Unknown, ZD::FT_Project, ZD::FT_Avatar, ZD::FT_Cloth})
        fx.host.LoadFile(type);
    fx.processEvents();
    QCOMPARE(fx.calls(), QStringList());

    // Played and Stopped belong to the plug-in object, which asks and then finds no section.
    fx.host.Play();
    // Each of the two signals accounts for one IsPlaying() call, hence exactly two lines in the
    // log and nothing after them.
    fx.host.Stop();
    QCOMPARE(fx.calls(), (QStringList{QStringLiteral("IsPlaying()"), QStringLiteral("IsPlaying()")}));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestSection)
#include "tst_section.moc"
