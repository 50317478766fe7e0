// What makes a row of a group list current, and that the row made current is the group the panel acts on: a
// press, a drag and a release, a right click, a selection made through assistive technology. Each runs the row
// handler exactly once, with a click's host calls; the program's own changes run nothing; a list's selection is
// always its current row.

#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest>

namespace {

const char* const kGeneral = "qtGeneralListWidget";

const QStringList kDefaults = {"Arm"};
// Custom General rows: Belt, Cap, Sleeves, Strap.
const QStringList kAvatarGroups = {"Arm", "Belt", "Cap", "Sleeves", "Strap"};

QPoint RowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

void Press(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(list->viewport(), button, Qt::NoModifier, RowCentre(list, row));
}

void Release(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(list->viewport(), button, Qt::NoModifier, RowCentre(list, row));
}

// A move with the button held, which QTest's own mouseMove does not send.
void DragTo(QListWidget* list, int row)
{
    QMouseEvent move(QEvent::MouseMove, RowCentre(list, row), list->viewport()->mapToGlobal(RowCentre(list, row)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
}

QStringList SelectedTexts(QListWidget* list)
{
    QStringList texts;
    for (const QListWidgetItem* item : list->selectedItems())
        texts << item->text();
    return texts;
}

QAccessibleInterface* Cell(QListWidget* list, int row)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    return table && table->tableInterface() ? table->tableInterface()->cellAt(row, 0) : nullptr;
}

} // namespace

class TestRowActs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void rowMadeCurrentActsOnce_data();
    void rowMadeCurrentActsOnce();
    void commandsActOnTheRowMadeCurrent_data();
    void commandsActOnTheRowMadeCurrent();
    void programChangesRunNothing();
    void selectionClearedComesBack();
};

void TestRowActs::rowMadeCurrentActsOnce_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("current");
    // What the act runs: the host calls of that many clicks on the row made current.
    QTest::addColumn<int>("handlerRuns");

    // Belt (row 0) is current before each act.
    QTest::newRow("click") << "click 2" << "Sleeves" << 1;
    QTest::newRow("click on the current row") << "click 0" << "Belt" << 1;
    QTest::newRow("drag from Cap to Sleeves") << "drag 1 2" << "Sleeves" << 1;
    QTest::newRow("drag from the current row") << "drag 0 3" << "Strap" << 1;
    QTest::newRow("drag away and back: a click") << "drag 1 3 1" << "Cap" << 1;
    QTest::newRow("drag back to the current row") << "drag 0 2 0" << "Belt" << 1;
    QTest::newRow("right click") << "right 2" << "Sleeves" << 1;
    QTest::newRow("assistive technology selects a row") << "select 2" << "Sleeves" << 1;
    QTest::newRow("assistive technology toggles a cell") << "toggle 3" << "Strap" << 1;
    QTest::newRow("assistive technology selects the current row") << "select 0" << "Belt" << 0;
}

// However a person makes a row current, the group it shows is the one the host is asked to show, once, with
// the calls of a click on it; the list's selection is that row.
void TestRowActs::rowMadeCurrentActsOnce()
{
    QFETCH(QString, act);
    QFETCH(QString, current);
    QFETCH(int, handlerRuns);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    fx.clearCalls();

    const QStringList words = act.split(QLatin1Char(' '));
    const QString kind = words.value(0);
    QList<int> rows;
    for (int i = 1; i < words.size(); ++i)
        rows << words.at(i).toInt();
    if (kind == "click") {
        QVERIFY2(fx.clickListRow(kGeneral, rows.at(0)), qPrintable(fx.lastError()));
    } else if (kind == "drag") {
        Press(list, rows.at(0));
        for (int i = 1; i < rows.size(); ++i)
            DragTo(list, rows.at(i));
        Release(list, rows.last());
    } else if (kind == "right") {
        Press(list, rows.at(0), Qt::RightButton);
        Release(list, rows.at(0), Qt::RightButton);
    } else if (kind == "select") {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        QVERIFY(table && table->tableInterface());
        QVERIFY(table->tableInterface()->selectRow(rows.at(0)));
    } else if (kind == "toggle") {
        QAccessibleInterface* cell = Cell(list, rows.at(0));
        QVERIFY(cell && cell->actionInterface());
        QVERIFY(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    fx.processEvents();

    QStringList expected;
    for (int i = 0; i < handlerRuns; ++i)
        expected << tq::ShowGroupCalls(current, true);
    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.currentText(kGeneral), current);
    QCOMPARE(SelectedTexts(list), QStringList{current});
}

void TestRowActs::commandsActOnTheRowMadeCurrent_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("call");

    QTest::newRow("drag, Delete") << "drag" << QByteArray("qtDeletePushButton")
                                  << "RemoveHideGroup(7, \"Sleeves\", true, true)";
    QTest::newRow("drag, Assign") << "drag" << QByteArray("qtAsignGroupPushButton")
                                  << "SetHideGroup(\"Sleeves\", true, true)";
    QTest::newRow("select, Delete") << "select" << QByteArray("qtDeletePushButton")
                                    << "RemoveHideGroup(7, \"Sleeves\", true, true)";
    QTest::newRow("select, Assign") << "select" << QByteArray("qtAsignGroupPushButton")
                                    << "SetHideGroup(\"Sleeves\", true, true)";
}

// The group a command acts on is the row the person made current, and the refill after the command keeps that
// row current: the highlight never jumps back to the group clicked before.
void TestRowActs::commandsActOnTheRowMadeCurrent()
{
    QFETCH(QString, act);
    QFETCH(QByteArray, command);
    QFETCH(QString, call);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    if (act == "drag") {
        Press(list, 1);
        DragTo(list, 2);
        Release(list, 2);
    } else {
        QVERIFY(QAccessible::queryAccessibleInterface(list)->tableInterface()->selectRow(2));
    }
    fx.processEvents();
    fx.clearCalls();

    QVERIFY2(fx.clickButton(command.constData()), qPrintable(fx.lastError()));
    QVERIFY2(fx.calls().contains(call), qPrintable(fx.calls().join('\n')));
    QCOMPARE(fx.host.scene.ShownGroup(tq::kPanelFile),
             command == "qtDeletePushButton" ? QString() : QStringLiteral("Sleeves"));
    if (command == "qtAsignGroupPushButton")
        QCOMPARE(fx.currentText(kGeneral), QStringLiteral("Sleeves"));
}

// Refills and New make rows current without running the row handler: their host calls are their own.
void TestRowActs::programChangesRunNothing()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Cap"), qPrintable(fx.lastError()));
    fx.clearCalls();
    // A refill that makes Cap current again.
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QStringList refill{QStringLiteral("GetHideGroupNames(7, [])")};
    refill << tq::ShowGroupCalls("Cap", true);
    QCOMPARE(fx.calls(), refill);
    QCOMPARE(SelectedTexts(fx.widget<QListWidget>(kGeneral)), QStringList{"Cap"});

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));
    fx.processEvents();
    const QStringList calls = fx.calls();
    QCOMPARE(calls.filter(QStringLiteral("ShowHideGroup(5,")).size(), 1);
    QCOMPARE(SelectedTexts(fx.widget<QListWidget>(kGeneral)), QStringList{"New custom group"});
}

// Assistive technology that toggles the selected current row off leaves it current: the row is selected again
// and nothing reaches the host.
void TestRowActs::selectionClearedComesBack()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Cap"), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    fx.clearCalls();
    QAccessibleInterface* cell = Cell(list, 1);
    QVERIFY(cell && cell->actionInterface());
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    fx.processEvents();
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(fx.currentText(kGeneral), QStringLiteral("Cap"));
    QCOMPARE(SelectedTexts(list), QStringList{"Cap"});
}

QTEST_MAIN(TestRowActs)
#include "tst_rowacts.moc"
