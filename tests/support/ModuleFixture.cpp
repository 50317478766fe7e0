#include "tests/support/ModuleFixture.h"

#include "standin/input/UserInput.h"

#include "section/CAutoHideMeshSection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace tq {

ModuleFixture::ModuleFixture(const QString& modulePath) : m_loader(modulePath)
{
    if (!m_loader.load()) {
        m_lastError = QStringLiteral("the module did not load: ") + m_loader.errorString();
        return;
    }
    m_instance = m_loader.instance();
    m_plugin = qobject_cast<ZD::CAbstractPlugin*>(m_instance.data());
    if (!m_plugin)
        m_lastError = QStringLiteral("the module's instance is not a ZD::CAbstractPlugin");
}

ModuleFixture::~ModuleFixture()
{
    // The host owns the section once it was handed out; then the plug-in goes, then the library.
    if (m_section)
        delete m_section.data();
    processEvents();
    if (m_instance)
        delete m_instance.data();
    processEvents();
    if (m_loader.isLoaded())
        m_loader.unload();
}

bool ModuleFixture::fail(const QString& message)
{
    m_lastError = message;
    return false;
}

void ModuleFixture::processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

KR::Result ModuleFixture::initialize(const QString& folder, const QString& second)
{
    if (!m_plugin) {
        m_lastError = QStringLiteral("initialize: the module is not loaded (%1)").arg(m_lastError);
        return KR::kNoHostInterface;
    }
    return m_plugin->Initialize(folder, second.isNull() ? m_dataDir.path() : second, &host);
}

bool ModuleFixture::start()
{
    if (!m_plugin)
        return false;
    const KR::Result result = initialize();
    if (result.Failed())
        return fail(
            QStringLiteral("Initialize returned 0x%1").arg(static_cast<quint32>(result.code), 8, 16, QLatin1Char('0')));
    return showSection();
}

QWidget* ModuleFixture::section()
{
    if (m_section)
        return m_section;
    if (!m_plugin) {
        m_lastError = QStringLiteral("no section: the module is not loaded");
        return nullptr;
    }
    QList<ZD::CSectionInterface*> sections;
    m_plugin->GetSectionList(sections);
    for (ZD::CSectionInterface* entry : sections) {
        if (entry && entry->GetSectionWidget()) {
            m_section = entry->GetSectionWidget();
            break;
        }
    }
    if (!m_section)
        m_lastError = QStringLiteral("the module handed out no section");
    return m_section;
}

ZD::CAutoHideMeshSection* ModuleFixture::state()
{
    QWidget* root = section();
    if (!root || !root->inherits("ZD::CAutoHideMeshSection")) {
        m_lastError = QStringLiteral("the section widget is not a ZD::CAutoHideMeshSection");
        return nullptr;
    }
    return static_cast<ZD::CAutoHideMeshSection*>(root);
}

bool ModuleFixture::showSection()
{
    QWidget* root = section();
    if (!root)
        return false;
    if (!m_panel) {
        m_panel = std::make_unique<QWidget>();
        m_panel->setObjectName(QStringLiteral("hostPanel"));
        auto* layout = new QVBoxLayout(m_panel.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The panel keeps the size it is given: a minimum size pushed to the window makes the offscreen
        // platform warn.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        m_panel->resize(420, 900);
    }
    if (root->parentWidget() != m_panel.get()) {
        // Keep a hide that the module asked for; anything else is shown with the panel.
        const bool explicitlyHidden = root->isHidden() && root->testAttribute(Qt::WA_WState_ExplicitShowHide);
        m_panel->layout()->addWidget(root);
        if (!explicitlyHidden)
            root->show();
    }
    if (!m_panel->isVisible())
        m_panel->show();
    if (!QTest::qWaitForWindowExposed(m_panel.get()))
        return fail(QStringLiteral("the panel was not exposed"));
    processEvents();
    return true;
}

bool ModuleFixture::clickButton(const char* objectName)
{
    QWidget* target = widget<QWidget>(objectName);
    if (!target)
        return false;
    if (!showSection())
        return false;
    if (!target->isVisible())
        return fail(QStringLiteral("\"%1\" is not visible").arg(QLatin1String(objectName)));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, userinput::ClickPoint(target));
    processEvents();
    return true;
}

bool ModuleFixture::clickListRow(const char* listName, int row)
{
    QListWidget* list = widget<QListWidget>(listName);
    if (!list)
        return false;
    if (!showSection())
        return false;
    if (!list->isVisible())
        return fail(QStringLiteral("\"%1\" is not visible").arg(QLatin1String(listName)));
    if (!list->isEnabled())
        return fail(QStringLiteral("\"%1\" is disabled").arg(QLatin1String(listName)));
    QListWidgetItem* item = list->item(row);
    if (!item)
        return fail(
            QStringLiteral("\"%1\" has no row %2 (%3 rows)").arg(QLatin1String(listName)).arg(row).arg(list->count()));
    list->scrollToItem(item);
    processEvents();
    const QRect rect = list->visualItemRect(item);
    if (!rect.isValid() || !list->viewport()->rect().contains(rect.center()))
        return fail(QStringLiteral("row %1 of \"%2\" cannot be seen").arg(row).arg(QLatin1String(listName)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    processEvents();
    return true;
}

bool ModuleFixture::clickListItem(const char* listName, const QString& text)
{
    QListWidget* list = widget<QListWidget>(listName);
    if (!list)
        return false;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text)
            return clickListRow(listName, row);
    }
    return fail(QStringLiteral("\"%1\" has no row \"%2\"").arg(QLatin1String(listName), text));
}

bool ModuleFixture::selectTab(int index)
{
    QTabWidget* tabs = widget<QTabWidget>("qtTabWidget");
    if (!tabs)
        return false;
    if (!showSection())
        return false;
    if (!tabs->isVisible())
        return fail(QStringLiteral("qtTabWidget is not visible"));
    if (!tabs->isEnabled())
        return fail(QStringLiteral("qtTabWidget is disabled"));
    QTabBar* bar = tabs->tabBar();
    if (index < 0 || index >= bar->count())
        return fail(QStringLiteral("qtTabWidget has no tab %1").arg(index));
    if (!bar->isTabEnabled(index))
        return fail(QStringLiteral("tab %1 is disabled").arg(index));
    const QRect rect = bar->tabRect(index);
    if (bar->isVisible() && rect.isValid())
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
    else
        tabs->setCurrentIndex(index);
    processEvents();
    if (tabs->currentIndex() != index)
        return fail(QStringLiteral("tab %1 did not become current").arg(index));
    return true;
}

bool ModuleFixture::chooseCategory(const QString& text)
{
    QComboBox* combo = widget<QComboBox>("qtSortComboBox");
    if (!combo)
        return false;
    if (!showSection())
        return false;
    if (!combo->isVisible())
        return fail(QStringLiteral("qtSortComboBox is not visible"));
    if (!combo->isEnabled())
        return fail(QStringLiteral("qtSortComboBox is disabled"));
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return fail(QStringLiteral("qtSortComboBox has no item \"%1\"").arg(text));
    // What a choice in the drop-down does: change the current item, then report the activation.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    processEvents();
    return true;
}

QListWidget* ModuleFixture::listForEditing()
{
    QTabWidget* tabs = section() ? section()->findChild<QTabWidget*>(QStringLiteral("qtTabWidget")) : nullptr;
    return tabs && tabs->currentIndex() == 1 ? widget<QListWidget>("qtSemiListWidget")
                                             : widget<QListWidget>("qtGeneralListWidget");
}

QLineEdit* ModuleFixture::openEditor()
{
    QList<QListWidget*> lists;
    if (QListWidget* first = listForEditing())
        lists.append(first);
    for (const char* name : {"qtGeneralListWidget", "qtSemiListWidget"}) {
        QListWidget* list = section() ? section()->findChild<QListWidget*>(QLatin1String(name)) : nullptr;
        if (list && !lists.contains(list))
            lists.append(list);
    }
    for (QListWidget* list : lists) {
        const QList<QLineEdit*> editors = list->viewport()->findChildren<QLineEdit*>();
        for (QLineEdit* editor : editors) {
            if (editor->isVisible())
                return editor;
        }
    }
    m_lastError = QStringLiteral("no item editor is open");
    return nullptr;
}

bool ModuleFixture::typeInEditorAndCommit(const QString& text)
{
    QLineEdit* editor = openEditor();
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    userinput::TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    return true;
}

bool ModuleFixture::cancelEditor()
{
    QLineEdit* editor = openEditor();
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_Escape);
    processEvents();
    return true;
}

QStringList ModuleFixture::listRows(const char* listName)
{
    QStringList rows;
    QListWidget* list = widget<QListWidget>(listName);
    if (!list)
        return rows;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        QString colour;
        const QVariant foreground = item->data(Qt::ForegroundRole);
        if (foreground.isValid()) {
            const QBrush brush =
                foreground.canConvert<QBrush>() ? foreground.value<QBrush>() : QBrush(foreground.value<QColor>());
            colour = brush.color() == QColor(Qt::green) ? QStringLiteral("green") : brush.color().name();
            if (brush.style() != Qt::SolidPattern)
                colour += QStringLiteral("/style%1").arg(static_cast<int>(brush.style()));
        }
        const QString flags = item->flags().testFlag(Qt::ItemIsEditable) ? QStringLiteral("editable") : QString();
        rows.append(item->text() + QLatin1Char('|') + colour + QLatin1Char('|') + flags);
    }
    return rows;
}

int ModuleFixture::currentRow(const char* listName)
{
    QListWidget* list = widget<QListWidget>(listName);
    return list ? list->currentRow() : -1;
}

QString ModuleFixture::currentText(const char* listName)
{
    QListWidget* list = widget<QListWidget>(listName);
    return list && list->currentItem() ? list->currentItem()->text() : QString();
}

QString ModuleFixture::buttonStates()
{
    static const std::pair<const char*, const char*> buttons[] = {{"Assign", "qtAsignGroupPushButton"},
                                                                  {"Rename", "qtRenamePushButton"},
                                                                  {"New", "qtNewPushButton"},
                                                                  {"Delete", "qtDeletePushButton"}};
    QStringList parts;
    QWidget* root = section();
    for (const auto& button : buttons) {
        QWidget* found = root ? root->findChild<QWidget*>(QLatin1String(button.second)) : nullptr;
        const QString state = !found                     ? QStringLiteral("?")
                              : found->isEnabledTo(root) ? QStringLiteral("1")
                                                         : QStringLiteral("0");
        parts.append(QLatin1String(button.first) + QLatin1Char('=') + state);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace tq
