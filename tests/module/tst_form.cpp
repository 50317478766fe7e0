/*
 * Checks the section's .ui form in two ways, as XML text and as a widget tree built from the
 * compiled resource. The XML is read into a flat list of nodes linked by parent index, parsed once
 * and then shared by the tests that ask about names, classes, nesting and item order. A separate
 * test runs uic over the same file. The resource tests read paths under ":/plugin", so they depend
 * on the resource file being registered before the first test runs. The warning guard installed at
 * the same point is checked again after each test.
 */
#include "tests/support/FormLoader.h"
#include "tests/support/FormObjects.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Stays first of the four: constants in one file are initialised in the order they are declared,
// and the other three are built from this one.
const QString kPrefix = QStringLiteral(":/plugin/TQAutoHideMesh/");
const QString kFormPath = kPrefix + QStringLiteral("TQAutoHideMeshSection.ui");
const QString kLayoutPath = kPrefix + QStringLiteral("LayoutUI.ini");
const QString kPresetPath = kPrefix + QStringLiteral("TQAutoHideMeshSection.preset");

// One <widget>, <layout> or <spacer> element of the form.
struct FormNode {
    // The element name: "widget", "layout" or "spacer".
    QString tag;
    // Taken from the class attribute; empty when the element has none, as with a spacer.
    QString cls;
    QString name;
    int parent = -1;                   // index of the enclosing widget or layout node
    int itemIndex = -1;                // position among the enclosing layout's <item> elements
    QMap<QString, QString> properties; // simple property and attribute values
};

// The parsed form. Nodes stand in document order, so an enclosing element comes before everything
// nested in it and a node's parent index is smaller than its own. An empty error means the XML was
// read to its end.
struct Form {
    QVector<FormNode> nodes;
    QString topClass;
    QMap<QString, QPair<QString, QString>> customWidgets; // class -> (extends, header)
    QString error;

    // Returns the index of the first widget or layout with this name, or -1. Spacers are passed
    // over, so one that shares a name cannot be returned in place of the widget. Check for -1
    // before indexing nodes with the result.
    int find(const QString& name) const
    {
        for (int i = 0; i < nodes.size(); ++i)
            if (nodes[i].tag != QLatin1String("spacer") && nodes[i].name == name)
                return i;
        return -1;
    }
    // Unlike find, this counts spacers too, so a name shared by a widget and a spacer gives 2.
    int count(const QString& name) const
    {
        int n = 0;
        for (const FormNode& node : nodes)
            n += node.name == name ? 1 : 0;
        return n;
    }
    // Climbs the parent links from the node until it meets the ancestor or passes the top at -1. A
    // node is not its own ancestor. The node index must be valid because it is used at once; an
    // ancestor of -1 just gives false.
    bool isAncestor(int ancestor, int node) const
    {
        for (int p = nodes[node].parent; p >= 0; p = nodes[p].parent)
            if (p == ancestor)
                return true;
        return false;
    }
};

// Reads the form's object tree: widgets, layouts and spacers with their nesting and item positions.
Form parseForm(const QByteArray& data)
{
    // One forward pass with a stack of open elements. Example: a widget holding a layout whose two
    // items hold a widget and a spacer gives nodes 0 to 3; nodes 2 and 3 both have parent 1, with
    // item indexes 0 and 1.
    Form form;
    QXmlStreamReader xml(data);
    QVector<int> stack;           // open widget/layout/spacer nodes
    QVector<int> itemCounters;    // per open layout: items seen so far
    QVector<int> layoutOfCounter; // node index of the layout each counter belongs to
    // Position of the <item> just opened, waiting for the element inside it; -1 when there is
    // none.
    int pendingItem = -1;
    // Name of the property or attribute now open; empty outside of one.
    QString property;
    QString customClass, customExtends, customHeader;
    // "custom" while inside a <customwidget>, otherwise empty.
    QString context;
    // atEnd is also true after a parse error, so malformed XML ends the loop instead of hanging
    // it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("widget") || tag == QLatin1String("layout") || tag == QLatin1String("spacer")) {
                FormNode node;
                node.tag = tag.toString();
                node.cls = xml.attributes().value(QLatin1String("class")).toString();
                node.name = xml.attributes().value(QLatin1String("name")).toString();
                node.parent = stack.isEmpty() ? -1 : stack.last();
                node.itemIndex = pendingItem;
                // Used up by the first element in the item, so anything nested deeper without an
                // item of its own keeps -1.
                pendingItem = -1;
                form.nodes << node;
                stack << form.nodes.size() - 1;
                if (tag == QLatin1String("layout")) {
                    itemCounters << 0;
                    layoutOfCounter << form.nodes.size() - 1;
                }
            } else if (tag == QLatin1String("item") && !layoutOfCounter.isEmpty() &&
                       layoutOfCounter.last() == stack.last()) {
                // Counts from 0. The item must belong directly to the innermost open layout: the
                // entries of a combo box are <item> elements too, but then the combo box is on top
                // of the stack and they are not counted.
                pendingItem = itemCounters.last()++;
            } else if ((tag == QLatin1String("property") || tag == QLatin1String("attribute")) && !stack.isEmpty()) {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (!property.isEmpty() && (tag == QLatin1String("string") || tag == QLatin1String("bool") ||
                                               tag == QLatin1String("number") || tag == QLatin1String("enum") ||
                                               tag == QLatin1String("set"))) {
                // The value goes to the innermost open element. Compound values, such as a size or
                // a rectangle, match none of the listed tags and are left out. readElementText
                // also consumes the value's end tag, so the next end tag seen is that of the
                // property.
                form.nodes[stack.last()].properties[property] = xml.readElementText();
            } else if (tag == QLatin1String("class") && stack.isEmpty() && context.isEmpty()) {
                // The stack is empty again once the top widget has closed, so the context test is
                // what keeps a custom widget's <class> from replacing the form's own.
                form.topClass = xml.readElementText();
            } else if (tag == QLatin1String("customwidget")) {
                context = QStringLiteral("custom");
                // Cleared so that an entry lacking one of these elements gets an empty text, not
                // the value of the entry before it.
                customClass.clear();
                customExtends.clear();
                customHeader.clear();
            } else if (context == QLatin1String("custom") && tag == QLatin1String("class")) {
                customClass = xml.readElementText();
            } else if (context == QLatin1String("custom") && tag == QLatin1String("extends")) {
                customExtends = xml.readElementText();
            } else if (context == QLatin1String("custom") && tag == QLatin1String("header")) {
                customHeader = xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("widget") || tag == QLatin1String("layout") || tag == QLatin1String("spacer")) {
                // Must come before the pop below, since it compares the top of the stack with the
                // innermost layout. Only the end of that layout drops its counter; the counter of
                // the layout around it then carries on where it stopped.
                if (!layoutOfCounter.isEmpty() && layoutOfCounter.last() == stack.last()) {
                    itemCounters.removeLast();
                    layoutOfCounter.removeLast();
                }
                stack.removeLast();
            } else if (tag == QLatin1String("property") || tag == QLatin1String("attribute")) {
                property.clear();
            } else if (tag == QLatin1String("customwidget")) {
                // Stored at the end tag, when class, extends and header have all been read.
                form.customWidgets[customClass] = qMakePair(customExtends, customHeader);
                context.clear();
            }
        }
    }
    // The nodes read before the error are kept, so a caller has to look at the error text to know
    // the tree is complete.
    if (xml.hasError())
        form.error = xml.errorString();
    return form;
}

const Form& sectionForm()
{
    // Parsed on the first call and kept until the program ends; the tests share this one read-only
    // tree.
    static const Form form = parseForm(tq::ReadFile(QStringLiteral(TQ_FORM_FILE)));
    return form;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void uicCompilesTheFormWithoutWarnings();
    void topWidgetIsTheSection();
    void everyBoundObjectExistsOnceWithItsClass_data();
    void everyBoundObjectExistsOnceWithItsClass();
    void customWidgetsComeFromTheWidgetLibrary();
    void spacersSitAtTheirPositions_data();
    void spacersSitAtTheirPositions();
    void listsSitOnTheirTabPages();
    void filterSitsAboveTheLists();
    void resourceFileHoldsTheThreeFiles();
    void resourceFormLoadsAsAPanel();
};

void FormTest::initTestCase()
{
    // The guard goes in first, so that it is already in place while the resource is registered.
    tq::installWarningGuard();
    QVERIFY(QResource::registerResource(QStringLiteral(TQ_RCC_FILE)));
}

void FormTest::cleanup()
{
    // Runs after each test function and each data row, so a warning is reported against the row
    // that caused it.
    TQ_VERIFY_NO_WARNINGS();
}

void FormTest::uicCompilesTheFormWithoutWarnings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess uic;
    uic.start(QStringLiteral(TQ_UIC_EXECUTABLE),
              {QStringLiteral(TQ_FORM_FILE), QStringLiteral("-o"), dir.filePath(QStringLiteral("ui_form.h"))});
    // Waits up to 60 seconds. The result is also false when uic could not be started.
    QVERIFY(uic.waitForFinished(60000));
    QCOMPARE(uic.exitStatus(), QProcess::NormalExit);
    // uic can warn and still exit with 0, so its error output is checked as well as its exit code.
    // Comparing the text before the code puts uic's own message in the failure report.
    QCOMPARE(QString::fromLocal8Bit(uic.readAllStandardError()), QString());
    QCOMPARE(uic.exitCode(), 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ui_form.h"))).size() > 0);
}

void FormTest::topWidgetIsTheSection()
{
    const Form& form = sectionForm();
    // Checked first, so that broken XML shows the parser's message rather than a mismatch that
    // follows from it.
    QCOMPARE(form.error, QString());
    QVERIFY(!form.nodes.isEmpty());
    QCOMPARE(form.nodes.first().tag, QStringLiteral("widget"));
    QCOMPARE(form.nodes.first().cls, QStringLiteral("QWidget"));
    QCOMPARE(form.nodes.first().name, QStringLiteral("TQAutoHideMeshSection"));
    QCOMPARE(form.nodes.first().parent, -1);
    QCOMPARE(form.topClass, QStringLiteral("TQAutoHideMeshSection"));
}

void FormTest::everyBoundObjectExistsOnceWithItsClass_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("cls");

    // The row's name is the object name itself; the test reads it back from the data tag, so no
    // column carries it.
    for (const tq::FormLayout& l : tq::kFormLayouts)
        QTest::newRow(l.name) << "layout" << l.className;
    for (const tq::FormWidget& w : tq::kFormWidgets)
        QTest::newRow(w.name) << "widget" << w.usedAsClass;
}

void FormTest::everyBoundObjectExistsOnceWithItsClass()
{
    QFETCH(QString, tag);
    QFETCH(QString, cls);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Form& form = sectionForm();

    const int index = form.find(name);
    QVERIFY2(index >= 0, qPrintable(name));
    // Because count includes spacers while find skips them, this also fails when a spacer reuses
    // the bound name.
    QCOMPARE(form.count(name), 1);
    QCOMPARE(form.nodes[index].tag, tag);
    QCOMPARE(form.nodes[index].cls, cls);
    // Every layout lies inside the section's widget tree and holds something.
    if (tag == QLatin1String("layout")) {
        QVERIFY(form.nodes[index].parent >= 0);
        bool hasItem = false;
        for (const FormNode& node : form.nodes)
            hasItem = hasItem || node.parent == index;
        QVERIFY(hasItem);
    }
}

void FormTest::customWidgetsComeFromTheWidgetLibrary()
{
    const Form& form = sectionForm();
    // A class missing from the map yields a pair of empty texts, so it fails the comparison.
    QCOMPARE(form.customWidgets.value(QStringLiteral("QColorButton")),
             qMakePair(QStringLiteral("QWidget"), QStringLiteral("QColorButton.h")));
    QCOMPARE(form.customWidgets.value(QStringLiteral("QComboDoubleSpinBox")),
             qMakePair(QStringLiteral("QWidget"), QStringLiteral("QComboDoubleSpinBox.h")));
    // Together with the two checks above, this rules out any further custom widget.
    QCOMPARE(form.customWidgets.size(), 2);
}

void FormTest::spacersSitAtTheirPositions_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("index");

    // Indexes are zero-based positions of <item> elements in the file, not rows or columns: item 5
    // of gridLayout_4 is its sixth item.
    QTest::newRow("verticalLayout_7 item 0") << "verticalLayout_7" << 0;
    QTest::newRow("horizontalLayout_5 item 3") << "horizontalLayout_5" << 3;
    QTest::newRow("gridLayout_4 item 0") << "gridLayout_4" << 0;
    QTest::newRow("gridLayout_4 item 5") << "gridLayout_4" << 5;
}

void FormTest::spacersSitAtTheirPositions()
{
    QFETCH(QString, layout);
    QFETCH(int, index);
    const Form& form = sectionForm();
    const int layoutIndex = form.find(layout);
    QVERIFY(layoutIndex >= 0);

    // Stays empty when nothing sits at that position, which then fails the comparison.
    QString found;
    for (const FormNode& node : form.nodes)
        if (node.parent == layoutIndex && node.itemIndex == index)
            found = node.tag;
    QCOMPARE(found, QStringLiteral("spacer"));
}

void FormTest::listsSitOnTheirTabPages()
{
    const Form& form = sectionForm();
    const int tabs = form.find(QStringLiteral("qtTabWidget"));
    QVERIFY(tabs >= 0);
    QCOMPARE(form.nodes[tabs].properties.value(QStringLiteral("currentIndex")), QStringLiteral("0"));

    // Only direct children of the tab widget are pages. Nodes keep document order, so the list
    // also fixes General as the first tab and Semi as the second.
    QStringList pages;
    for (int i = 0; i < form.nodes.size(); ++i)
        if (form.nodes[i].parent == tabs && form.nodes[i].tag == QLatin1String("widget"))
            pages << form.nodes[i].name;
    QCOMPARE(pages, QStringList({QStringLiteral("qtGeneralTab"), QStringLiteral("qtSemiTab")}));

    const int general = form.find(QStringLiteral("qtGeneralTab"));
    const int semi = form.find(QStringLiteral("qtSemiTab"));
    // A page's title is an <attribute>, not a <property>; the parser puts both in the same map.
    // The page comparison above has already shown that both indexes are valid.
    QCOMPARE(form.nodes[general].properties.value(QStringLiteral("title")), QStringLiteral("General"));
    QCOMPARE(form.nodes[semi].properties.value(QStringLiteral("title")), QStringLiteral("Semi"));
    QVERIFY(form.isAncestor(general, form.find(QStringLiteral("qtGernalWidget"))));
    QVERIFY(
        form.isAncestor(form.find(QStringLiteral("qtGernalWidget")), form.find(QStringLiteral("qtGeneralListWidget"))));
    QVERIFY(form.isAncestor(semi, form.find(QStringLiteral("qtSemiWidget"))));
    QVERIFY(form.isAncestor(form.find(QStringLiteral("qtSemiWidget")), form.find(QStringLiteral("qtSemiListWidget"))));
    // The reverse check: neither list may sit on the other's page.
    QVERIFY(!form.isAncestor(general, form.find(QStringLiteral("qtSemiListWidget"))));
    QVERIFY(!form.isAncestor(semi, form.find(QStringLiteral("qtGeneralListWidget"))));
}

// The filter and its count are found by name, not bound: one of each, side by side in one row of the group
// box, above the tab widget, and no bound object carries either name.
void FormTest::filterSitsAboveTheLists()
{
    const Form& form = sectionForm();
    const int filter = form.find(QStringLiteral("qtFilterLineEdit"));
    const int count = form.find(QStringLiteral("qtFilterCountLabel"));
    QVERIFY(filter >= 0 && count >= 0);
    QCOMPARE(form.count(QStringLiteral("qtFilterLineEdit")), 1);
    QCOMPARE(form.count(QStringLiteral("qtFilterCountLabel")), 1);
    QCOMPARE(form.nodes[filter].cls, QStringLiteral("QLineEdit"));
    QCOMPARE(form.nodes[count].cls, QStringLiteral("QLabel"));
    QCOMPARE(form.nodes[filter].parent, form.nodes[count].parent);
    // Both have the same parent, so their item indexes can be compared: the filter comes before
    // its count.
    QVERIFY(form.nodes[filter].itemIndex < form.nodes[count].itemIndex);

    const int row = form.nodes[filter].parent;
    const int tabs = form.find(QStringLiteral("qtTabWidget"));
    QCOMPARE(form.nodes[row].tag, QStringLiteral("layout"));
    QCOMPARE(form.nodes[row].parent, form.nodes[tabs].parent);
    // The row is the item directly before the tab widget in the layout they share, with nothing in
    // between.
    QCOMPARE(form.nodes[row].itemIndex + 1, form.nodes[tabs].itemIndex);
    QVERIFY(form.isAncestor(form.find(QStringLiteral("qtSectionGroupBox")), filter));

    for (const tq::FormWidget& w : tq::kFormWidgets)
        QVERIFY(QLatin1String(w.name) != form.nodes[filter].name && QLatin1String(w.name) != form.nodes[count].name);
    for (const tq::FormLayout& l : tq::kFormLayouts)
        QVERIFY(QLatin1String(l.name) != form.nodes[row].name);
}

void FormTest::resourceFileHoldsTheThreeFiles()
{
    for (const QString& path : {kFormPath, kLayoutPath, kPresetPath})
        QVERIFY2(QFile::exists(path), qPrintable(path));
    // Compared byte for byte, so a resource file built from an older form or settings file fails
    // here.
    QCOMPARE(tq::ReadFile(kFormPath), tq::ReadFile(QStringLiteral(TQ_FORM_FILE)));
    QCOMPARE(tq::ReadFile(kLayoutPath), tq::ReadFile(QStringLiteral(TQ_SOURCE_DIR "/resources/LayoutUI.ini")));
    QCOMPARE(tq::ReadFile(kPresetPath),
             tq::ReadFile(QStringLiteral(TQ_SOURCE_DIR "/resources/TQAutoHideMeshSection.preset")));

    // Both settings files read as INI files from the resource.
    QSettings layout(kLayoutPath, QSettings::IniFormat);
    QCOMPARE(layout.status(), QSettings::NoError);
    // The section name in the INI file is the part of the key before the slash.
    QCOMPARE(layout.value(QStringLiteral("TQAutoHideMeshSection/width")).toInt(), 380);
    QVERIFY(layout.value(QStringLiteral("TQAutoHideMeshSection/minimumWidth")).toInt() <=
            layout.value(QStringLiteral("TQAutoHideMeshSection/width")).toInt());
    QSettings preset(kPresetPath, QSettings::IniFormat);
    QCOMPARE(preset.status(), QSettings::NoError);
    QVERIFY(preset.childGroups().contains(QStringLiteral("TQAutoHideMeshSection")));
}

void FormTest::resourceFormLoadsAsAPanel()
{
    QFile file(kFormPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    tq::FormLoader loader;
    // The pointer owns the whole panel; the widgets looked up below are its children and are
    // deleted with it.
    std::unique_ptr<QWidget> panel(loader.load(&file));
    QVERIFY2(panel, qPrintable(loader.errorString()));
    QCOMPARE(panel->objectName(), QStringLiteral("TQAutoHideMeshSection"));

    auto* tabs = panel->findChild<QTabWidget*>(QStringLiteral("qtTabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Semi"));
    // The same nesting as checked in the XML, now on the widgets the loader really built.
    QVERIFY(tabs->widget(0)->isAncestorOf(panel->findChild<QListWidget*>(QStringLiteral("qtGeneralListWidget"))));
    QVERIFY(tabs->widget(1)->isAncestorOf(panel->findChild<QListWidget*>(QStringLiteral("qtSemiListWidget"))));

    // Lists as the group commands expect them: unsorted, one row at a time, editors opened by the
    // Rename and New commands only.
    for (const char* name : {"qtGeneralListWidget", "qtSemiListWidget"}) {
        auto* list = panel->findChild<QListWidget*>(QString::fromLatin1(name));
        QVERIFY(list);
        QVERIFY(!list->isSortingEnabled());
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    auto* defaultMode = panel->findChild<QRadioButton*>(QStringLiteral("qtDefaultHideGroupRadioButton"));
    auto* customMode = panel->findChild<QRadioButton*>(QStringLiteral("qtCustomHideGroupRadioButton"));
    QVERIFY(defaultMode && customMode);
    // Default mode is the starting choice; both buttons are checked because the test does not rely
    // on them excluding each other.
    QVERIFY(defaultMode->isChecked());
    QVERIFY(!customMode->isChecked());
    // The section makes the edit-mode button checkable and sets it from the host's mode; the form leaves it a
    // plain button, so a form loaded without the section never looks pressed.
    QVERIFY(!panel->findChild<QPushButton*>(QStringLiteral("qtAutoHideMeshPushButton"))->isCheckable());
    auto* filter = panel->findChild<QLineEdit*>(QStringLiteral("qtFilterLineEdit"));
    QVERIFY(filter);
    // text() does not include the placeholder, so the field can be empty and still show a hint.
    QVERIFY(filter->text().isEmpty());
    QVERIFY(!filter->placeholderText().isEmpty());
    QVERIFY(qobject_cast<QComboBox*>(panel->findChild<QWidget*>(QStringLiteral("qtSortComboBox"))));

    // Fits a side panel about 300 pixels wide, also with the edit-mode area shown.
    QVERIFY(!panel->findChild<QWidget*>(QStringLiteral("qtAutoHideMeshWidget"))->isHidden());
    // The panel is never shown here, so the check above asks isHidden rather than isVisible, which
    // would be false for every child. It matters for this width, because a layout leaves hidden
    // widgets out of its size hint.
    QVERIFY2(panel->minimumSizeHint().width() <= 300, qPrintable(QString::number(panel->minimumSizeHint().width())));
}

// Provides main with the application object that widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(FormTest)
#include "tst_form.moc"
