/*
 * Checks how CTQAutoHideMeshSectionUiComponent::BindWidgets fills the component's layout, widget
 * and spacer pointers through a CWidgetBuilder. A test builds or loads a widget tree, sets the
 * builder's mode and roots, binds, and then compares both the pointers and the builder's name
 * list. In resolve mode the list holds the names that were searched for and not found; in collect
 * mode it holds every name asked for and the pointers become null. The mode and the roots must be
 * set before the bind, and the list must be cleared between binds when an earlier one may have
 * left names in it. The expected names, classes and order come from the tables behind
 * tq::kFormLayouts and tq::kFormWidgets.
 */
#include "host/sdk/CWidgetBuilder.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "section/CTQAutoHideMeshSectionUiComponent.h"
#include "tests/support/FormLoader.h"
#include "tests/support/FormObjects.h"
#include "tests/support/WarningGuard.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QSpacerItem>
#include <QtTest>

#include <functional>
#include <memory>

using ZD::CTQAutoHideMeshSectionUiComponent;
using ZD::CWidgetBuilder;

namespace {

// The order in which BindWidgets asks for names: the layouts in table order, then the widgets.
// Spacers have no names and so no entry here. Tests compare whole lists against this, so a
// reordered lookup fails even when the same objects are bound.
QStringList lookupOrder()
{
    QStringList names;
    for (const tq::FormLayout& e : tq::kFormLayouts)
        names << QString::fromLatin1(e.name);
    for (const tq::FormWidget& e : tq::kFormWidgets)
        names << QString::fromLatin1(e.name);
    return names;
}

// Copies the builder's list into a QStringList, so that a test can compare content and order with
// one QCOMPARE and take names out of the expected side.
QStringList listed(const CWidgetBuilder& builder)
{
    QStringList names;
    for (const QString& name : builder.GetNameList())
        names << name;
    return names;
}

// The object a lookup of this name bound, or null.
QObject* boundByName(const CTQAutoHideMeshSectionUiComponent& ui, const QString& name)
{
    // Entry i of the pointer list belongs to entry i of the name table. The two must keep the same
    // order, or a lookup by name here would return a neighbour's pointer.
    const QList<QObject*> layouts = tq::UiLayouts(ui);
    for (int i = 0; i < tq::kFormLayoutCount; ++i)
        if (name == QLatin1String(tq::kFormLayouts[i].name))
            return layouts[i];
    const QList<QObject*> widgets = tq::UiWidgets(ui);
    for (int i = 0; i < tq::kFormWidgetCount; ++i)
        if (name == QLatin1String(tq::kFormWidgets[i].name))
            return widgets[i];
    // A null result means that the bind found nothing, so a name outside the tables must not
    // return null too: a misspelt data row would then pass as "not found". qFatal ends the program
    // instead.
    qFatal("not a bound name: %s", qPrintable(name));
    return nullptr;
}

// A failed QVERIFY returns only from this helper. QtTest has recorded the failure by then, but the
// calling test goes on with its next line.
void verifyAllNull(const CTQAutoHideMeshSectionUiComponent& ui)
{
    for (QObject* p : tq::UiLayouts(ui))
        QVERIFY(!p);
    for (QObject* p : tq::UiWidgets(ui))
        QVERIFY(!p);
    for (QSpacerItem* s : tq::UiSpacers(ui))
        QVERIFY(!s);
    QVERIFY(!const_cast<CTQAutoHideMeshSectionUiComponent&>(ui).GetRootWidget());
}

// Loads a fresh copy of the form with each call. The caller owns the whole tree through its top
// widget, and gets null when the file cannot be opened, so callers verify the result before they
// use it.
std::unique_ptr<QWidget> loadSectionForm()
{
    QFile file(QStringLiteral(TQ_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    tq::FormLoader loader;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

// A widget of the given class and name under parent.
template <class T>
T* make(QObject* parent, const char* name)
{
    // The object is created without a parent and then attached. QWidget has a setParent of its own
    // that takes a QWidget, hence the two branches. The static_cast is unchecked: for a widget
    // class, parent must really be a QWidget.
    T* object = new T;
    if constexpr (std::is_base_of<QWidget, T>::value)
        object->setParent(static_cast<QWidget*>(parent));
    else
        object->setParent(parent);
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// An object of one of the classes the tests build trees from.
std::unique_ptr<QObject> makeObject(const QString& cls)
{
    // The result has no parent, so the unique_ptr is its only owner. A class name that is not
    // matched below gives a plain QObject, which is what the "QObject" data row uses.
    if (cls == QLatin1String("QWidget"))
        return std::make_unique<QWidget>();
    if (cls == QLatin1String("QTabWidget"))
        return std::make_unique<QTabWidget>();
    if (cls == QLatin1String("QLabel"))
        return std::make_unique<QLabel>();
    if (cls == QLatin1String("QPushButton"))
        return std::make_unique<QPushButton>();
    if (cls == QLatin1String("QVBoxLayout"))
        return std::make_unique<QVBoxLayout>();
    if (cls == QLatin1String("QHBoxLayout"))
        return std::make_unique<QHBoxLayout>();
    return std::make_unique<QObject>();
}

// The class the component asks for under this name.
QString askedClass(const QString& name)
{
    // For widgets this is the class used in the lookup, which can be a base of the object's real
    // class: a combo box may be asked for as a QWidget. A name in neither table gives an empty
    // string.
    for (const tq::FormLayout& e : tq::kFormLayouts)
        if (name == QLatin1String(e.name))
            return QString::fromLatin1(e.className);
    for (const tq::FormWidget& e : tq::kFormWidgets)
        if (name == QLatin1String(e.name))
            return QString::fromLatin1(e.usedAsClass);
    return QString();
}

// A child of class cls under parent, where the parent can hold one (widgets under widgets, layouts
// under widgets or box layouts); null otherwise.
QObject* addChildOfClass(QObject* parent, const QString& cls)
{
    // QVBoxLayout is the one layout class handled here; another layout class under a widget would
    // fall through to the plain QWidget at the end of that branch.
    const bool layout = cls == QLatin1String("QVBoxLayout");
    if (QWidget* w = qobject_cast<QWidget*>(parent)) {
        if (layout)
            return new QVBoxLayout(w);
        if (cls == QLatin1String("QTabWidget"))
            return new QTabWidget(w);
        if (cls == QLatin1String("QLabel"))
            return new QLabel(w);
        return new QWidget(w);
    }
    // A box layout without a widget can still hold a nested layout. addLayout makes the box the
    // child's parent, so a search from the box reaches the child and deleting the box deletes it.
    if (QBoxLayout* box = qobject_cast<QBoxLayout*>(parent); box && layout) {
        QVBoxLayout* child = new QVBoxLayout;
        box->addLayout(child);
        return child;
    }
    return nullptr;
}

// The item has no owner until it is added to a layout, which then deletes it. Its size is
// irrelevant, as the tests compare only addresses and positions.
QSpacerItem* newSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// Each test makes its own tree, builder and component, so the tests depend neither on each other
// nor on the order they run in. Only the warning guard is shared.
class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void collectModeListsEveryNameInLookupOrder();
    void resolveModeBindsEveryObjectOfTheForm();
    void rootWithTheRequestedNameIsTakenWithoutSearchingChildren_data();
    void rootWithTheRequestedNameIsTakenWithoutSearchingChildren();
    void objectOfAnotherClassIsNotFound_data();
    void objectOfAnotherClassIsNotFound();
    void secondRootIsSearchedAfterTheFirst();
    void namesMatchOnlyWithTheSameLetterCase_data();
    void namesMatchOnlyWithTheSameLetterCase();
    void spacersAreTakenByPosition_data();
    void spacersAreTakenByPosition();
    void everyCallOverwritesEveryPointer();
    void destroyingTheComponentLeavesTheFormAlone();
};

void BindingTest::initTestCase()
{
    // Runs once before the first test, so the guard is in place before any form is loaded or
    // bound.
    tq::installWarningGuard();
}

void BindingTest::cleanup()
{
    // QtTest calls this after each test function and after each data row, so a warning is reported
    // against the row that caused it.
    TQ_VERIFY_NO_WARNINGS();
}

void BindingTest::collectModeListsEveryNameInLookupOrder()
{
    // A real form as root and non-null pointers from an earlier bind: collect mode must look at neither.
    std::unique_ptr<QWidget> form = loadSectionForm();
    QVERIFY(form);
    CWidgetBuilder builder;
    CTQAutoHideMeshSectionUiComponent ui;
    // The first bind resolves against the real form only to fill the pointers. The check on the
    // last grid spacer shows that they were set, without which the later null checks would prove
    // nothing.
    builder.SetResolveMode(true);
    builder.SetRoots(form.get(), nullptr);
    ui.BindWidgets(&builder);
    QVERIFY(ui.gridLayout_4_spacer5);

    builder.SetResolveMode(false);
    // Clearing leaves only the names of the second bind. The roots stay set on purpose: a collect
    // pass that searched them would find the objects and bind them.
    builder.ClearNameList();
    ui.BindWidgets(&builder);

    QCOMPARE(listed(builder), lookupOrder());
    // The fixed total guards against a name dropped from both the component and the tables, which
    // the comparison with lookupOrder alone would let through.
    QCOMPARE(int(builder.GetNameList().size()), 52);
    verifyAllNull(ui);
}

void BindingTest::resolveModeBindsEveryObjectOfTheForm()
{
    std::unique_ptr<QWidget> form = loadSectionForm();
    QVERIFY(form);
    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(form.get(), nullptr);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    // An empty list in resolve mode means that no search failed.
    QCOMPARE(listed(builder), QStringList());
    const QList<QObject*> layouts = tq::UiLayouts(ui);
    for (int i = 0; i < tq::kFormLayoutCount; ++i) {
        QVERIFY2(layouts[i], tq::kFormLayouts[i].name);
        QCOMPARE(layouts[i]->objectName(), QString::fromLatin1(tq::kFormLayouts[i].name));
        // A layout must have exactly the class in the table. For widgets, below, it is enough to
        // inherit the class they are looked up as, since that may be a base class.
        QCOMPARE(layouts[i]->metaObject()->className(), tq::kFormLayouts[i].className);
    }
    const QList<QObject*> widgets = tq::UiWidgets(ui);
    for (int i = 0; i < tq::kFormWidgetCount; ++i) {
        QVERIFY2(widgets[i], tq::kFormWidgets[i].name);
        QCOMPARE(widgets[i]->objectName(), QString::fromLatin1(tq::kFormWidgets[i].name));
        QVERIFY2(widgets[i]->inherits(tq::kFormWidgets[i].usedAsClass), tq::kFormWidgets[i].name);
    }
    // The form's top widget is bound as well, although it is the root and not a descendant: it is
    // matched by its own name.
    QCOMPARE(ui.TQAutoHideMeshSection, form.get());
    QCOMPARE(ui.GetRootWidget(), form.get());

    // The four spacers sit where the component takes them, and are four different items.
    const QList<QSpacerItem*> spacers = tq::UiSpacers(ui);
    for (QSpacerItem* s : spacers)
        QVERIFY(s);
    // indexOf gives an item's place in the layout, or -1 when the layout does not hold it, so this
    // checks both the owning layout and the position.
    QCOMPARE(ui.verticalLayout_7->indexOf(ui.verticalLayout_7_spacer0), 0);
    QCOMPARE(ui.horizontalLayout_5->indexOf(ui.horizontalLayout_5_spacer3), 3);
    QCOMPARE(ui.gridLayout_4->indexOf(ui.gridLayout_4_spacer0), 0);
    QCOMPARE(ui.gridLayout_4->indexOf(ui.gridLayout_4_spacer5), 5);
    QVERIFY(ui.gridLayout_4_spacer0 != ui.gridLayout_4_spacer5);

    // What the section relies on: the tab pages and their lists, and the classes it casts to.
    QCOMPARE(ui.qtTabWidget->widget(0), ui.qtGeneralTab);
    QCOMPARE(ui.qtTabWidget->widget(1), ui.qtSemiTab);
    QVERIFY(ui.qtGeneralTab->isAncestorOf(ui.qtGernalWidget));
    QVERIFY(ui.qtGernalWidget->isAncestorOf(ui.qtGeneralListWidget));
    QVERIFY(ui.qtSemiTab->isAncestorOf(ui.qtSemiWidget));
    QVERIFY(ui.qtSemiWidget->isAncestorOf(ui.qtSemiListWidget));
    // qobject_cast gives null when the object is not of that class or a subclass, so these checks
    // fail if the form loader creates a plain widget where the form names a host class.
    QVERIFY(qobject_cast<QColorButton*>(ui.qtAvatarColorButton));
    QVERIFY(qobject_cast<QColorButton*>(ui.qtClothColorButton));
    QVERIFY(qobject_cast<QComboBox*>(ui.qtSortComboBox));
    QVERIFY(qobject_cast<QComboDoubleSpinBox*>(ui.qtToleranceComboDoubleSpinBox));
}

// The first root's own name is compared before any child is searched; a child of the right class
// and name must not be taken instead.
void BindingTest::rootWithTheRequestedNameIsTakenWithoutSearchingChildren_data()
{
    // rootIsTaken false still means that the root's name matched. The lookup then ends with null
    // because of the class: a QWidget root named qtTabWidget gives null even though a real
    // QTabWidget of that name sits below it.
    QTest::addColumn<QString>("rootClass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rootIsTaken");

    QTest::newRow("form top widget") << "QWidget"
                                     << "TQAutoHideMeshSection" << true;
    QTest::newRow("tab widget root") << "QTabWidget"
                                     << "qtTabWidget" << true;
    QTest::newRow("label root asked as QWidget") << "QLabel"
                                                 << "widget" << true;
    QTest::newRow("vbox layout root") << "QVBoxLayout"
                                      << "verticalLayout" << true;
    QTest::newRow("plain widget asked as tab widget") << "QWidget"
                                                      << "qtTabWidget" << false;
    QTest::newRow("push button asked as label") << "QPushButton"
                                                << "label_6" << false;
    QTest::newRow("hbox layout asked as vbox") << "QHBoxLayout"
                                               << "verticalLayout" << false;
    QTest::newRow("non-widget asked as QWidget") << "QObject"
                                                 << "widget" << false;
}

void BindingTest::rootWithTheRequestedNameIsTakenWithoutSearchingChildren()
{
    QFETCH(QString, rootClass);
    QFETCH(QString, name);
    QFETCH(bool, rootIsTaken);

    std::unique_ptr<QObject> root = makeObject(rootClass);
    // The root carries the very name asked for, so the comparison with the root decides this
    // lookup in every row.
    root->setObjectName(name);
    // A child that a search would find: the same name and the class asked for.
    QObject* child = addChildOfClass(root.get(), askedClass(name));
    // There is no child in the row with a plain QObject root, which is neither a widget nor a box
    // layout. The expected result is null there all the same.
    if (child)
        child->setObjectName(name);

    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(root.get(), nullptr);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    QCOMPARE(boundByName(ui, name), rootIsTaken ? root.get() : nullptr);
    // The name is not listed even when the result is null: a root with a matching name counts as
    // the answer, whatever its class. This differs from a child of the wrong class, whose name is
    // listed.
    QVERIFY(!listed(builder).contains(name));
    // Every other name was searched for, found nowhere and listed.
    QStringList others = lookupOrder();
    // Of the 52 names, the other 51 must remain, in their order.
    others.removeOne(name);
    QCOMPARE(listed(builder), others);
}

void BindingTest::objectOfAnotherClassIsNotFound_data()
{
    // The class test follows inheritance. A QPushButton is no QRadioButton although both are
    // buttons, and a QVBoxLayout is no QGridLayout, but a QRadioButton or QComboBox is found when
    // it is asked for as a QWidget.
    QTest::addColumn<QString>("childClass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("plain widget as tab widget") << "QWidget"
                                                << "qtTabWidget" << false;
    QTest::newRow("label as push button") << "QLabel"
                                          << "qtNewPushButton" << false;
    QTest::newRow("push button as radio button") << "QPushButton"
                                                 << "qtDefaultHideGroupRadioButton" << false;
    QTest::newRow("check box as radio button") << "QCheckBox"
                                               << "qtCustomHideGroupRadioButton" << false;
    QTest::newRow("widget as list") << "QWidget"
                                    << "qtGeneralListWidget" << false;
    QTest::newRow("widget as layout") << "QWidget"
                                      << "verticalLayout_7" << false;
    QTest::newRow("hbox as vbox") << "QHBoxLayout"
                                  << "verticalLayout_7" << false;
    QTest::newRow("vbox as hbox") << "QVBoxLayout"
                                  << "horizontalLayout_5" << false;
    QTest::newRow("vbox as grid") << "QVBoxLayout"
                                  << "gridLayout_4" << false;
    QTest::newRow("form layout as itself") << "QFormLayout"
                                           << "formLayout" << true;
    QTest::newRow("radio button looked up as QWidget") << "QRadioButton"
                                                       << "widget" << true;
    QTest::newRow("combo box looked up as QWidget") << "QComboBox"
                                                    << "qtSortComboBox" << true;
    QTest::newRow("check box as itself") << "QCheckBox"
                                         << "qtCullBackfaceCheckBox" << true;
}

void BindingTest::objectOfAnotherClassIsNotFound()
{
    QFETCH(QString, childClass);
    QFETCH(QString, name);
    QFETCH(bool, found);

    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    // The child sits two levels below the root, so it is found only by a recursive search. The
    // root's name is none of those asked for, which keeps the root comparison out of these cases.
    QWidget* holder = make<QWidget>(&root, "holder");
    QObject* child = nullptr;
    if (childClass == "QWidget")
        child = new QWidget(holder);
    else if (childClass == "QLabel")
        child = new QLabel(holder);
    else if (childClass == "QPushButton")
        child = new QPushButton(holder);
    else if (childClass == "QCheckBox")
        child = new QCheckBox(holder);
    else if (childClass == "QRadioButton")
        child = new QRadioButton(holder);
    else if (childClass == "QComboBox")
        child = new QComboBox(holder);
    else if (childClass == "QHBoxLayout")
        child = new QHBoxLayout(holder);
    else if (childClass == "QVBoxLayout")
        child = new QVBoxLayout(holder);
    else if (childClass == "QFormLayout")
        child = new QFormLayout(holder);
    // Stops a row whose class is missing from the chain above, which would otherwise leave a null
    // child.
    QVERIFY(child);
    child->setObjectName(name);

    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(&root, nullptr);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    QCOMPARE(boundByName(ui, name), found ? child : nullptr);
    QCOMPARE(listed(builder).contains(name), !found);
    // The total shows that the object was bound under no second name: one name found leaves 51
    // listed, none found leaves 52.
    QCOMPARE(int(builder.GetNameList().size()), found ? 51 : 52);
}

void BindingTest::secondRootIsSearchedAfterTheFirst()
{
    QWidget first;
    first.setObjectName(QStringLiteral("first"));
    // Both roots hold a qtTabWidget, so the result shows which root wins. The list and the grid
    // exist only under the second root and are found only if the search goes on there.
    QTabWidget* firstTabs = make<QTabWidget>(&first, "qtTabWidget");

    // The second root's own name is never compared; its descendants are searched.
    QWidget second;
    second.setObjectName(QStringLiteral("qtSemiTab"));
    QTabWidget* secondTabs = make<QTabWidget>(&second, "qtTabWidget");
    QWidget* nested = make<QWidget>(&second, "nested");
    QListWidget* semiList = make<QListWidget>(nested, "qtSemiListWidget");
    QGridLayout* grid = new QGridLayout(nested);
    grid->setObjectName(QStringLiteral("gridLayout_4"));

    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(&first, &second);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    QCOMPARE(ui.qtTabWidget, firstTabs);
    QVERIFY(ui.qtTabWidget != secondTabs);
    QCOMPARE(ui.qtSemiListWidget, semiList);
    QCOMPARE(ui.gridLayout_4, grid);
    // qtSemiTab is the second root itself, so it stays null, and its name stays in the expected
    // list below.
    QVERIFY(!ui.qtSemiTab);

    QStringList expected = lookupOrder();
    expected.removeOne(QStringLiteral("qtTabWidget"));
    expected.removeOne(QStringLiteral("qtSemiListWidget"));
    expected.removeOne(QStringLiteral("gridLayout_4"));
    QCOMPARE(listed(builder), expected);
}

void BindingTest::namesMatchOnlyWithTheSameLetterCase_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("askedName");

    QTest::newRow("first letter upper") << "QtTabWidget"
                                        << "qtTabWidget";
    QTest::newRow("all lower") << "qttabwidget"
                               << "qtTabWidget";
    QTest::newRow("label upper") << "LABEL_6"
                                 << "label_6";
    QTest::newRow("layout first letter") << "VerticalLayout_7"
                                         << "verticalLayout_7";
    QTest::newRow("root name lower") << "tqautohidemeshsection"
                                     << "TQAutoHideMeshSection";
    QTest::newRow("misspelling kept") << "qtGeneralWidget"
                                      << "qtGernalWidget";
}

void BindingTest::namesMatchOnlyWithTheSameLetterCase()
{
    QFETCH(QString, formName);
    QFETCH(QString, askedName);

    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    // The child gets the class that the lookup asks for, so the name is the only reason left for
    // it not to be found. The plain QWidget at the end serves the two names that are looked up as
    // QWidget.
    QObject* child = nullptr;
    if (askedName.startsWith(QLatin1String("verticalLayout")))
        child = new QVBoxLayout(&root);
    else if (askedName == QLatin1String("qtTabWidget"))
        child = new QTabWidget(&root);
    else if (askedName == QLatin1String("label_6"))
        child = new QLabel(&root);
    else
        child = new QWidget(&root);
    child->setObjectName(formName);

    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(&root, nullptr);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    QVERIFY(!boundByName(ui, askedName));
    QVERIFY(listed(builder).contains(askedName));
    // The full list, with nothing taken out, also shows that the child was not bound under some
    // other name.
    QCOMPARE(listed(builder), lookupOrder());
}

void BindingTest::spacersAreTakenByPosition_data()
{
    // The item counts tell a missing layout from an empty one: -1 creates no layout and 0 creates
    // one without items. The form's own shape is 1, 4 and 6, which gives the positions 0, 3, and 0
    // and 5 something to find.
    QTest::addColumn<int>("verticalItems");
    QTest::addColumn<int>("horizontalItems");
    QTest::addColumn<int>("gridItems");
    QTest::addColumn<bool>("widgetAtGridEnd");
    QTest::addColumn<bool>("verticalIsHBox");

    QTest::newRow("all in place") << 1 << 4 << 6 << false << false;
    // Five items have the indexes 0 to 4, so the spacer at 0 is found and position 5 gives null.
    // The horizontal layout of three items misses position 3 in the same way.
    QTest::newRow("grid of five items") << 1 << 4 << 5 << false << false;
    QTest::newRow("grid of one item") << 1 << 4 << 1 << false << false;
    QTest::newRow("grid item five is a widget") << 1 << 4 << 6 << true << false;
    QTest::newRow("empty layouts") << 0 << 0 << 0 << false << false;
    QTest::newRow("horizontal of three items") << 1 << 3 << 6 << false << false;
    QTest::newRow("no verticalLayout_7") << -1 << 4 << 6 << false << false;
    QTest::newRow("no gridLayout_4") << 1 << 4 << -1 << false << false;
    QTest::newRow("verticalLayout_7 of another class") << 1 << 4 << 6 << false << true;
}

void BindingTest::spacersAreTakenByPosition()
{
    QFETCH(int, verticalItems);
    QFETCH(int, horizontalItems);
    QFETCH(int, gridItems);
    QFETCH(bool, widgetAtGridEnd);
    QFETCH(bool, verticalIsHBox);

    // Spacers where the form has them (vertical item 0, horizontal item 3, grid items 0 and 5),
    // widgets everywhere else.
    QWidget root;
    root.setObjectName(QStringLiteral("TQAutoHideMeshSection"));
    QVBoxLayout* top = new QVBoxLayout(&root);
    top->setObjectName(QStringLiteral("verticalLayout"));
    // These keep the addresses of the spacers actually created. One that is never created stays
    // null, which is then the expected result.
    QSpacerItem* vertical0 = nullptr;
    QSpacerItem* horizontal3 = nullptr;
    QSpacerItem* grid0 = nullptr;
    QSpacerItem* grid5 = nullptr;

    if (verticalItems >= 0) {
        // The cast gives both branches of the conditional one type, QBoxLayout*. The horizontal
        // variant has the right name and a spacer at 0, but not the class asked for.
        QBoxLayout* vertical = verticalIsHBox ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
        vertical->setObjectName(QStringLiteral("verticalLayout_7"));
        // Attached before it is filled, so root already owns the layout and the items added to it
        // go with the tree.
        top->addLayout(vertical);
        if (verticalItems > 0) {
            vertical0 = newSpacer();
            vertical->addItem(vertical0);
        }
    }
    if (horizontalItems >= 0) {
        QHBoxLayout* horizontal = new QHBoxLayout;
        horizontal->setObjectName(QStringLiteral("horizontalLayout_5"));
        top->addLayout(horizontal);
        for (int i = 0; i < horizontalItems; ++i) {
            if (i == 3) {
                horizontal3 = newSpacer();
                horizontal->addItem(horizontal3);
            } else {
                horizontal->addWidget(new QPushButton(QStringLiteral("b%1").arg(i)));
            }
        }
    }
    if (gridItems >= 0) {
        QGridLayout* grid = new QGridLayout;
        grid->setObjectName(QStringLiteral("gridLayout_4"));
        top->addLayout(grid);
        // Added in an order unlike the cells' row and column order: the index counts additions.
        const int cells[6][2] = {{1, 2}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}};
        // Item 0 goes to row 1, column 2, the last cell, and item 5 to row 0, column 2. Taking
        // spacers by cell order would therefore pick other items than taking them by index 0 and
        // 5.
        for (int i = 0; i < gridItems; ++i) {
            if (i == 0 || (i == 5 && !widgetAtGridEnd)) {
                QSpacerItem* s = newSpacer();
                grid->addItem(s, cells[i][0], cells[i][1]);
                (i == 0 ? grid0 : grid5) = s;
            } else {
                grid->addWidget(new QPushButton(QStringLiteral("g%1").arg(i)), cells[i][0], cells[i][1]);
            }
        }
    }

    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    builder.SetRoots(&root, nullptr);
    CTQAutoHideMeshSectionUiComponent ui;
    ui.BindWidgets(&builder);

    // A spacer is reached only through its bound layout. When verticalLayout_7 is not bound
    // because of its class, the spacer pointer must be null although the spacer exists.
    QCOMPARE(ui.verticalLayout_7_spacer0, verticalIsHBox ? nullptr : vertical0);
    QCOMPARE(ui.horizontalLayout_5_spacer3, horizontal3);
    QCOMPARE(ui.gridLayout_4_spacer0, grid0);
    // With a button at index 5 there is an item but no spacer, and grid5 is still null: the
    // component must take the item as a spacer only if it is one.
    QCOMPARE(ui.gridLayout_4_spacer5, grid5);
    if (verticalIsHBox || verticalItems < 0)
        QVERIFY(!ui.verticalLayout_7);
    if (gridItems < 0)
        QVERIFY(!ui.gridLayout_4);
}

void BindingTest::everyCallOverwritesEveryPointer()
{
    // Both forms stay alive to the end of the test, so their objects cannot share addresses, and a
    // pointer that differs from the first bind has really moved.
    std::unique_ptr<QWidget> form = loadSectionForm();
    std::unique_ptr<QWidget> other = loadSectionForm();
    QVERIFY(form && other);
    CWidgetBuilder builder;
    builder.SetResolveMode(true);
    CTQAutoHideMeshSectionUiComponent ui;

    builder.SetRoots(form.get(), nullptr);
    ui.BindWidgets(&builder);
    // These lists hold copies of the pointers, so they keep the first form's objects when the next
    // bind overwrites the component.
    const QList<QObject*> firstWidgets = tq::UiWidgets(ui);
    const QList<QSpacerItem*> firstSpacers = tq::UiSpacers(ui);

    // A second form: every pointer moves to the second form's object.
    builder.SetRoots(other.get(), nullptr);
    ui.BindWidgets(&builder);
    QCOMPARE(listed(builder), QStringList());
    const QList<QObject*> secondWidgets = tq::UiWidgets(ui);
    for (int i = 0; i < tq::kFormWidgetCount; ++i) {
        QVERIFY2(secondWidgets[i] && secondWidgets[i] != firstWidgets[i], tq::kFormWidgets[i].name);
        // The top widget needs its own comparison, because isAncestorOf is false for a widget and
        // itself.
        QVERIFY2(secondWidgets[i] == other.get() || other->isAncestorOf(qobject_cast<QWidget*>(secondWidgets[i])),
                 tq::kFormWidgets[i].name);
    }
    for (QObject* layout : tq::UiLayouts(ui))
        QVERIFY(layout && form->findChildren<QObject*>().indexOf(layout) < 0);
    const QList<QSpacerItem*> secondSpacers = tq::UiSpacers(ui);
    for (int i = 0; i < 4; ++i)
        QVERIFY(secondSpacers[i] && secondSpacers[i] != firstSpacers[i]);

    // An empty root: everything goes back to null, and every name is listed as not found.
    QWidget empty;
    builder.SetRoots(&empty, nullptr);
    builder.ClearNameList();
    ui.BindWidgets(&builder);
    verifyAllNull(ui);
    QCOMPARE(listed(builder), lookupOrder());
}

void BindingTest::destroyingTheComponentLeavesTheFormAlone()
{
    std::unique_ptr<QWidget> form = loadSectionForm();
    QVERIFY(form);
    // A QPointer turns null when its object is deleted, so these can be read after the component
    // is gone, where a plain pointer to a deleted object could not.
    QList<QPointer<QObject>> objects;
    {
        // The inner scope destroys the component first and the builder after it, while the form
        // lives on outside.
        CWidgetBuilder builder;
        builder.SetResolveMode(true);
        builder.SetRoots(form.get(), nullptr);
        auto ui = std::make_unique<CTQAutoHideMeshSectionUiComponent>();
        ui->BindWidgets(&builder);
        for (QObject* p : tq::UiWidgets(*ui) + tq::UiLayouts(*ui))
            objects << QPointer<QObject>(p);
    }
    for (const QPointer<QObject>& p : objects)
        QVERIFY(p);
    // A spacer is not a QObject and cannot be watched by a QPointer. Reading item 5 from the grid
    // shows that the layout still holds it as a spacer.
    QVERIFY(form->findChild<QGridLayout*>(QStringLiteral("gridLayout_4"))->itemAt(5)->spacerItem());
}

// Creates the application object before the tests run, which Qt needs before any widget can be
// made.
QTEST_MAIN(BindingTest)
#include "tst_binding.moc"
