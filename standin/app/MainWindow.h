#pragma once

#include "host/ZDTypes.h"

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QDockWidget;

namespace sim {
struct HostCall;
}

namespace standin {

class SceneView;
class Session;

// The stand-in host's window: the viewport in the middle, the scene tree on the left, the module's section
// docked on the right, the host-call log at the bottom and the dialog mode in the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the section in the side panel; the window does not own it.
    void DockSection(QWidget* section);
    QWidget* Section() const { return m_section; }
    SceneView* View() const { return m_view; }
    QTreeWidget* Tree() const { return m_tree; }
    QComboBox* AvatarChoice() const { return m_avatarChoice; }
    // The scene tree's item of an object (0: the "nothing selected" item); null when there is none.
    QTreeWidgetItem* TreeItem(ZD::ObjectHandle handle) const;

    // Brings the tree, the avatar choice, the status bar and the viewport up to date with the scene now.
    void SyncNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildDocks();
    void ScheduleSync();
    void RebuildTree();
    void RebuildAvatarChoice();
    void UpdateSectionPlaceholder();
    void AppendLog(const QString& line, bool event);
    void OpenSceneFile();
    void OpenSample();
    QString TreeSignature() const;

    Session& m_session;
    SceneView* m_view = nullptr;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_avatarChoice = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QDockWidget* m_panelDock = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_playLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QPointer<QWidget> m_section;
    QString m_treeSignature;
    QString m_avatarSignature;
    bool m_syncScheduled = false;
    bool m_syncing = false;
};

} // namespace standin
