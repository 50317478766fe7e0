#pragma once

#include "host/KRResult.h"
#include "host/sdk/CAbstractPlugin.h"
#include "standin/input/Actions.h"
#include "standin/simhost/SimulatedHost.h"

#include <QColor>
#include <QPluginLoader>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLineEdit;
class QListWidget;

namespace ZD {
class CAutoHideMeshSection;
}

namespace tq {

// The module loaded into the simulated host, the way the host application loads it. Create one on the stack
// in each test function:
//
//     tq::ModuleFixture fx;
//     QVERIFY2(fx.start(), qPrintable(fx.lastError()));   // load, Initialize, show the section
//     fx.host.journal().clear();
//     QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));
//     QCOMPARE(fx.calls(), QStringList{...});
//
// Helpers that act like the user are standin/input's actions (the ones the stand-in application's scenarios
// use). They return false (and set lastError()) when the widget is missing or the user could not reach it
// (hidden, or disabled for all but a button); a click on a disabled button is still delivered and, as for the
// user, does nothing. Each processes events afterwards.
//
// The section is shown inside a panel widget of the fixture, as the host shows it in its side panel; the
// section's own show/hide calls work as they do there. On destruction the fixture deletes the section (the
// host owns it), then the plug-in instance, then unloads the module.
class ModuleFixture {
public:
    explicit ModuleFixture(const QString& modulePath = QStringLiteral(TQ_MODULE_PATH));
    ~ModuleFixture();

    ModuleFixture(const ModuleFixture&) = delete;
    ModuleFixture& operator=(const ModuleFixture&) = delete;

    sim::SimulatedHost host;

    // Whether the module loaded and its instance is a ZD::CAbstractPlugin.
    bool isLoaded() const { return m_plugin != nullptr; }
    // Why the last helper returned false (or why loading failed).
    QString lastError() const { return m_lastError; }
    ZD::CAbstractPlugin* plugin() const { return m_plugin; }
    QPluginLoader& loader() { return m_loader; }
    // A fresh folder for the second Initialize string; removed with the fixture.
    QString dataDir() const { return m_dataDir.path(); }

    // Initialize(folder, second, &host). With a null second string, dataDir() is passed.
    // Returns 0x80000003 without calling anything when the module is not loaded.
    KR::Result initialize(const QString& folder = QStringLiteral(TQ_PLUGIN_DIR), const QString& second = QString());
    // Loaded, initialize() non-negative, a section handed out, and the section shown in the panel.
    bool start();

    // The section widget: GetSectionList -> CSectionInterface -> GetSectionWidget (asked once, then kept
    // while it lives). Null before Initialize or when the module hands out none.
    QWidget* section();
    // The section for its inline read-only getters only (Ui(), CurrentTab(), CurrentGroupName(), ...).
    // Never call its other members from a test: the module is not linked into the tests.
    ZD::CAutoHideMeshSection* state();
    // The panel that shows the section; created by showSection().
    QWidget* panel() const { return m_panel.get(); }
    // Puts the section into the panel, sizes and shows the panel and waits until it is exposed.
    // The section keeps the visibility the module gave it.
    bool showSection();

    // The section's object of that name as a T; null (and lastError() set) when there is none.
    template <class T>
    T* widget(const char* objectName)
    {
        return userinput::Find<T>(section(), QString::fromLatin1(objectName), m_lastError);
    }

    // --- The user's actions ---
    // A left click where the widget reacts (buttons, check boxes, radio buttons). Refused for a colour button:
    // its click opens a modal dialog (use chooseColor).
    bool clickButton(const char* objectName);
    // A left click on the list's viewport at the middle of the row's visual rect, after scrolling to it.
    bool clickListRow(const char* listName, int row);
    // The first row whose text is text.
    bool clickListItem(const char* listName, const QString& text);
    // A key press in the list ("Down", "F2", "Ctrl+A").
    bool pressListKey(const char* listName, const QString& key);
    // A click on the tab of qtTabWidget's tab bar; refused when the tab bar is hidden or the tab disabled.
    bool selectTab(int index);
    // Makes text the current item of qtSortComboBox, as a choice in its drop-down does.
    bool chooseCategory(const QString& text);
    // The open item editor of either list (the current tab's first), or null.
    QLineEdit* openEditor();
    // Selects all text in the open editor, replaces it with text and presses Return / presses Escape; then
    // processes events so that the commit and the editor's deletion have run.
    bool typeInEditorAndCommit(const QString& text);
    bool cancelEditor();
    // The colour button's accepted dialog with this colour, its undo and its redo.
    bool chooseColor(const char* buttonName, const QColor& colour);
    bool undoColor(const char* buttonName);
    bool redoColor(const char* buttonName);
    // qtToleranceComboDoubleSpinBox set to a value, or text typed into it and confirmed with Return.
    bool setTolerance(double value);
    bool typeTolerance(const QString& text);

    // --- What the user sees ---
    // One row per item: "text|colour|flags", colour "green" for a Qt::green foreground, another colour's
    // name (#rrggbb), or empty when the item has no foreground of its own; flags "editable" or empty.
    // E.g. "Arm|green|editable", "Arm||".
    QStringList listRows(const char* listName);
    // The list's current row (-1 for none or no list) and its text (a null QString for none).
    int currentRow(const char* listName);
    QString currentText(const char* listName);
    // "Assign=1 Rename=0 New=0 Delete=1": whether the module left each group button enabled (enabled
    // relative to the section, so it does not depend on the section's own enabled state).
    QString buttonStates();

    // host.journal().lines().
    QStringList calls() const { return host.journal().lines(); }
    void clearCalls() { host.journal().clear(); }

    // Processes posted events, including deferred deletes.
    static void processEvents();

private:
    bool fail(const QString& message);
    // The result of an action on the shown section, with the events it caused processed.
    bool done(const userinput::Result& result);
    template <class T>
    T* reachable(const char* objectName)
    {
        T* found = widget<T>(objectName);
        return found && showSection() ? found : nullptr;
    }

    QPluginLoader m_loader;
    QPointer<QObject> m_instance;
    ZD::CAbstractPlugin* m_plugin = nullptr;
    QTemporaryDir m_dataDir;
    QPointer<QWidget> m_section;
    std::unique_ptr<QWidget> m_panel;
    QString m_lastError;
};

} // namespace tq
