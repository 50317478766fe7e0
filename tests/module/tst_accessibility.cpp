// The panel through Qt's accessibility interfaces, as a screen reader reaches it: a Toggle on a checkable
// control is the person's click on it, the rows say whether the avatar holds their group and tell rows of one
// name apart, the current row keeps its green mark, and the filter's count is read and announced.

#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <vector>

namespace {

const char* const kGeneral = "qtGeneralListWidget";

const QStringList kDefaults = {"Arm", "Arm_Semi", "UpperArm", "Arm"};
const QStringList kAvatarGroups = {"Arm", "Belt", "Cap"};

// The events the panel sends to assistive technology, kept while a test runs.
std::vector<std::pair<QObject*, QAccessible::Event>> g_events;

void KeepEvent(QAccessibleEvent* event)
{
    g_events.emplace_back(event->object(), event->type());
}

// Loads the panel, enters the edit mode and lists the custom groups when custom; Belt is clicked in custom mode.
bool Arrange(tq::ModuleFixture& fx, bool custom, const QStringList& avatarGroups = kAvatarGroups)
{
    if (!tq::EnterPanel(fx, kDefaults, avatarGroups, custom))
        return false;
    if (custom && !fx.clickListItem(kGeneral, avatarGroups.value(1)))
        return false;
    fx.clearCalls();
    return true;
}

QString State(tq::ModuleFixture& fx)
{
    QStringList checked;
    for (const char* name : {"qtAutoHideMeshPushButton", "qtDefaultHideGroupRadioButton",
                             "qtCustomHideGroupRadioButton", "qtCullBackfaceCheckBox"})
        checked << QStringLiteral("%1=%2").arg(name).arg(fx.widget<QAbstractButton>(name)->isChecked());
    return checked.join(QLatin1Char(' '));
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tq::installWarningGuard();
        QAccessible::installUpdateHandler(KeepEvent);
    }
    void init() { g_events.clear(); }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void toggleIsAClick_data();
    void toggleIsAClick();
    void toggleOnADisabledControlDoesNothing();
    void rowsSayWhatTheyAre_data();
    void rowsSayWhatTheyAre();
    void currentRowKeepsItsMark();
    void filterCountIsReadAndAnnounced();
};

void TestAccessibility::toggleIsAClick_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("times");

    QTest::newRow("Auto Hide Mesh, leave") << QByteArray("qtAutoHideMeshPushButton") << false << 1;
    QTest::newRow("Auto Hide Mesh, leave and enter") << QByteArray("qtAutoHideMeshPushButton") << false << 2;
    QTest::newRow("Custom groups") << QByteArray("qtCustomHideGroupRadioButton") << false << 1;
    QTest::newRow("Custom groups, already checked") << QByteArray("qtCustomHideGroupRadioButton") << true << 1;
    QTest::newRow("Default groups") << QByteArray("qtDefaultHideGroupRadioButton") << true << 1;
    QTest::newRow("Cull back faces on") << QByteArray("qtCullBackfaceCheckBox") << false << 1;
    QTest::newRow("Cull back faces on and off") << QByteArray("qtCullBackfaceCheckBox") << false << 2;
}

// The Toggle of a checkable control makes the host calls of a person's click on it and leaves the panel as the
// click leaves it: the checked state never changes without its action.
void TestAccessibility::toggleIsAClick()
{
    QFETCH(QByteArray, control);
    QFETCH(bool, custom);
    QFETCH(int, times);

    QStringList calls[2];
    QString states[2];
    QStringList rows[2];
    for (int byToggle = 0; byToggle < 2; ++byToggle) {
        tq::ModuleFixture fx;
        QVERIFY2(Arrange(fx, custom), qPrintable(fx.lastError()));
        QAbstractButton* button = fx.widget<QAbstractButton>(control.constData());
        QVERIFY(button);
        for (int i = 0; i < times; ++i) {
            if (byToggle) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
                QVERIFY(accessible && accessible->actionInterface());
                QVERIFY(accessible->state().checkable);
                QCOMPARE(accessible->state().checked, button->isChecked());
                QVERIFY(accessible->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::toggleAction()));
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } else {
                QVERIFY2(fx.clickButton(control.constData()), qPrintable(fx.lastError()));
            }
            fx.processEvents();
        }
        calls[byToggle] = fx.calls();
        states[byToggle] = State(fx);
        rows[byToggle] = fx.listRows(kGeneral);
    }
    QVERIFY(!calls[0].isEmpty());
    QCOMPARE(calls[1], calls[0]);
    QCOMPARE(states[1], states[0]);
    QCOMPARE(rows[1], rows[0]);
}

// A control that a person cannot click is not clicked by assistive technology either.
void TestAccessibility::toggleOnADisabledControlDoesNothing()
{
    tq::ModuleFixture fx;
    QVERIFY2(Arrange(fx, false), qPrintable(fx.lastError()));
    QAbstractButton* button = fx.widget<QAbstractButton>("qtCullBackfaceCheckBox");
    button->setEnabled(false);
    const bool checked = button->isChecked();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(!accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(button->isChecked(), checked);
}

void TestAccessibility::rowsSayWhatTheyAre_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("groups"); // the avatar's
    QTest::addColumn<QStringList>("rows");   // name|description, row by row

    // Default mode, category Arm: Arm twice (base names of Arm and Arm_Semi) and the default Arm once more;
    // the avatar holds Arm.
    QTest::newRow("default") << false << kAvatarGroups
                             << QStringList{"Arm, 1 of 3|Held by the avatar", "Arm, 2 of 3|Held by the avatar",
                                            "UpperArm|Not held by the avatar", "Arm, 3 of 3|Held by the avatar"};
    QTest::newRow("custom") << true << kAvatarGroups
                            << QStringList{"Belt|Held by the avatar", "Cap|Held by the avatar"};
    // A name that holds a placeholder of its own is said as it is.
    QTest::newRow("a name holding %1") << true << QStringList{"Arm", "Hood%1", "Hood%1"}
                                       << QStringList{"Hood%1, 1 of 2|Held by the avatar",
                                                      "Hood%1, 2 of 2|Held by the avatar"};
}

// With a screen reader about, each row says whether the avatar holds its group, and rows of one name are told
// apart by their place among them.
void TestAccessibility::rowsSayWhatTheyAre()
{
    QFETCH(bool, custom);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, rows);
    // Rows are described for a screen reader only while one is about: without a platform that reports
    // accessibility active (the offscreen one never does), there is nothing to read. The assistive-technology
    // test runs this program on a desktop with a screen reader's bus.
    if (!QAccessible::isActive())
        QSKIP("accessibility is not active on this platform");

    tq::ModuleFixture fx;
    QVERIFY2(Arrange(fx, custom, groups), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    QStringList said;
    for (int row = 0; row < list->count(); ++row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
        said << cell->text(QAccessible::Name) + QLatin1Char('|') + cell->text(QAccessible::Description);
    }
    QCOMPARE(said, rows);
    // What a person sees stays as it is.
    QCOMPARE(list->item(0)->text(), rows.first().section(QLatin1Char('|'), 0, 0).section(QLatin1Char(','), 0, 0));
}

// The green text of a group the avatar holds stays green on the current row's highlight; a row without a mark
// of its own takes the highlight's text colour.
void TestAccessibility::currentRowKeepsItsMark()
{
    tq::ModuleFixture fx;
    QVERIFY2(Arrange(fx, false), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    const QColor highlighted = fx.panel()->palette().color(QPalette::Active, QPalette::HighlightedText);
    QVERIFY(highlighted != QColor(Qt::green));

    QVERIFY2(fx.clickListItem(kGeneral, QStringLiteral("Arm")), qPrintable(fx.lastError()));
    QCOMPARE(list->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::green));
    QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::green));
    QVERIFY2(fx.clickListItem(kGeneral, QStringLiteral("UpperArm")), qPrintable(fx.lastError()));
    QCOMPARE(list->palette().color(QPalette::Active, QPalette::HighlightedText), highlighted);
    QVERIFY(tq::PressKey(Qt::Key_Up));
    QCOMPARE(list->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::green));
}

// The count beside the filter is read as a sentence and announced when it changes.
void TestAccessibility::filterCountIsReadAndAnnounced()
{
    tq::ModuleFixture fx;
    QVERIFY2(Arrange(fx, true), qPrintable(fx.lastError()));
    QLabel* count = fx.widget<QLabel>("qtFilterCountLabel");
    QLineEdit* filter = fx.widget<QLineEdit>("qtFilterLineEdit");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(count);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("2 of 2 groups shown"));

    g_events.clear();
    QTest::keyClicks(filter, QStringLiteral("ca"));
    QCOMPARE(count->text(), QStringLiteral("1 of 2, and the current group"));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("1 of 2 groups shown, and the current group"));
    // Announcements reach assistive technology only while it is active.
    if (!QAccessible::isActive())
        QSKIP("accessibility is not active on this platform: no announcement is sent");
    bool announced = false;
    for (const auto& [object, type] : g_events)
        announced = announced || (object == count && type == QAccessible::NameChanged);
    QVERIFY(announced);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
