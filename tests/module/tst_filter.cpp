// The filter above the group lists, typed as a person types: which rows it hides on both tabs, that it asks the
// host nothing and moves no current row, that every refill applies it again, its count, and a form without it.

#include "section/CAutoHideMeshSection.h"
#include "standin/input/UserInput.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";

const QStringList kDefaults = {"Arm", "UpperArm", "ForeArm_L", "Leg"};
const QStringList kAvatarGroups = {"Arm", "Belt", "Belt_Semi", "Cap", "cape_Semi", "Strap"};

// The texts of the rows the list shows (hidden rows left out).
QStringList Shown(tq::ModuleFixture& fx, const char* listName)
{
    QStringList rows;
    QListWidget* list = fx.widget<QListWidget>(listName);
    for (int row = 0; list && row < list->count(); ++row) {
        if (!list->isRowHidden(row))
            rows << list->item(row)->text();
    }
    return rows;
}

QLineEdit* Filter(tq::ModuleFixture& fx)
{
    return fx.widget<QLineEdit>("qtFilterLineEdit");
}

QString Count(tq::ModuleFixture& fx)
{
    QLabel* label = fx.widget<QLabel>("qtFilterCountLabel");
    return label ? label->text() : QStringLiteral("no label");
}

// Ctrl+F, then the text typed key by key, as a person filters.
bool TypeFilter(tq::ModuleFixture& fx, const QString& text)
{
    QLineEdit* filter = Filter(fx);
    if (!filter)
        return false;
    filter->setFocus(Qt::ShortcutFocusReason);
    filter->selectAll();
    QTest::keyClick(filter, Qt::Key_Backspace);
    userinput::TypeText(filter, text);
    fx.processEvents();
    return filter->text() == text;
}

} // namespace

class TestFilter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void filterHidesRowsOnBothTabs_data();
    void filterHidesRowsOnBothTabs();
    void filterAsksNothingAndMovesNoCurrentRow();
    void everyRefillAppliesTheFilter();
    void editorOpensOnAFilteredOutRow_data();
    void editorOpensOnAFilteredOutRow();
    void countOfShownRows_data();
    void countOfShownRows();
    void currentRowStaysInSight_data();
    void currentRowStaysInSight();
    void filterReadsRenamedRows();
    void formWithoutTheFilter();
};

void TestFilter::initTestCase()
{
    tq::installWarningGuard();
}

void TestFilter::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestFilter::filterHidesRowsOnBothTabs_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QStringList>("semi");

    QTest::newRow("default, nothing typed") << false << "" << QStringList{"Arm", "UpperArm", "ForeArm_L"}
                                            << QStringList{"Arm_Semi", "UpperArm_Semi", "ForeArm_L_Semi"};
    QTest::newRow("default, letter case ignored")
        << false << "uPPERa" << QStringList{"UpperArm"} << QStringList{"UpperArm_Semi"};
    QTest::newRow("default, anywhere in the name") << false << "rm" << QStringList{"Arm", "UpperArm", "ForeArm_L"}
                                                   << QStringList{"Arm_Semi", "UpperArm_Semi", "ForeArm_L_Semi"};
    QTest::newRow("default, the marker is text too")
        << false << "_semi" << QStringList{} << QStringList{"Arm_Semi", "UpperArm_Semi", "ForeArm_L_Semi"};
    QTest::newRow("default, nothing matches") << false << "zz" << QStringList{} << QStringList{};
    QTest::newRow("custom, cap") << true << "CAP" << QStringList{"Cap"} << QStringList{"cape_Semi"};
    QTest::newRow("custom, a blank") << true << " " << QStringList{} << QStringList{};
    QTest::newRow("custom, t") << true << "t" << QStringList{"Belt", "Strap"} << QStringList{"Belt_Semi"};
}

// Typed on the General tab, the filter hides the rows whose text does not hold it, letter case ignored; the
// Semi tab, refilled when it becomes current, shows only its matching rows too; typed again there, it hides
// rows of the General list as well.
void TestFilter::filterHidesRowsOnBothTabs()
{
    QFETCH(bool, custom);
    QFETCH(QString, typed);
    QFETCH(QStringList, general);
    QFETCH(QStringList, semi);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, custom), qPrintable(fx.lastError()));
    QVERIFY(TypeFilter(fx, typed));
    QCOMPARE(Shown(fx, kGeneral), general);
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(Shown(fx, kSemi), semi);

    QVERIFY(TypeFilter(fx, QString()));
    QCOMPARE(Shown(fx, kGeneral).size(), fx.widget<QListWidget>(kGeneral)->count());
    QVERIFY(TypeFilter(fx, typed));
    QCOMPARE(Shown(fx, kGeneral), general);
    QCOMPARE(Shown(fx, kSemi), semi);
}

// Filtering is the panel's own business: no host call, the current row and the current group stay; the
// current row stays in sight although it does not match, marked as such, so the commands act on a row shown.
void TestFilter::filterAsksNothingAndMovesNoCurrentRow()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    const QString buttons = fx.buttonStates();
    fx.clearCalls();

    QVERIFY(TypeFilter(fx, QStringLiteral("ca")));
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"Belt", "Cap"}));
    QCOMPARE(Count(fx), QStringLiteral("1 of 3, and the current group"));
    QCOMPARE(fx.currentText(kGeneral), QStringLiteral("Belt"));
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), QStringLiteral("Belt"));
    QCOMPARE(fx.buttonStates(), buttons);
    QCOMPARE(fx.host.scene.ShownGroup(tq::kPanelFile), QStringLiteral("Belt"));

    QVERIFY2(fx.clickButton("qtAsignGroupPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls().value(0), QStringLiteral("SetHideGroup(\"Belt\", true, true)"));
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtDeletePushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls().value(1), QStringLiteral("RemoveHideGroup(7, \"Belt\", true, true)"));
    QCOMPARE(Shown(fx, kGeneral), QStringList{"Cap"});
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Cap|green|editable", "Strap|green|editable"}));
}

// Refills (a mode, a tab, a category, Assign, New, the edit mode entered again) show only what the filter lets
// through.
void TestFilter::everyRefillAppliesTheFilter()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups), qPrintable(fx.lastError()));
    QVERIFY(TypeFilter(fx, QStringLiteral("A")));
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"Arm", "UpperArm", "ForeArm_L"}));

    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"Cap", "Strap"}));
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(Shown(fx, kSemi), QStringList{"cape_Semi"});
    QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Cap"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtAsignGroupPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"Cap", "Strap"}));

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.chooseCategory(QStringLiteral("Leg")), qPrintable(fx.lastError()));
    QCOMPARE(Shown(fx, kGeneral), QStringList());
    QCOMPARE(fx.listRows(kGeneral), QStringList{"Leg||"});

    fx.host.AnnounceDialogMode(ZD::DM_None);
    fx.host.scene.Find(tq::kPanelFile)->AddGroup(u"LegArmor");
    fx.host.LoadFile(ZD::FT_Avatar);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"LegArmor"}));
    QCOMPARE(Count(fx), QStringLiteral("1 of 2"));
}

void TestFilter::editorOpensOnAFilteredOutRow_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::newRow("New") << QByteArray("qtNewPushButton");
    QTest::newRow("Rename") << QByteArray("qtRenamePushButton");
}

// The row whose editor opens is shown although the filter leaves it out, so that nobody names a group blind;
// the host calls are those of the command.
void TestFilter::editorOpensOnAFilteredOutRow()
{
    QFETCH(QByteArray, opener);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QVERIFY(TypeFilter(fx, QStringLiteral("strap")));
    QCOMPARE(Count(fx), QStringLiteral("1 of 3, and the current group"));

    QVERIFY2(fx.clickButton(opener.constData()), qPrintable(fx.lastError()));
    QLineEdit* editor = fx.openEditor();
    QVERIFY2(editor, "no editor opened");
    const QString named = opener == "qtNewPushButton" ? QStringLiteral("New custom group") : QStringLiteral("Belt");
    QCOMPARE(editor->text(), named);
    QVERIFY(editor->isVisible() && editor->width() > 20);
    QCOMPARE(Shown(fx, kGeneral).contains(named), true);
    // The row opened is the current one: in sight, but it does not match.
    QCOMPARE(Count(fx), opener == "qtNewPushButton" ? QStringLiteral("1 of 4, and the current group")
                                                    : QStringLiteral("1 of 3, and the current group"));
}

void TestFilter::countOfShownRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("count");

    QTest::newRow("nothing typed") << "" << 2000 << "2,000 of 2,000";
    QTest::newRow("12 of them") << "SLEEVE" << 12 << "12 of 2,000";
    QTest::newRow("none of them") << "zz" << 0 << "0 of 2,000";
    QTest::newRow("a thousand") << "arm0" << 1000 << "1,000 of 2,000";
    QTest::newRow("below a thousand") << "arm1" << 988 << "988 of 2,000";
}

// The label beside the filter counts the rows shown of the rows of the current list, with thousands grouped.
void TestFilter::countOfShownRows()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(QString, count);

    QStringList defaults;
    for (int i = 0; i < 1988; ++i)
        defaults << QStringLiteral("Arm%1").arg(i, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < 12; ++i)
        defaults << QStringLiteral("ArmSleeve_%1").arg(i);
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, defaults, {"Cap"}), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QListWidget>(kGeneral)->count(), 2000);

    QVERIFY(TypeFilter(fx, typed));
    QCOMPARE(Count(fx), count);
    QCOMPARE(Shown(fx, kGeneral).size(), shown);

    // The count follows the current tab: the custom Semi list of this avatar is empty.
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(Count(fx), QStringLiteral("0 of 0"));
}

void TestFilter::currentRowStaysInSight_data()
{
    // Custom General rows: Belt, Cap, Strap; Belt is clicked first. After the filter, one of these:
    // "click Cap", "tab and back" (the refill makes Belt current again), "Escape" (the filter cleared).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("current");

    const QString kept = QStringLiteral("Belt");
    QTest::newRow("current matches") << "be" << "" << QStringList{"Belt"} << "1 of 3" << "" << "Belt";
    QTest::newRow("current left out") << "ca" << "" << QStringList{"Belt", "Cap"}
                                      << "1 of 3, and the current group" << kept << "Belt";
    QTest::newRow("nothing else matches") << "zz" << "" << QStringList{"Belt"} << "0 of 3, and the current group"
                                          << kept << "Belt";
    QTest::newRow("a matching row clicked") << "ca" << "click Cap" << QStringList{"Cap"} << "1 of 3" << ""
                                            << "Cap";
    QTest::newRow("made current by a refill") << "ca" << "tab and back" << QStringList{"Belt", "Cap"}
                                              << "1 of 3, and the current group" << kept << "Belt";
    QTest::newRow("filter cleared") << "ca" << "Escape" << QStringList{"Belt", "Cap", "Strap"} << "3 of 3" << ""
                                    << "Belt";
}

// The current row is never hidden by the filter: it stays in sight in italics, its tooltip says why, and the
// count says so. A row left out again once another is current is hidden. The filter asks the host nothing and
// never moves the current row.
void TestFilter::currentRowStaysInSight()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QStringList, shown);
    QFETCH(QString, count);
    QFETCH(QString, marked);
    QFETCH(QString, current);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    fx.clearCalls();
    QVERIFY(TypeFilter(fx, typed));
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(fx.currentText(kGeneral), QStringLiteral("Belt"));

    if (then == "click Cap") {
        QVERIFY2(fx.clickListItem(kGeneral, "Cap"), qPrintable(fx.lastError()));
    } else if (then == "tab and back") {
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
        QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    } else if (then == "Escape") {
        QVERIFY(TypeFilter(fx, QString()));
    }
    QCOMPARE(Shown(fx, kGeneral), shown);
    QCOMPARE(Count(fx), count);
    QCOMPARE(fx.currentText(kGeneral), current);

    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        const bool isMarked = item->text() == marked;
        QCOMPARE(item->font().italic(), isMarked);
        QCOMPARE(item->toolTip(),
                 isMarked ? QStringLiteral("Shown because it is the current group") : QString());
    }
}

// A row renamed in place is filtered by its new name.
void TestFilter::filterReadsRenamedRows()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY(TypeFilter(fx, QStringLiteral("a")));
    QVERIFY2(fx.clickListItem(kGeneral, "Cap"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Hood")), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Strap"), qPrintable(fx.lastError()));

    QVERIFY(TypeFilter(fx, QStringLiteral("hoo")));
    QCOMPARE(Shown(fx, kGeneral), (QStringList{"Hood", "Strap"}));
    QVERIFY(TypeFilter(fx, QStringLiteral("cap")));
    QCOMPARE(Shown(fx, kGeneral), QStringList{"Strap"});
    QCOMPARE(Count(fx), QStringLiteral("0 of 3, and the current group"));
}

// A form without the filter and its count loads and works: the lists show every row and Ctrl+F stays
// the host's.
void TestFilter::formWithoutTheFilter()
{
    QByteArray form = tq::ReadFile(QStringLiteral(TQ_FORM_FILE));
    const int start = form.indexOf("<layout class=\"QHBoxLayout\" name=\"horizontalLayout_9\">");
    QVERIFY(start > 0);
    const int itemStart = form.lastIndexOf("<item>", start);
    const int end = form.indexOf("</layout>", start) + int(qstrlen("</layout>"));
    const int itemEnd = form.indexOf("</item>", end) + int(qstrlen("</item>"));
    form.remove(itemStart, itemEnd - itemStart);
    QVERIFY(!form.contains("qtFilterLineEdit") && !form.contains("qtFilterCountLabel"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    QVERIFY2(tq::BuildResourceFile(folder.path(), form, &error), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    QVERIFY(!fx.section()->findChild<QLineEdit*>(QStringLiteral("qtFilterLineEdit")));
    tq::BuildPanelScene(fx.host.scene, kDefaults, kAvatarGroups);
    fx.host.LoadFile(ZD::FT_Avatar);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY(tq::ActivatePanel(fx));
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Arm|green|", "UpperArm||", "ForeArm_L||"}));
    QCOMPARE(Shown(fx, kGeneral).size(), 3);

    QShortcut hostFind(QKeySequence(Qt::CTRL | Qt::Key_F), fx.panel());
    QSignalSpy found(&hostFind, &QShortcut::activated);
    QVERIFY2(fx.clickListItem(kGeneral, "UpperArm"), qPrintable(fx.lastError()));
    QVERIFY(tq::PressKey(Qt::Key_F, Qt::ControlModifier));
    QCOMPARE(found.count(), 1);
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_Up));
    QCOMPARE(fx.calls(), tq::ShowGroupCalls("Arm", false));
}

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
