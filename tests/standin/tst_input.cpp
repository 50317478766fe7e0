// A person's actions on the panel (standin/input, through the test fixture): what a person can reach is done
// and reaches the host; what a person cannot reach (a hidden widget, a disabled list, a disabled tab, a tab
// bar that is not shown) is refused with the reason and changes nothing; a click on a disabled button is
// delivered and does nothing. A refusal that lists rows keeps each short and names only the first of many.

#include "host/widgets/QColorButton.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// Handles must agree between the calls that build the scene: kMesh is listed with the avatar and
// then added as a mesh itself.
constexpr ZD::ObjectHandle kAvatar = 1;
constexpr ZD::ObjectHandle kMesh = 2;

// The section started on an avatar with groups, inside the hide-mesh edit mode or outside it.
bool Start(tq::ModuleFixture& fx, bool inside)
{
    // The scene is complete, with the avatar current and selected, before the module starts, so
    // the module finds it there from the beginning.
    fx.host.scene.AddAvatar(kAvatar, {"Arm", "Arm_Semi", "Belt"}, {kMesh});
    fx.host.scene.AddMesh(kMesh, {0.5f, 0.0f});
    fx.host.scene.currentAvatar = kAvatar;
    fx.host.scene.selected = kAvatar;
    // On false the reason is in fx.lastError(), which the tests print.
    if (!fx.start())
        return false;
    fx.host.LoadFile(ZD::FT_Project);
    if (inside)
        fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    // Events still queued from loading and from the mode change are handled first, and only then
    // is the record of calls cleared. In the other order, late calls from the setup would be
    // counted as the work of the action under test.
    fx.processEvents();
    fx.clearCalls();
    return true;
}

// Keeps the names without the arguments, so a test can look for a call whatever values it carried.
QStringList CallNames(const tq::ModuleFixture& fx)
{
    QStringList names;
    for (const sim::HostCall& call : fx.host.journal().calls())
        names.append(call.name);
    return names;
}

} // namespace

// Each test, and each row of a table, builds its own ModuleFixture, so a widget disabled or hidden
// for one row does not affect the next.
class TestInput : public QObject {
    Q_OBJECT

private slots:
    // initTestCase() runs once before the tests and cleanup() after each test or table row, so a
    // warning is reported against the row that caused it.
    void initTestCase() { tq::installWarningGuard(); }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void refusedActionsChangeNothing_data();
    void refusedActionsChangeNothing();
    void disabledButtonTakesTheClick();
    void actionsReachTheHost_data();
    void actionsReachTheHost();
    void keyMovesTheCurrentRow();
    void refusalQuotesAFewShortRows();
};

// The error column holds a fragment of the message, not all of it. The setup and action words are
// matched in refusedActionsChangeNothing(), so a new word needs a branch there.
void TestInput::refusedActionsChangeNothing_data()
{
    QTest::addColumn<bool>("inside");   // inside the edit mode
    QTest::addColumn<QString>("setup"); // what makes the widget unreachable
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("error");

    // Being outside the edit mode is enough to hide the tool button, so no further setup is
    // needed.
    QTest::newRow("hidden tool button") << false << ""
                                        << "grow"
                                        << "\"qtGrowPushButton\" is not visible";
    // The edit mode is on, so the button is within reach. It is the plain click that is refused
    // for this kind of button; chooseColor() and undoColor() are the ways to work it.
    QTest::newRow("colour button clicked") << true << ""
                                           << "clickColour"
                                           << "is a colour button";
    QTest::newRow("hidden colour button") << false << ""
                                          << "colour"
                                          << "\"qtAvatarColorButton\" is not visible";
    // Inside the edit mode the button is visible, so disabling it is what brings out the second
    // reason; outside, the row above stops at visibility.
    QTest::newRow("disabled colour button") << true << "disableColour"
                                            << "colour"
                                            << "\"qtAvatarColorButton\" is disabled";
    QTest::newRow("undo on a hidden colour button") << false << ""
                                                    << "undo"
                                                    << "\"qtAvatarColorButton\" is not visible";
    QTest::newRow("hidden tolerance") << false << ""
                                      << "tolerance"
                                      << "\"qtToleranceComboDoubleSpinBox\" is not visible";
    // Setting the value and typing it are separate routes in the fixture, and both must refuse a
    // hidden field.
    QTest::newRow("tolerance typed while hidden") << false << ""
                                                  << "typeTolerance"
                                                  << "\"qtToleranceComboDoubleSpinBox\" is not visible";
    QTest::newRow("disabled list") << true << "disableList"
                                   << "row"
                                   << "\"qtGeneralListWidget\" is disabled";
    QTest::newRow("key in a disabled list") << true << "disableList"
                                            << "key"
                                            << "\"qtGeneralListWidget\" is disabled";
    // The list can be reached outside the edit mode too, so the refusal is about the row and not
    // about the widget.
    QTest::newRow("row that is not there") << false << ""
                                           << "row99"
                                           << "\"qtGeneralListWidget\" has no row 99";
    // Only the start of the message is compared here; how it goes on to list the rows is checked
    // in refusalQuotesAFewShortRows().
    QTest::newRow("row text that is not there") << false << ""
                                                << "rowTail"
                                                << "has no row \"Tail\"";
    // The key is named by text: "Down" is accepted elsewhere in these tests, and this near miss
    // must be refused, not read as "Down".
    QTest::newRow("not a key") << false << ""
                               << "badKey"
                               << "\"Downward\" is not a key";
    // Tabs count from 0, so this is the second one; the panel starts on the first.
    QTest::newRow("disabled tab") << false << "disableTab"
                                  << "tab"
                                  << "tab 1 is disabled";
    QTest::newRow("hidden tab bar") << false << "hideTabBar"
                                    << "tab"
                                    << "the tab bar of \"qtTabWidget\" is hidden";
    QTest::newRow("tab that is not there") << false << ""
                                           << "tab5"
                                           << "\"qtTabWidget\" has no tab 5";
    QTest::newRow("disabled combo box") << true << "disableCombo"
                                        << "combo"
                                        << "\"qtSortComboBox\" is disabled";
    QTest::newRow("no editor open") << false << ""
                                    << "commit"
                                    << "no item editor is open";
    // Cancelling needs an open editor just as committing does, and gives the same reason.
    QTest::newRow("no editor to cancel") << false << ""
                                         << "cancel"
                                         << "no item editor is open";
}

// The refused action says why and leaves the panel and the host as they were.
void TestInput::refusedActionsChangeNothing()
{
    QFETCH(bool, inside);
    QFETCH(QString, setup);
    QFETCH(QString, action);
    QFETCH(QString, error);

    tq::ModuleFixture fx;
    QVERIFY2(Start(fx, inside), qPrintable(fx.lastError()));
    // The widgets are looked up once and checked together, as the setup and the snapshots below
    // use the pointers directly.
    auto* tabs = fx.widget<QTabWidget>("qtTabWidget");
    auto* general = fx.widget<QListWidget>("qtGeneralListWidget");
    auto* colour = fx.widget<QColorButton>("qtAvatarColorButton");
    QVERIFY(tabs && general && colour);
    // The state is forced on the widgets themselves, after Start() has brought the panel up. A
    // word without a branch changes nothing.
    if (setup == QLatin1String("disableList"))
        general->setEnabled(false);
    else if (setup == QLatin1String("disableTab"))
        tabs->tabBar()->setTabEnabled(1, false);
    else if (setup == QLatin1String("hideTabBar"))
        tabs->tabBar()->hide();
    else if (setup == QLatin1String("disableColour"))
        colour->setEnabled(false);
    else if (setup == QLatin1String("disableCombo"))
        fx.widget<QComboBox>("qtSortComboBox")->setEnabled(false);
    // Whatever the setup sets off is handled before the snapshots are taken; otherwise a late
    // change would look like the action's doing.
    fx.processEvents();
    const QColor colourBefore = colour->GetColor();
    const QStringList rowsBefore = fx.listRows("qtGeneralListWidget");
    const int rowBefore = general->currentRow();

    // Starts as true, the wrong answer for this test, so only an action that really returns false
    // can pass. An action word without a branch ends in QFAIL and cannot be taken for a refusal.
    bool done = true;
    if (action == QLatin1String("grow"))
        done = fx.clickButton("qtGrowPushButton");
    else if (action == QLatin1String("clickColour"))
        done = fx.clickButton("qtAvatarColorButton");
    else if (action == QLatin1String("colour"))
        done = fx.chooseColor("qtAvatarColorButton", QColor(10, 20, 30));
    else if (action == QLatin1String("undo"))
        done = fx.undoColor("qtAvatarColorButton");
    else if (action == QLatin1String("tolerance"))
        done = fx.setTolerance(0.5);
    else if (action == QLatin1String("typeTolerance"))
        done = fx.typeTolerance(QStringLiteral("0.5"));
    else if (action == QLatin1String("row"))
        done = fx.clickListRow("qtGeneralListWidget", 0);
    else if (action == QLatin1String("key"))
        done = fx.pressListKey("qtGeneralListWidget", QStringLiteral("Down"));
    else if (action == QLatin1String("row99"))
        done = fx.clickListRow("qtGeneralListWidget", 99);
    else if (action == QLatin1String("rowTail"))
        done = fx.clickListItem("qtGeneralListWidget", QStringLiteral("Tail"));
    else if (action == QLatin1String("badKey"))
        done = fx.pressListKey("qtGeneralListWidget", QStringLiteral("Downward"));
    else if (action == QLatin1String("tab"))
        done = fx.selectTab(1);
    else if (action == QLatin1String("tab5"))
        done = fx.selectTab(5);
    else if (action == QLatin1String("combo"))
        done = fx.chooseCategory(QStringLiteral("Arm"));
    else if (action == QLatin1String("commit"))
        done = fx.typeInEditorAndCommit(QStringLiteral("Cap"));
    else if (action == QLatin1String("cancel"))
        done = fx.cancelEditor();
    else
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));

    QVERIFY2(!done, "the action was done");
    QVERIFY2(fx.lastError().contains(error), qPrintable(fx.lastError()));
    // The list is empty only because Start() cleared the calls of the setup, so a single host call
    // made by the refused action fails the row.
    QCOMPARE(fx.calls(), QStringList());
    // The tab is compared with 0 because each row starts on the first tab; the current row, the
    // rows and the colour are compared with the snapshots.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(general->currentRow(), rowBefore);
    QCOMPARE(fx.listRows("qtGeneralListWidget"), rowsBefore);
    QCOMPARE(colour->GetColor(), colourBefore);
}

// A person's click on a disabled button is delivered, and nothing comes of it.
void TestInput::disabledButtonTakesTheClick()
{
    tq::ModuleFixture fx;
    QVERIFY2(Start(fx, true), qPrintable(fx.lastError()));
    auto* rename = fx.widget<QWidget>("qtRenamePushButton");
    // The test rests on the button being disabled in this state. Were it enabled, the click would
    // be an ordinary one and the checks below would mean something else.
    QVERIFY(rename && !rename->isEnabled());
    int presses = 0;
    // The signal is counted at the button itself, so a press is noticed even if the module does
    // not react to it.
    QObject::connect(qobject_cast<QAbstractButton*>(rename), &QAbstractButton::pressed, [&presses] { ++presses; });
    // The click must be reported as done, unlike one on a hidden button or a disabled list, which
    // the fixture refuses.
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QCOMPARE(presses, 0);
    QCOMPARE(fx.calls(), QStringList());
    // Nor may an item editor have opened, which would not have to show up as a host call.
    QVERIFY(!fx.openEditor());
}

void TestInput::actionsReachTheHost_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("call"); // the host call it makes

    QTest::newRow("colour chosen") << "colour"
                                   << "SetOverlayColor";
    // Undoing makes the same call as choosing, so the test has to tell the two apart by clearing
    // the calls in between.
    QTest::newRow("colour undone") << "undo"
                                   << "SetOverlayColor";
    QTest::newRow("tolerance set") << "tolerance"
                                   << "SetTolerance";
    QTest::newRow("tolerance typed") << "typeTolerance"
                                     << "SetTolerance";
    QTest::newRow("tab chosen") << "tab"
                                << "ShowHideGroup";
    // A tab change and a row click are both expected to show up as ShowHideGroup.
    QTest::newRow("row clicked") << "row"
                                 << "ShowHideGroup";
}

// Inside the edit mode each action reaches the module, which tells the host.
void TestInput::actionsReachTheHost()
{
    QFETCH(QString, action);
    QFETCH(QString, call);

    tq::ModuleFixture fx;
    QVERIFY2(Start(fx, true), qPrintable(fx.lastError()));
    // Starts as false, the reverse of the refusal test, so an action word without a branch fails
    // at the check below.
    bool done = false;
    if (action == QLatin1String("colour")) {
        done = fx.chooseColor("qtAvatarColorButton", QColor(10, 20, 30));
    } else if (action == QLatin1String("undo")) {
        // There must be a chosen colour to undo. Choosing it already makes a SetOverlayColor call,
        // so the record is cleared before the undo; without that, the row would pass even if
        // undoing told the host nothing.
        QVERIFY2(fx.chooseColor("qtAvatarColorButton", QColor(10, 20, 30)), qPrintable(fx.lastError()));
        fx.clearCalls();
        done = fx.undoColor("qtAvatarColorButton");
    } else if (action == QLatin1String("tolerance")) {
        done = fx.setTolerance(0.5);
    } else if (action == QLatin1String("typeTolerance")) {
        done = fx.typeTolerance(QStringLiteral("0.5"));
    } else if (action == QLatin1String("tab")) {
        done = fx.selectTab(1);
    } else if (action == QLatin1String("row")) {
        done = fx.clickListRow("qtGeneralListWidget", 0);
    }
    QVERIFY2(done, qPrintable(fx.lastError()));
    // The expected call only has to be among those made, so others may accompany it. On failure
    // the full record is printed.
    QVERIFY2(CallNames(fx).contains(call), qPrintable(fx.calls().join('\n')));
}

// A key pressed in the list moves its current row, as it does for a person.
void TestInput::keyMovesTheCurrentRow()
{
    tq::ModuleFixture fx;
    QVERIFY2(Start(fx, true), qPrintable(fx.lastError()));
    // The click fixes the starting row, so that Down has a known result: from row 0 to row 1. Home
    // then has to lead back to 0.
    QVERIFY2(fx.clickListRow("qtGeneralListWidget", 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), 0);
    QVERIFY2(fx.pressListKey("qtGeneralListWidget", QStringLiteral("Down")), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), 1);
    QVERIFY2(fx.pressListKey("qtGeneralListWidget", QStringLiteral("Home")), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), 0);
}

// A refusal that lists a list's rows quotes each of them short and only the first of many.
void TestInput::refusalQuotesAFewShortRows()
{
    tq::ModuleFixture fx;
    // One name of 1000 characters tests the shortening, and 40 more, Group10 to Group49, test the
    // limit on the number of rows. Counting from 10 gives them all two digits, so no name is part
    // of another, as Group1 would be of Group10, and a search in the message cannot hit the wrong
    // one.
    QStringList names{QString(1000, QLatin1Char('L'))};
    for (int i = 0; i < 40; ++i)
        names.append(QStringLiteral("Group%1").arg(10 + i));
    QVERIFY2(tq::EnterPanel(fx, {"Arm"}, names, true), qPrintable(fx.lastError()));
    const QListWidget* list = fx.widget<QListWidget>("qtGeneralListWidget");
    QVERIFY(list);
    // The rows are read back from the widget, so the count and the last row used below are those
    // the list really shows, not those passed in.
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    // Without more than 20 rows, the long one among them, the checks below would have nothing to
    // measure.
    QVERIFY2(rows.size() > 20 && rows.contains(names.first()), qPrintable(QString::number(rows.size())));

    QVERIFY(!fx.clickListItem("qtGeneralListWidget", QStringLiteral("Tail")));
    const QString error = fx.lastError();
    // A long row is cut to its first 200 characters, followed by its full length. The long row
    // must also be among the first 20, or it would not be quoted at all.
    QVERIFY2(error.contains(QString(200, QLatin1Char('L')) + QStringLiteral("... (1000 characters)")),
             qPrintable(error));
    // Together with the check above this pins the cut at exactly 200: a run of 201 would mean that
    // more was quoted.
    QVERIFY2(!error.contains(QString(201, QLatin1Char('L'))), qPrintable(error));
    // Twenty rows are named and the rest only counted: a list of 41 rows would end in ", and 21
    // more)".
    QVERIFY2(error.endsWith(QStringLiteral(", and %1 more)").arg(rows.size() - 20)), qPrintable(error));
    // With more than 20 rows the last one is past the limit, so its text must not appear.
    QVERIFY2(!error.contains(rows.last()), qPrintable(error));
}

// The panel is made of widgets, so this test needs the main function that creates a full
// QApplication.
QTEST_MAIN(TestInput)
#include "tst_input.moc"
