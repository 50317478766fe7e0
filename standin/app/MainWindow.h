#pragma once

#include "host/ZDTypes.h"
#include "standin/simhost/Scene.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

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
    // Says in the side panel why the section is not what it should be (its form could not be loaded).
    void ShowPanelProblem(const QString& text);
    QWidget* Section() const { return m_section; }
    SceneView* View() const { return m_view; }
    QTreeWidget* Tree() const { return m_tree; }
    QComboBox* AvatarChoice() const { return m_avatarChoice; }
    // The scene tree's item of an object (0: the "nothing selected" item); null when there is none.
    QTreeWidgetItem* TreeItem(ZD::ObjectHandle handle) const;
    // The object a scene tree item stands for (0: the "nothing selected" item); none for a row of no object
    // (such as a group's) or no item.
    static std::optional<ZD::ObjectHandle> HandleOf(const QTreeWidgetItem* item);

    QPlainTextEdit* Log() const { return m_log; }

    // Brings the tree, the avatar choice, the status bar, the log and the viewport up to date with the scene now.
    void SyncNow();

    // The smallest window, the same on every platform: the docks and the viewport fit into it with the fonts of
    // the offscreen platform and of an X display alike (the panel and the legend shorten or scroll below that).
    static constexpr int kSmallestWidth = 849;
    static constexpr int kSmallestHeight = 508;

    // The host-call log keeps a tail of this many lines of at most this many characters (the trace keeps all).
    static constexpr int kLogLines = 5000;
    static constexpr int kLogLineLength = 1000;
    // Names in the scene tree are cut to this length; the tooltip gives the text up to kTreeToolTipLength.
    static constexpr int kTreeNameLength = 200;
    static constexpr int kTreeToolTipLength = 2000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What one group's row of the tree shows.
    struct GroupRow {
        ZD::WString name;
        std::size_t count = 0;
        bool shown = false;
    };
    // What the tree shows of an object, and its items.
    struct ObjectRow {
        sim::ObjectKind kind = sim::ObjectKind::Prop;
        QString name;
        std::vector<GroupRow> groups;
        QTreeWidgetItem* item = nullptr;
        QTreeWidgetItem* groupsItem = nullptr; // "hide groups (N)", null without groups
    };

    void BuildMenus();
    void GiveDocksTheirSizes();
    void BuildDocks();
    void ScheduleSync();
    // The tree follows the scene: rebuilt whole when objects come, go or change owner, else only the rows of
    // what changed.
    void SyncTree();
    void RebuildTree();
    void UpdateObjectRow(ZD::ObjectHandle handle, const sim::SceneObject& object, ObjectRow& row);
    void FillGroupItems(ObjectRow& row);
    // A group's row texts: its name, size and whether it is shown; the tooltip gives the name as far as it goes.
    static void SetGroupRowTexts(QTreeWidgetItem* item, const GroupRow& group);
    bool RowShows(ZD::ObjectHandle handle, const sim::SceneObject& object, const ObjectRow& row) const;
    std::vector<std::pair<ZD::ObjectHandle, ZD::ObjectHandle>> TreeStructure() const;
    void RebuildAvatarChoice();
    void UpdateSectionPlaceholder();
    void AppendLog(const QString& line, bool event);
    void FlushLog();
    void FollowLog();
    void OpenSceneFile();
    void OpenSample();

    Session& m_session;
    SceneView* m_view = nullptr;
    QTreeWidget* m_tree = nullptr;
    QComboBox* m_avatarChoice = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QDockWidget* m_panelDock = nullptr;
    QDockWidget* m_sceneDock = nullptr;
    QDockWidget* m_logDock = nullptr;
    bool m_shown = false;
    bool m_logFollows = true;
    QWidget* m_panel = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_playLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QPointer<QWidget> m_section;
    QTreeWidgetItem* m_noneItem = nullptr;
    std::map<ZD::ObjectHandle, ObjectRow> m_rows;
    std::vector<std::pair<ZD::ObjectHandle, ZD::ObjectHandle>> m_treeStructure; // (object, owner) in order
    ZD::ObjectHandle m_treeAvatar = 0;
    bool m_treeBuilt = false;
    QStringList m_pendingLog;
    QString m_avatarSignature;
    bool m_syncScheduled = false;
    bool m_syncing = false;
};

} // namespace standin
