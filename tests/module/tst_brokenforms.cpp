// The section with a broken form: every object the panel binds, in turn missing from the form or of the wrong
// class, and forms that are empty, cut short or not XML at all. The module must initialise, keep every host
// event and user action harmless, and go on doing what the rest of the form still allows.

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CSectionInterface.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/FormObjects.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

using Ui = ZD::CTQAutoHideMeshSectionUiComponent;

// One bound object of the form and where the UI component keeps it.
struct BoundObject {
    const char* name;
    bool layout;
    std::function<const void*(const Ui&)> pointer;
};

// The 17 layouts, then the 35 widgets, in the order the component asks for them.
const std::vector<BoundObject>& BoundObjects()
{
    static const std::vector<BoundObject> objects = [] {
        std::vector<BoundObject> list;
        for (int i = 0; i < tq::kFormLayoutCount; ++i)
            list.push_back(
                {tq::kFormLayouts[i].name, true, [i](const Ui& ui) -> const void* { return tq::UiLayouts(ui)[i]; }});
        for (int i = 0; i < tq::kFormWidgetCount; ++i)
            list.push_back(
                {tq::kFormWidgets[i].name, false, [i](const Ui& ui) -> const void* { return tq::UiWidgets(ui)[i]; }});
        return list;
    }();
    return objects;
}

const BoundObject* FindBound(const QString& name)
{
    for (const BoundObject& object : BoundObjects()) {
        if (name == QLatin1String(object.name))
            return &object;
    }
    return nullptr;
}

enum class Variant {
    Removed,    // the element is gone (a widget with its subtree, a layout with its items moved up)
    Renamed,    // the element stays under another name
    WrongClass, // an object of another class carries the name
    Duplicated, // an empty object of the same class and name comes first in the form
};

QString VariantName(Variant variant)
{
    switch (variant) {
    case Variant::Removed:
        return QStringLiteral("removed");
    case Variant::Renamed:
        return QStringLiteral("renamed");
    case Variant::WrongClass:
        return QStringLiteral("wrong class");
    case Variant::Duplicated:
        return QStringLiteral("duplicated");
    }
    return QString();
}

// The class that stands in for the one the form should have: close relatives where there are any, so that
// the lookup by class is what tells them apart.
QString WrongClassFor(const QString& className)
{
    static const QHash<QString, QString> replacements = {
        {QStringLiteral("QVBoxLayout"), QStringLiteral("QHBoxLayout")},
        {QStringLiteral("QHBoxLayout"), QStringLiteral("QVBoxLayout")},
        {QStringLiteral("QFormLayout"), QStringLiteral("QGridLayout")},
        {QStringLiteral("QGridLayout"), QStringLiteral("QVBoxLayout")},
        {QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton")},
        {QStringLiteral("QColorButton"), QStringLiteral("QPushButton")},
        {QStringLiteral("QComboBox"), QStringLiteral("QLineEdit")},
        {QStringLiteral("QComboDoubleSpinBox"), QStringLiteral("QDoubleSpinBox")},
        {QStringLiteral("QGroupBox"), QStringLiteral("QFrame")},
        {QStringLiteral("QLabel"), QStringLiteral("QLineEdit")},
        {QStringLiteral("QListWidget"), QStringLiteral("QListView")},
        {QStringLiteral("QPushButton"), QStringLiteral("QToolButton")},
        {QStringLiteral("QRadioButton"), QStringLiteral("QCheckBox")},
        {QStringLiteral("QTabWidget"), QStringLiteral("QWidget")},
    };
    return replacements.value(className);
}

const QMetaObject* MetaObjectOf(const QString& className)
{
    static const QHash<QString, const QMetaObject*> metaObjects = {
        {QStringLiteral("QVBoxLayout"), &QVBoxLayout::staticMetaObject},
        {QStringLiteral("QHBoxLayout"), &QHBoxLayout::staticMetaObject},
        {QStringLiteral("QGridLayout"), &QGridLayout::staticMetaObject},
        {QStringLiteral("QRadioButton"), &QRadioButton::staticMetaObject},
        {QStringLiteral("QPushButton"), &QPushButton::staticMetaObject},
        {QStringLiteral("QLineEdit"), &QLineEdit::staticMetaObject},
        {QStringLiteral("QDoubleSpinBox"), &QDoubleSpinBox::staticMetaObject},
        {QStringLiteral("QFrame"), &QFrame::staticMetaObject},
        {QStringLiteral("QListView"), &QListView::staticMetaObject},
        {QStringLiteral("QToolButton"), &QToolButton::staticMetaObject},
        {QStringLiteral("QCheckBox"), &QCheckBox::staticMetaObject},
        {QStringLiteral("QWidget"), &QWidget::staticMetaObject},
    };
    return metaObjects.value(className);
}

QDomElement FindNamed(const QDomDocument& document, const QString& name)
{
    for (const char* tag : {"widget", "layout"}) {
        const QDomNodeList nodes = document.elementsByTagName(QLatin1String(tag));
        for (int i = 0; i < nodes.count(); ++i) {
            const QDomElement element = nodes.at(i).toElement();
            if (element.attribute(QStringLiteral("name")) == name)
                return element;
        }
    }
    return QDomElement();
}

QList<QDomElement> ChildElements(const QDomElement& parent, const QString& tag)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag))
        children.append(child);
    return children;
}

// Drops the properties that the new class does not have, so that the loader has nothing to complain about;
// the margins of a layout are the loader's own and fit every layout.
void DropForeignProperties(QDomElement element, const QMetaObject* target)
{
    static const QStringList layoutMargins = {QStringLiteral("leftMargin"), QStringLiteral("topMargin"),
                                              QStringLiteral("rightMargin"), QStringLiteral("bottomMargin")};
    for (QDomElement property : ChildElements(element, QStringLiteral("property"))) {
        const QString name = property.attribute(QStringLiteral("name"));
        if (target->indexOfProperty(name.toLatin1().constData()) >= 0)
            continue;
        if (element.tagName() == QLatin1String("layout") && layoutMargins.contains(name))
            continue;
        element.removeChild(property);
    }
    // A tab page's title is an attribute of the tab widget, which the page no longer sits in.
    for (QDomElement child : ChildElements(element, QStringLiteral("widget"))) {
        for (QDomElement attribute : ChildElements(child, QStringLiteral("attribute")))
            child.removeChild(attribute);
    }
}

// Applies the variant to the named object of the real form.
bool BreakForm(QDomDocument& document, const QString& name, Variant variant, QString* description, QString* error)
{
    QDomElement element = FindNamed(document, name);
    if (element.isNull()) {
        *error = QStringLiteral("the form has no object \"%1\"").arg(name);
        return false;
    }
    const bool isLayout = element.tagName() == QLatin1String("layout");
    QDomElement parent = element.parentNode().toElement();
    const QString renamed = name + QStringLiteral("Renamed");

    if (variant == Variant::Renamed) {
        element.setAttribute(QStringLiteral("name"), renamed);
        *description = QStringLiteral("renamed to %1").arg(renamed);
        return true;
    }

    if (variant == Variant::Removed) {
        if (isLayout && parent.tagName() == QLatin1String("item")) {
            // The layout goes, its items take its place in the parent layout.
            QDomElement parentLayout = parent.parentNode().toElement();
            for (QDomElement item : ChildElements(element, QStringLiteral("item"))) {
                item.removeAttribute(QStringLiteral("row"));
                item.removeAttribute(QStringLiteral("column"));
                item.removeAttribute(QStringLiteral("rowspan"));
                item.removeAttribute(QStringLiteral("colspan"));
                parentLayout.insertBefore(item, parent);
            }
            parentLayout.removeChild(parent);
            *description = QStringLiteral("layout dissolved into its parent layout");
            return true;
        }
        if (isLayout || parent.tagName() == QLatin1String("ui")) {
            // A widget's own layout, or the form's top widget: without it nothing would be left to bind.
            element.setAttribute(QStringLiteral("name"), renamed);
            *description = QStringLiteral("renamed to %1 (the element cannot go)").arg(renamed);
            return true;
        }
        if (parent.tagName() == QLatin1String("item"))
            parent.parentNode().removeChild(parent);
        else
            parent.removeChild(element);
        *description = QStringLiteral("removed with its subtree");
        return true;
    }

    const QString className = element.attribute(QStringLiteral("class"));
    if (variant == Variant::Duplicated) {
        // The copy sits in the first row of the top widget's layout, so a search of the form meets it first.
        QDomElement copy = document.createElement(element.tagName());
        copy.setAttribute(QStringLiteral("class"), className);
        copy.setAttribute(QStringLiteral("name"), name);
        QDomElement item = document.createElement(QStringLiteral("item"));
        item.appendChild(copy);
        QDomElement topLayout = FindNamed(document, QStringLiteral("verticalLayout"));
        topLayout.insertBefore(item, topLayout.firstChildElement(QStringLiteral("item")));
        *description = QStringLiteral("an empty %1 of the same name first in the form").arg(className);
        return true;
    }
    if (className == QLatin1String("QWidget")) {
        // Anything found as a widget is of the class asked for; the wrong class is an object that is no
        // widget at all, an action under the same name.
        element.setAttribute(QStringLiteral("name"), renamed);
        QDomElement action = document.createElement(QStringLiteral("action"));
        action.setAttribute(QStringLiteral("name"), name);
        element.insertBefore(action, element.firstChildElement(QStringLiteral("layout")));
        *description = QStringLiteral("an action named %1, the widget renamed").arg(name);
        return true;
    }
    const QString wrongClass = WrongClassFor(className);
    const QMetaObject* target = MetaObjectOf(wrongClass);
    if (!target) {
        *error = QStringLiteral("no wrong class for %1").arg(className);
        return false;
    }
    element.setAttribute(QStringLiteral("class"), wrongClass);
    element.removeAttribute(QStringLiteral("native"));
    DropForeignProperties(element, target);
    *description = QStringLiteral("%1 instead of %2").arg(wrongClass, className);
    return true;
}

// Every name contains "Arm", so the list shows all of them whatever category the combo box holds or lacks.
const QStringList kAvatarGroups = {QStringLiteral("Arm"), QStringLiteral("Arm_Semi"), QStringLiteral("UpperArm"),
                                   QStringLiteral("Arm_Semi_L")};
const QStringList kGeneralRows = {QStringLiteral("Arm|green|"), QStringLiteral("Arm|green|"),
                                  QStringLiteral("UpperArm|green|"), QStringLiteral("Arm|green|")};

void SetUpScene(sim::SimulatedHost& host)
{
    host.scene.AddAvatar(1, kAvatarGroups, {2});
    host.scene.AddMesh(2, {0.0f, 0.5f, 0.0f, 1.0f});
    host.scene.AddObject(3, sim::ObjectKind::Cloth, QStringLiteral("Shirt")).AddGroup(u"Arm");
    host.scene.objectList = {1, 3};
    host.scene.currentAvatar = 1;
    host.scene.selected = 1;
}

// Every host signal, with the dialog modes that enter, leave and disable.
void EmitEveryHostEvent(sim::SimulatedHost& host)
{
    host.Play();
    host.Stop();
    host.LoadFile(ZD::FT_Avatar);
    host.SelectObject(3);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    host.AnnounceDialogMode(ZD::DM_NoSection53);
    host.SelectObject(0);
    host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    host.AnnounceDialogMode(ZD::DM_None);
    host.SelectObject(1);
    host.AnnounceDialogMode(ZD::DM_None);
    host.Play();
    host.Stop();
    tq::ModuleFixture::processEvents();
}

// Everything a user can do in the panel; what the form lacks is skipped, as the user could not reach it.
void ExerciseEveryUserAction(tq::ModuleFixture& fx)
{
    const char* const buttons[] = {
        "qtAsignGroupPushButton", "qtDisplayPushButton", "qtDeletePushButton",           "qtGrowPushButton",
        "qtShrinkPushButton",     "qtMirrorPushButton",  "qtSelectNotConformPushButton", "qtExpandPushButton",
        "qtCullBackfaceCheckBox"};
    fx.clickButton("qtDefaultHideGroupRadioButton");
    fx.chooseCategory(QStringLiteral("Leg"));
    fx.chooseCategory(QStringLiteral("Arm"));
    for (int tab : {1, 0}) {
        fx.selectTab(tab);
        fx.clickListRow(tab == 1 ? "qtSemiListWidget" : "qtGeneralListWidget", 0);
        for (const char* button : buttons)
            fx.clickButton(button);
    }

    fx.clickButton("qtCustomHideGroupRadioButton");
    for (int tab : {0, 1}) {
        fx.selectTab(tab);
        const char* list = tab == 1 ? "qtSemiListWidget" : "qtGeneralListWidget";
        fx.clickButton("qtNewPushButton");
        fx.typeInEditorAndCommit(QStringLiteral("Fresh_Semi_x"));
        fx.clickListRow(list, 0);
        fx.clickButton("qtRenamePushButton");
        fx.cancelEditor();
        fx.clickButton("qtRenamePushButton");
        fx.typeInEditorAndCommit(QString());
        fx.clickButton("qtRenamePushButton");
        fx.typeInEditorAndCommit(QStringLiteral("Other"));
        for (const char* button : buttons)
            fx.clickButton(button);
    }
    fx.clickButton("qtDefaultHideGroupRadioButton");

    QWidget* section = fx.section();
    if (!section)
        return;
    for (QColorButton* button : section->findChildren<QColorButton*>()) {
        button->ApplyUserColor(QColor(12, 34, 56));
        button->Undo();
        button->Redo();
    }
    for (QComboDoubleSpinBox* box : section->findChildren<QComboDoubleSpinBox*>())
        box->SetValue(0.25);
    // The stand-ins left behind by the wrong-class forms get the same treatment.
    for (QDoubleSpinBox* box : section->findChildren<QDoubleSpinBox*>())
        box->setValue(0.5);
    tq::ModuleFixture::processEvents();
}

// Enters the hide-mesh edit mode with the auto-hide-mesh button, or as the host does when the button is gone.
void EnterEditMode(tq::ModuleFixture& fx)
{
    fx.clickButton("qtAutoHideMeshPushButton");
    if (fx.host.scene.dialogMode != ZD::DM_HideMeshEdit)
        fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    tq::ModuleFixture::processEvents();
}

int CountCalls(const tq::ModuleFixture& fx, const QString& line)
{
    return fx.calls().count(line);
}

} // namespace

class TestBrokenForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void brokenObject_data();
    void brokenObject();
    void unreadableForm_data();
    void unreadableForm();
};

void TestBrokenForms::initTestCase()
{
    tq::installWarningGuard();
    QVERIFY2(QFile::exists(QStringLiteral(TQ_RCC_EXECUTABLE)), TQ_RCC_EXECUTABLE);
    QVERIFY2(!tq::ReadFile(QStringLiteral(TQ_FORM_FILE)).isEmpty(), TQ_FORM_FILE);
}

void TestBrokenForms::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestBrokenForms::brokenObject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("variant");
    // TQ_SHARD="k/n" keeps every n-th row from the k-th on, so that ctest can run the rows in parallel.
    int shard = 0;
    int shards = 1;
    const QStringList shardSetting = qEnvironmentVariable("TQ_SHARD").split(QLatin1Char('/'));
    if (shardSetting.size() == 2 && shardSetting[1].toInt() > 0) {
        shard = shardSetting[0].toInt();
        shards = shardSetting[1].toInt();
    }
    int row = 0;
    for (const BoundObject& object : BoundObjects()) {
        for (Variant variant : {Variant::Removed, Variant::Renamed, Variant::WrongClass, Variant::Duplicated}) {
            // A layout that only changes its name is what "removed" already does for a widget's own layout.
            if (object.layout && variant == Variant::Renamed)
                continue;
            if (row++ % shards != shard)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(object.name), VariantName(variant))))
                << QString::fromLatin1(object.name) << static_cast<int>(variant);
        }
    }
}

void TestBrokenForms::brokenObject()
{
    QFETCH(QString, name);
    QFETCH(int, variant);

    QDomDocument document;
    QString parseError;
    QVERIFY2(document.setContent(tq::ReadFile(QStringLiteral(TQ_FORM_FILE)), &parseError), qPrintable(parseError));
    QString description;
    QString error;
    QVERIFY2(BreakForm(document, name, static_cast<Variant>(variant), &description, &error), qPrintable(error));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY2(tq::BuildResourceFile(folder.path(), document.toByteArray(1), &error), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);
    QVERIFY2(fx.section(), qPrintable(fx.lastError()));
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    const ZD::CAutoHideMeshSection* state = fx.state();
    QVERIFY(state);
    const Ui& ui = state->Ui();

    // The form really lacks the object: the component has no pointer for it and the builder lists it.
    // A widget the module uses as a more derived class than it asks for is still found as a widget, and a
    // name the form holds twice is found.
    const BoundObject* bound = FindBound(name);
    QVERIFY(bound);
    const std::vector<QString>& notFound = state->WidgetBuilder().GetNameList();
    const bool foundAsWidget =
        static_cast<Variant>(variant) == Variant::WrongClass &&
        QStringList{"qtAvatarColorButton", "qtClothColorButton", "qtSortComboBox", "qtToleranceComboDoubleSpinBox"}
            .contains(name);
    if (foundAsWidget || static_cast<Variant>(variant) == Variant::Duplicated) {
        QVERIFY2(bound->pointer(ui), qPrintable(description));
    } else {
        QVERIFY2(!bound->pointer(ui), qPrintable(description));
        QVERIFY2(std::find(notFound.begin(), notFound.end(), name) != notFound.end(), qPrintable(description));
    }

    // What the rest of the form allows still works: the General list fills on entering the edit mode.
    fx.host.LoadFile(ZD::FT_Avatar);
    EnterEditMode(fx);
    if (ui.qtGeneralListWidget && ui.qtTabWidget && ui.qtDefaultHideGroupRadioButton &&
        ui.qtDefaultHideGroupRadioButton->isChecked() && ui.qtTabWidget->currentIndex() == 0 &&
        state->CurrentList() == ui.qtGeneralListWidget)
        QCOMPARE(fx.listRows("qtGeneralListWidget"), kGeneralRows);
    if (ui.qtAutoHideMeshWidget)
        QVERIFY2(ui.qtAutoHideMeshWidget->isVisibleTo(fx.section()), qPrintable(description));

    // The tools that are there reach the host.
    const std::pair<QPushButton* const*, const char*> tools[] = {
        {&ui.qtGrowPushButton, "GrowSelection()"},
        {&ui.qtShrinkPushButton, "ShrinkSelection()"},
        {&ui.qtMirrorPushButton, "MirrorSelection()"},
        {&ui.qtDisplayPushButton, "ApplyHideMeshDisplay(1, true)"},
    };
    for (const auto& tool : tools) {
        QPushButton* button = *tool.first;
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        fx.clearCalls();
        QVERIFY(fx.clickButton(button->objectName().toLatin1().constData()));
        QVERIFY2(fx.calls().contains(QLatin1String(tool.second)),
                 qPrintable(button->objectName() + QStringLiteral(": ") + fx.calls().join(QLatin1Char('\n'))));
    }
    if (auto* avatarButton = qobject_cast<QColorButton*>(ui.qtAvatarColorButton)) {
        fx.clearCalls();
        avatarButton->ApplyUserColor(Qt::white);
        QCOMPARE(CountCalls(fx, QStringLiteral("SetOverlayColor(3, [1, 1, 1, 0.300000012])")), 2);
    }

    ExerciseEveryUserAction(fx);
    EmitEveryHostEvent(fx.host);
    EnterEditMode(fx);
    ExerciseEveryUserAction(fx);
    EmitEveryHostEvent(fx.host);
}

void TestBrokenForms::unreadableForm_data()
{
    QTest::addColumn<QByteArray>("form");
    const QByteArray real = tq::ReadFile(QStringLiteral(TQ_FORM_FILE));
    QByteArray noise;
    quint32 value = 0x2545F491u;
    for (int i = 0; i < 4096; ++i) {
        value ^= value << 13;
        value ^= value >> 17;
        value ^= value << 5;
        noise.append(static_cast<char>(value & 0xFF));
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated to half") << real.left(real.size() / 2);
    QTest::newRow("truncated before the last tag") << real.left(real.lastIndexOf("</ui>"));
    QTest::newRow("not XML") << QByteArray("This is not a form.\n\x01\x02\x03");
    QTest::newRow("random bytes") << noise;
    QTest::newRow("XML of another kind") << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>\n");
    QTest::newRow("form without a widget")
        << QByteArray("<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><class/></ui>\n");
}

void TestBrokenForms::unreadableForm()
{
    QFETCH(QByteArray, form);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    QVERIFY2(tq::BuildResourceFile(folder.path(), form, &error), qPrintable(error));

    tq::ModuleFixture fx;
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    SetUpScene(fx.host);
    // The section does not look at what the form loader reports.
    QCOMPARE(fx.initialize(folder.path()).code, KR::kOk);
    QList<ZD::CSectionInterface*> sections;
    QCOMPARE(fx.plugin()->GetSectionList(sections).code, KR::kOk);
    QCOMPARE(sections.size(), 1);
    QVERIFY(sections.front());
    QVERIFY2(fx.showSection(), qPrintable(fx.lastError()));
    const ZD::CAutoHideMeshSection* state = fx.state();
    QVERIFY(state);
    for (const void* pointer : tq::UiPointers(state->Ui()))
        QVERIFY(!pointer);
    QVERIFY(fx.section()->findChildren<QWidget*>().isEmpty());

    // The host events still reach a section without widgets; entering and leaving still tell the host.
    fx.clearCalls();
    EmitEveryHostEvent(fx.host);
    QVERIFY(fx.host.journal().names().contains(QStringLiteral("BeginHideMeshEdit")));
    QVERIFY(fx.host.journal().names().contains(QStringLiteral("EndHideMeshEdit")));
    EmitEveryHostEvent(fx.host);
}

QTEST_MAIN(TestBrokenForms)
#include "tst_brokenforms.moc"
