/*
 * Loads the plug-in module with QPluginLoader, initializes it against the simulated host, shows
 * its section widget in a panel and drives that widget with simulated input. Actions on a named
 * widget find it through reachable(), which also puts the section on screen, and hand their result
 * to done(), which records the error or processes events. Read-outs such as listRows() use
 * widget() and leave the panel alone. The helpers share the cached section pointer and one error
 * text, which a later success does not clear, so it is meaningful only after a failure. start()
 * runs initialize() before it asks for the section.
 */
#include "tests/support/ModuleFixture.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/input/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace tq {

ModuleFixture::ModuleFixture(const QString& modulePath) : m_loader(modulePath)
{
    // After a failed load m_instance and m_plugin stay null, so isLoaded() is false and start()
    // returns early.
    if (!m_loader.load()) {
        m_lastError = QStringLiteral("the module did not load: ") + m_loader.errorString();
        return;
    }
    m_instance = m_loader.instance();
    // m_plugin is the same object as m_instance, seen through its interface; the destructor
    // deletes it through the guarded m_instance, never through m_plugin.
    m_plugin = qobject_cast<ZD::CAbstractPlugin*>(m_instance.data());
    if (!m_plugin)
        m_lastError = QStringLiteral("the module's instance is not a ZD::CAbstractPlugin");
}

// m_section and m_instance are QPointers, so an object destroyed earlier reads as null and is not
// deleted twice. The section is deleted here by hand because m_panel, its parent, is a member and
// dies only after this body, when the library is already unloaded.
ModuleFixture::~ModuleFixture()
{
    // The host owns the section once it was handed out; then the plug-in goes, then the library.
    if (m_section)
        delete m_section.data();
    processEvents();
    if (m_instance)
        delete m_instance.data();
    // Deferred deletes left by the plug-in must run before unload(), because their destructors may
    // be code in the library.
    processEvents();
    if (m_loader.isLoaded())
        m_loader.unload();
}

// Always returns false, so a caller can record the message and leave in one statement.
bool ModuleFixture::fail(const QString& message)
{
    m_lastError = message;
    return false;
}

void ModuleFixture::processEvents()
{
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletes posted at this loop level, so they are
    // sent explicitly; the null receiver means all objects. The last pass handles what those
    // destructors posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

KR::Result ModuleFixture::initialize(const QString& folder, const QString& second)
{
    if (!m_plugin) {
        // Wraps the earlier load error in the new text, so the cause is kept.
        m_lastError = QStringLiteral("initialize: the module is not loaded (%1)").arg(m_lastError);
        return KR::kNoHostInterface;
    }
    // Only a null second string is replaced by the temporary folder; an empty but non-null one is
    // passed on as it is. The plug-in gets the address of host, a member that outlives it because
    // the destructor body deletes the plug-in first.
    return m_plugin->Initialize(folder, second.isNull() ? m_dataDir.path() : second, &host);
}

bool ModuleFixture::start()
{
    if (!m_plugin)
        return false;
    const KR::Result result = initialize();
    // The cast keeps the code to 32 bits, so the text has eight hex digits, such as 0x80000003.
    if (result.Failed())
        return fail(
            QStringLiteral("Initialize returned 0x%1").arg(static_cast<quint32>(result.code), 8, 16, QLatin1Char('0')));
    return showSection();
}

QWidget* ModuleFixture::section()
{
    // When the widget has been destroyed the QPointer is null again, and the plug-in is asked for
    // a new one.
    if (m_section)
        return m_section;
    if (!m_plugin) {
        m_lastError = QStringLiteral("no section: the module is not loaded");
        return nullptr;
    }
    QList<ZD::CSectionInterface*> sections;
    m_plugin->GetSectionList(sections);
    for (ZD::CSectionInterface* entry : sections) {
        // Null entries and entries without a widget are skipped; the first widget found wins.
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
    // inherits() compares class names through the meta-object, so the test needs no symbol from
    // the module; the static_cast relies on this check.
    if (!root || !root->inherits("ZD::CAutoHideMeshSection")) {
        m_lastError = QStringLiteral("the section widget is not a ZD::CAutoHideMeshSection");
        return nullptr;
    }
    return static_cast<ZD::CAutoHideMeshSection*>(root);
}

// Can be called repeatedly, as reachable() does before each action: the panel is built once and
// the section is moved into it once.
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
        // addWidget() reparents the section, which can itself hide a widget, so the module's own
        // hide had to be read before this call.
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

bool ModuleFixture::done(const userinput::Result& result)
{
    // After a failed action the events are left unprocessed.
    if (!result)
        return fail(result.Error());
    processEvents();
    return true;
}

bool ModuleFixture::clickButton(const char* objectName)
{
    QWidget* target = reachable<QWidget>(objectName);
    // A null target skips the action and keeps the error already set by the look-up or by
    // showSection().
    return target && done(userinput::ClickButton(target));
}

bool ModuleFixture::clickListRow(const char* listName, int row)
{
    QListWidget* list = reachable<QListWidget>(listName);
    return list && done(userinput::ClickListRow(list, row));
}

bool ModuleFixture::clickListItem(const char* listName, const QString& text)
{
    QListWidget* list = reachable<QListWidget>(listName);
    return list && done(userinput::ClickListItem(list, text));
}

bool ModuleFixture::pressListKey(const char* listName, const QString& key)
{
    QListWidget* list = reachable<QListWidget>(listName);
    return list && done(userinput::PressKey(list, key));
}

bool ModuleFixture::selectTab(int index)
{
    QTabWidget* tabs = reachable<QTabWidget>("qtTabWidget");
    return tabs && done(userinput::ChooseTab(tabs, index));
}

bool ModuleFixture::chooseCategory(const QString& text)
{
    QComboBox* combo = reachable<QComboBox>("qtSortComboBox");
    return combo && done(userinput::ChooseComboItem(combo, text));
}

QLineEdit* ModuleFixture::openEditor()
{
    // Searches below the section without showing the panel first, unlike the helpers that use
    // reachable().
    QLineEdit* editor = userinput::OpenItemEditor(section());
    if (!editor)
        m_lastError = QStringLiteral("no item editor is open");
    return editor;
}

bool ModuleFixture::typeInEditorAndCommit(const QString& text)
{
    return done(userinput::CommitEditor(section(), text));
}

bool ModuleFixture::cancelEditor()
{
    return done(userinput::CancelEditor(section()));
}

bool ModuleFixture::chooseColor(const char* buttonName, const QColor& colour)
{
    QColorButton* button = reachable<QColorButton>(buttonName);
    return button && done(userinput::ChooseColor(button, colour));
}

bool ModuleFixture::undoColor(const char* buttonName)
{
    QColorButton* button = reachable<QColorButton>(buttonName);
    return button && done(userinput::UndoColor(button));
}

bool ModuleFixture::redoColor(const char* buttonName)
{
    QColorButton* button = reachable<QColorButton>(buttonName);
    return button && done(userinput::RedoColor(button));
}

bool ModuleFixture::setTolerance(double value)
{
    auto* box = reachable<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    return box && done(userinput::SetTolerance(box, value));
}

bool ModuleFixture::typeTolerance(const QString& text)
{
    auto* box = reachable<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    return box && done(userinput::TypeTolerance(box, text));
}

QStringList ModuleFixture::listRows(const char* listName)
{
    QStringList rows;
    // A missing list and an empty list both give no rows; only the missing one sets lastError().
    QListWidget* list = widget<QListWidget>(listName);
    if (!list)
        return rows;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        QString colour;
        const QVariant foreground = item->data(Qt::ForegroundRole);
        if (foreground.isValid()) {
            // The role may hold a brush or a plain colour; a colour is wrapped in a solid brush,
            // so the style check below adds nothing for it.
            const QBrush brush =
                foreground.canConvert<QBrush>() ? foreground.value<QBrush>() : QBrush(foreground.value<QColor>());
            colour = brush.color() == QColor(Qt::green) ? QStringLiteral("green") : brush.color().name();
            // A brush that is not solid stays visible in the row text: green with Qt::NoBrush
            // gives "green/style0".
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
        // A missing section or button gives "?", so the text always has four parts. A button
        // inside a disabled container within the section reads 0 even if it was not disabled
        // itself.
        QWidget* found = root ? root->findChild<QWidget*>(QLatin1String(button.second)) : nullptr;
        const QString state = !found                     ? QStringLiteral("?")
                              : found->isEnabledTo(root) ? QStringLiteral("1")
                                                         : QStringLiteral("0");
        parts.append(QLatin1String(button.first) + QLatin1Char('=') + state);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace tq
