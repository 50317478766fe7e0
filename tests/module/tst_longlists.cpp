// Long lists and what the panel shows of its state: the lists take the height they are given, a refill keeps
// the current row in view, a name cut off by the width shows whole in its tooltip, and the Auto Hide Mesh
// button is down exactly while the host reports the hide-mesh edit mode.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";

QStringList ManyGroups(int count, const QString& suffix = QString())
{
    QStringList groups;
    for (int i = 0; i < count; ++i)
        groups << QStringLiteral("Group%1").arg(i, 4, 10, QLatin1Char('0')) + suffix;
    return groups;
}

bool RowInView(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    return rect.isValid() && list->viewport()->rect().contains(rect);
}

// The tooltip that a rest of the mouse over the row brings up, or an empty text for none.
QString TooltipAt(QListWidget* list, int row)
{
    QToolTip::hideText();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestLongLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void listsTakeTheGivenHeight_data();
    void listsTakeTheGivenHeight();
    void refillKeepsTheCurrentRowInView_data();
    void refillKeepsTheCurrentRowInView();
    void cutOffNameShowsWholeInItsTooltip();
    void editModeButtonFollowsTheHost_data();
    void editModeButtonFollowsTheHost();
};

void TestLongLists::initTestCase()
{
    tq::installWarningGuard();
}

void TestLongLists::cleanup()
{
    QToolTip::hideText();
    TQ_VERIFY_NO_WARNINGS();
}

void TestLongLists::listsTakeTheGivenHeight_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("outside the edit mode") << false;
    QTest::newRow("inside the edit mode") << true;
}

// Every pixel the panel gains goes to the list: nothing is left empty under the section's controls.
void TestLongLists::listsTakeTheGivenHeight()
{
    QFETCH(bool, editMode);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, {"Arm"}, ManyGroups(300)), qPrintable(fx.lastError()));
    if (!editMode)
        fx.host.AnnounceDialogMode(ZD::DM_None);
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QWidget* section = fx.section();
    QVERIFY(list && section);

    QList<int> heights;
    for (int height : {900, 1300}) {
        fx.panel()->resize(400, height);
        fx.processEvents();
        QCOMPARE(section->height(), height);
        heights << list->height();
        // The lowest control of the section ends at the section's bottom, but for the form's margins.
        int bottom = 0;
        for (QWidget* child : section->findChildren<QWidget*>()) {
            if (child->isVisibleTo(section) && !child->isWindow())
                bottom = qMax(bottom, child->mapTo(section, QPoint(0, child->height())).y());
        }
        QVERIFY2(section->height() - bottom <= 8, qPrintable(QStringLiteral("%1 of %2").arg(bottom).arg(height)));
    }
    QCOMPARE(heights[1] - heights[0], 400);
}

void TestLongLists::refillKeepsTheCurrentRowInView_data()
{
    QTest::addColumn<int>("row"); // clicked before the refill; the list is then scrolled away from it
    QTest::addColumn<bool>("semiTab");
    QTest::addColumn<int>("expected"); // row in view after the refill; -1: the list starts at its top
    QTest::addColumn<QString>("filter");

    QTest::newRow("near the end") << 1500 << false << 1500 << "";
    QTest::newRow("the first row") << 0 << false << 0 << "";
    QTest::newRow("the last row") << 1999 << false << 1999 << "";
    QTest::newRow("no current row: the top") << -1 << false << -1 << "";
    QTest::newRow("Semi, near the end") << 1800 << true << 1800 << "";
    QTest::newRow("filtered, near the end") << 1998 << false << 1998 << "9";
    QTest::newRow("filtered, no current row: the top") << -1 << false << -1 << "9";
}

// After a refill the current row is in view, and without one the list starts at its top, wherever it was
// scrolled before.
void TestLongLists::refillKeepsTheCurrentRowInView()
{
    QFETCH(int, row);
    QFETCH(bool, semiTab);
    QFETCH(int, expected);
    QFETCH(QString, filter);
    const char* listName = semiTab ? kSemi : kGeneral;

    tq::ModuleFixture fx;
    QStringList groups = ManyGroups(2000);
    groups += ManyGroups(2000, QStringLiteral("_Semi"));
    QVERIFY2(tq::EnterPanel(fx, {"Arm"}, groups, true), qPrintable(fx.lastError()));
    if (semiTab)
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(listName);
    QVERIFY(list);
    QCOMPARE(list->count(), 2000);
    if (row >= 0)
        QVERIFY2(fx.clickListRow(listName, row), qPrintable(fx.lastError()));
    fx.widget<QLineEdit>("qtFilterLineEdit")->setText(filter);
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(row > 1000 || row < 0 ? bar->minimum() + 10 : bar->maximum());
    fx.processEvents();
    if (row >= 0)
        QVERIFY(!RowInView(list, row));

    // A refill: the custom mode's radio button again.
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    fx.processEvents();

    if (expected < 0) {
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(bar->value(), bar->minimum());
        int first = 0;
        while (list->isRowHidden(first))
            ++first;
        QVERIFY(RowInView(list, first));
    } else {
        QCOMPARE(list->currentRow(), expected);
        QVERIFY(RowInView(list, expected));
    }
}

// A rest of the mouse over a row whose name the width cuts off shows the whole name; over a row that shows
// whole, the list's own tooltip.
void TestLongLists::cutOffNameShowsWholeInItsTooltip()
{
    const QString longName = QStringLiteral("Sleeve_left_upper_part_with_the_cuff_and_the_seam_allowance_of_the_coat");
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, {"Arm"}, {"Cap", longName}, true), qPrintable(fx.lastError()));
    fx.panel()->resize(320, 800);
    fx.processEvents();
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    QCOMPARE(list->item(1)->text(), longName);
    QVERIFY(list->fontMetrics().horizontalAdvance(longName) > list->viewport()->width());
    // Scrolled sideways, the start of every name is cut off.
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    fx.processEvents();
    QCOMPARE(TooltipAt(list, 0), QStringLiteral("Cap"));
    list->horizontalScrollBar()->setValue(0);
    fx.processEvents();
    fx.clearCalls();

    QCOMPARE(TooltipAt(list, 1), longName);
    QCOMPARE(TooltipAt(list, 0), list->toolTip());
    // Wide enough, the long name needs no tooltip of its own.
    fx.panel()->resize(list->fontMetrics().horizontalAdvance(longName) + 200, 800);
    fx.processEvents();
    QCOMPARE(TooltipAt(list, 1), list->toolTip());
    QCOMPARE(fx.calls(), QStringList());
}

void TestLongLists::editModeButtonFollowsTheHost_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("checked"); // after each step

    // announce:N the host announces mode N; click the user clicks the button (the host announces nothing by
    // itself); pending the host announces the mode the click asked for.
    QTest::newRow("the host enters and leaves") << QStringList{"announce:52", "announce:0"} << QList<bool>{true, false};
    QTest::newRow("a click is only a request")
        << QStringList{"click", "pending", "click", "pending"} << QList<bool>{false, true, true, false};
    QTest::newRow("modes without the section")
        << QStringList{"announce:52", "announce:53", "announce:52", "announce:54"}
        << QList<bool>{true, false, true, false};
    QTest::newRow("a click that the host ignores")
        << QStringList{"announce:52", "click", "click"} << QList<bool>{true, true, true};
}

// The button is checkable and down exactly while the host last announced mode 52; the program sets it without
// a signal, and a click stays the request of the toggle.
void TestLongLists::editModeButtonFollowsTheHost()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, checked);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, {"Arm"}, {"Cap"}), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_None);
    fx.host.SetModeAnnouncement(sim::ModeAnnouncement::Manual);
    auto* button = fx.widget<QPushButton>("qtAutoHideMeshPushButton");
    QVERIFY(button && button->isCheckable());
    QVERIFY(!button->isChecked());
    QSignalSpy toggled(button, &QAbstractButton::toggled);

    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        fx.clearCalls();
        if (step.startsWith(QLatin1String("announce:"))) {
            fx.host.AnnounceDialogMode(static_cast<ZD::EDialogMode>(step.mid(9).toInt()));
        } else if (step == QLatin1String("click")) {
            const bool inside = fx.host.scene.dialogMode == ZD::DM_HideMeshEdit;
            QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));
            QCOMPARE(fx.calls(), (QStringList{"GetDialogMode()", inside ? "SetDialogMode(0)" : "SetDialogMode(52)"}));
        } else {
            fx.host.AnnouncePendingMode();
        }
        fx.processEvents();
        QVERIFY2(button->isChecked() == checked[i], qPrintable(QStringLiteral("after %1").arg(step)));
    }
    // Toggled only by the user's clicks, each of which is taken back at once until the host answers.
    QCOMPARE(toggled.count(), int(steps.count(QStringLiteral("click"))));
}

QTEST_MAIN(TestLongLists)
#include "tst_longlists.moc"
