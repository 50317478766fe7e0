/*
 * Builds the host's main window around a session and keeps it in step with the host's state. The
 * viewport sits in the centre, with docks for the scene tree, the module's panel and the call log
 * around it. Signals from the session lead to ScheduleSync, which gathers them into one SyncNow in
 * a later turn of the event loop; that writes the waiting log lines and brings tree, avatar choice
 * and labels up to date. What the person does goes the other way, through calls on the session,
 * and m_syncing keeps a sync's own changes to the tree from being taken for such input.
 */
#include "standin/app/MainWindow.h"

#include "host/sdk/CEventSender.h"
#include "standin/app/SceneView.h"
#include "standin/app/ViewStyle.h"
#include "standin/scenario/Session.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace standin {

namespace {

// Item data under this role holds the object's handle, with 0 for the "(nothing selected)" row.
// Group rows carry no such data, which is how HandleOf tells them from objects.
constexpr int kHandleRole = Qt::UserRole + 1;

QString ModeStatus(const sim::Scene& scene)
{
    return QStringLiteral("Dialog mode %1").arg(DialogModeText(scene.dialogMode));
}

// A row's text, with its full text (as far as a tooltip goes) as tooltip: the tree elides what does not fit.
void SetRowText(QTreeWidgetItem* item, const QString& text)
{
    item->setText(0, text);
    item->setToolTip(0, text);
}

// An object's label as the window's rows and labels show it.
QString ObjectText(const sim::Scene& scene, ZD::ObjectHandle handle)
{
    return Shortened(ObjectLabel(scene, handle), MainWindow::kTreeNameLength);
}

// The length counts UTF-16 units, as name.size() does. With a length of 40, a name of 500 units
// gives its first 40 and then "… (500 characters)"; a name of 40 or fewer comes back whole.
QString NameText(const ZD::WString& name, int length)
{
    // Only the part that is shown is converted.
    const std::size_t shown = std::min<std::size_t>(name.size(), static_cast<std::size_t>(length));
    QString text = QString::fromUtf16(name.data(), static_cast<int>(shown));
    if (shown < name.size())
        text += QStringLiteral("… (%1 characters)").arg(name.size());
    return text;
}

} // namespace

// The view has to exist before BuildMenus, which connects the fit action to it, and docks and
// labels before SyncNow, which writes to them. The session must outlive the window: m_session
// refers to it, and the view is handed a pointer to its document.
MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("standinMainWindow"));
    setWindowTitle(QStringLiteral("Zendral stand-in host"));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    setMinimumSize(kSmallestWidth, kSmallestHeight);

    m_view = new SceneView(session.host, this);
    m_view->SetDocument(&session.document);
    setCentralWidget(m_view);

    BuildDocks();
    BuildMenus();

    m_modeLabel = new QLabel(this);
    m_modeLabel->setObjectName(QStringLiteral("standinModeLabel"));
    m_playLabel = new QLabel(this);
    m_playLabel->setObjectName(QStringLiteral("standinPlaybackLabel"));
    m_selectionLabel = new QLabel(this);
    m_selectionLabel->setObjectName(QStringLiteral("standinSelectionLabel"));
    for (QLabel* label : {m_selectionLabel, m_playLabel, m_modeLabel})
        label->setContentsMargins(10, 0, 10, 0);
    statusBar()->addPermanentWidget(m_selectionLabel);
    statusBar()->addPermanentWidget(m_playLabel);
    statusBar()->addPermanentWidget(m_modeLabel);

    connect(m_view, &SceneView::PickEdited, this, [this](const QString& text) { m_session.NoteChange(text); });
    connect(m_view, &SceneView::Hovered, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(Shortened(text));
    });
    connect(&session, &Session::HostCalled, this,
            [this](const sim::HostCall& call) { AppendLog(call.ToDetailedLine(kLogLineLength), false); });
    connect(&session, &Session::EventNoted, this, [this](const QString& text) { AppendLog(text, true); });
    connect(&session, &Session::Changed, this, &MainWindow::ScheduleSync);
    connect(&session, &Session::SceneReplaced, this, [this] {
        m_view->SetDocument(&m_session.document);
        setWindowTitle(QStringLiteral("Zendral stand-in host — %1").arg(m_session.document.source));
    });
    // The mode shown is the one the host announced last.
    connect(session.host.eventSender(), &ZD::CEventSender::DialogModeChanged, this, &MainWindow::ScheduleSync);
    setWindowTitle(QStringLiteral("Zendral stand-in host — %1").arg(session.document.source));
    // Called directly, not scheduled, so that the window is already filled when the constructor
    // returns.
    SyncNow();
}

// A section still docked is a descendant of this window and is deleted by the base class, after
// this class's members are gone. Without the filter, the events of that teardown are not sent
// here.
MainWindow::~MainWindow()
{
    if (m_section)
        m_section->removeEventFilter(this);
}

void MainWindow::BuildDocks()
{
    // Left: the scene.
    auto* sceneDock = new QDockWidget(QStringLiteral("Scene"), this);
    sceneDock->setObjectName(QStringLiteral("standinSceneDock"));
    // DockWidgetClosable is left out, here and for the other two docks, so a dock can be moved or
    // floated but has no close button.
    sceneDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* scenePane = new QWidget(sceneDock);
    auto* sceneLayout = new QVBoxLayout(scenePane);
    sceneLayout->setContentsMargins(6, 6, 6, 6);
    m_tree = new QTreeWidget(scenePane);
    m_tree->setObjectName(QStringLiteral("standinSceneTree"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setToolTip(QStringLiteral("Selecting an object is the host's object selection"));
    // Rows as wide as the pane: a long text is elided, and its row's tooltip gives it whole.
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_tree->setTextElideMode(Qt::ElideRight);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sceneLayout->addWidget(new QLabel(QStringLiteral("Selection"), scenePane));
    sceneLayout->addWidget(m_tree, 1);
    sceneLayout->addWidget(new QLabel(QStringLiteral("Current avatar"), scenePane));
    m_avatarChoice = new QComboBox(scenePane);
    m_avatarChoice->setObjectName(QStringLiteral("standinAvatarChoice"));
    sceneLayout->addWidget(m_avatarChoice);
    sceneDock->setWidget(scenePane);
    addDockWidget(Qt::LeftDockWidgetArea, sceneDock);

    // Passes the person's choice of row on to the session. During a sync the tree follows the
    // host, and sending that change back would make the host's own state look like a new
    // selection. Rows without a handle are ignored, and so is the object already selected.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_syncing)
            return;
        const std::optional<ZD::ObjectHandle> handle = HandleOf(item);
        if (handle && *handle != m_session.host.scene.selected)
            m_session.SelectObject(*handle);
    });
    // The activated signal comes from the person's choice and not from setCurrentIndex, so the
    // sync can set the index without a guard here.
    connect(m_avatarChoice, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const auto handle = m_avatarChoice->itemData(index).value<quint64>();
        if (handle != m_session.host.scene.currentAvatar)
            m_session.SetCurrentAvatar(handle);
    });

    // Right: the module's panel.
    m_panelDock = new QDockWidget(QStringLiteral("Auto hide mesh"), this);
    m_panelDock->setObjectName(QStringLiteral("standinPanelDock"));
    m_panelDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* scroll = new QScrollArea(m_panelDock);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_panel = new QWidget(scroll);
    m_panel->setObjectName(QStringLiteral("standinPanel"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    m_placeholder = new QLabel(m_panel);
    m_placeholder->setObjectName(QStringLiteral("standinPanelPlaceholder"));
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setText(QStringLiteral("The module hides its section now: it is not available in this dialog "
                                          "mode, or nothing is selected."));
    m_placeholder->setStyleSheet(QStringLiteral("color: palette(mid); padding: 24px;"));
    m_placeholder->hide();
    panelLayout->addWidget(m_placeholder);
    m_problem = new QLabel(m_panel);
    m_problem->setObjectName(QStringLiteral("standinPanelProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problem->setStyleSheet(QStringLiteral("padding: 12px;"));
    m_problem->hide();
    panelLayout->addWidget(m_problem);
    // This stretch must stay the last item of the layout: DockSection finds it by that position.
    panelLayout->addStretch(1);
    scroll->setWidget(m_panel);
    m_panelDock->setWidget(scroll);
    m_panelDock->setMinimumWidth(380);
    addDockWidget(Qt::RightDockWidgetArea, m_panelDock);

    // Bottom: the host calls.
    auto* logDock = new QDockWidget(QStringLiteral("Host calls"), this);
    logDock->setObjectName(QStringLiteral("standinLogDock"));
    logDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_log = new QPlainTextEdit(logDock);
    m_log->setObjectName(QStringLiteral("standinCallLog"));
    m_log->setReadOnly(true);
    // The pane keeps a tail: what goes out of it is not kept for an undo either.
    m_log->setUndoRedoEnabled(false);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    logDock->setWidget(m_log);
    // The log follows its newest line until the person scrolls away from it, and again once back at the end.
    QScrollBar* logBar = m_log->verticalScrollBar();
    // The signal is sent before the bar takes its new value, so the value is read one turn later.
    // Setting the value from code, as FollowLog does, does not send it, so m_logFollows changes
    // just when the person moves the bar: at 80 of 100 following stops, back at 100 it resumes.
    connect(logBar, &QAbstractSlider::actionTriggered, this, [this, logBar] {
        QTimer::singleShot(0, this, [this, logBar] { m_logFollows = logBar->value() >= logBar->maximum(); });
    });
    // The pane is laid out later than its lines arrive, and again when its dock changes size.
    connect(logBar, &QAbstractSlider::rangeChanged, this, &MainWindow::FollowLog);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);
    // The side panels run the full height; the log sits under the viewport only.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    m_sceneDock = sceneDock;
    m_logDock = logDock;
    // Needs the three dock members, so it comes after the last of them is set.
    GiveDocksTheirSizes();
}

// The scene and panel docks ask for 270 and 430 in width, so a window 1600 wide leaves the
// viewport a little under 900 once the separators are taken off. The log asks for 170 in height.
void MainWindow::GiveDocksTheirSizes()
{
    resizeDocks({m_sceneDock, m_panelDock}, {270, 430}, Qt::Horizontal);
    resizeDocks({m_logDock}, {170}, Qt::Vertical);
}

// Sizing the window before it is shown (its smallest size is asked for first) lays the docks out at that size;
// at the first show they get their own widths again, and the scene takes the rest.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Later shows, such as after the window was hidden, keep the sizes the person gave the docks.
    m_shown = true;
    GiveDocksTheirSizes();
}

void MainWindow::FollowLog()
{
    if (m_logFollows)
        m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void MainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open scene…"), this, &MainWindow::OpenSceneFile);
    open->setShortcut(QKeySequence::Open);
    QAction* sample = file->addAction(QStringLiteral("Open the &sample scene"), this, &MainWindow::OpenSample);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    QMenu* hostMenu = menuBar()->addMenu(QStringLiteral("&Host"));
    QAction* play = hostMenu->addAction(QStringLiteral("▶ Play"), this, [this] { m_session.Play(); });
    QAction* stop = hostMenu->addAction(QStringLiteral("■ Stop"), this, [this] { m_session.Stop(); });
    hostMenu->addSeparator();
    QMenu* modes = hostMenu->addMenu(QStringLiteral("Announce dialog mode"));
    for (const int mode : {0, 52, 53, 54}) {
        QAction* announce = modes->addAction(DialogModeText(mode), this, [this, mode] {
            m_session.AnnounceDialogMode(static_cast<ZD::EDialogMode>(mode));
        });
        // The four announce actions share this name; the mode stored as their data tells them
        // apart.
        announce->setObjectName(QStringLiteral("standinAnnounceModeAction"));
        announce->setData(mode);
    }
    QAction* fileLoaded =
        hostMenu->addAction(QStringLiteral("Emit FileLoaded"), this, [this] { m_session.LoadFile(ZD::FT_Project); });
    QAction* clearPick = hostMenu->addAction(QStringLiteral("Clear the pick"), this, [this] {
        m_view->ClearPick();
        m_session.NoteChange(QStringLiteral("viewport pick cleared"));
    });
    hostMenu->addSeparator();
    hostMenu->addAction(QStringLiteral("Clear the call log"), this, [this] {
        // Lines still waiting for a sync are dropped as well; otherwise they would turn up in the
        // pane just after it was cleared.
        m_pendingLog.clear();
        m_log->clear();
    });
    // Named, so that a recorder can tell the host's events apart.
    play->setObjectName(QStringLiteral("standinPlayAction"));
    stop->setObjectName(QStringLiteral("standinStopAction"));
    fileLoaded->setObjectName(QStringLiteral("standinFileLoadedAction"));
    clearPick->setObjectName(QStringLiteral("standinClearPickAction"));

    QToolBar* bar = addToolBar(QStringLiteral("Host"));
    bar->setObjectName(QStringLiteral("standinToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(open);
    bar->addAction(sample);
    bar->addSeparator();
    bar->addAction(play);
    bar->addAction(stop);
    bar->addSeparator();
    bar->addAction(clearPick);
    QAction* fit = bar->addAction(QStringLiteral("Fit the view"), m_view, &SceneView::FitToScene);
    fit->setObjectName(QStringLiteral("standinFitAction"));
    fit->setToolTip(QStringLiteral("Fit the viewport to the scene (Home in the viewport)"));
}

void MainWindow::DockSection(QWidget* section)
{
    m_section = section;
    // The cast holds because BuildDocks gives the panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    // Keep a hide the module asked for: the host shows the panel, the section decides about itself.
    const bool hiddenByModule = section->isHidden() && section->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // The section takes the dock's height; the stretch below only keeps the placeholder at the top.
    layout->insertWidget(0, section, 1);
    // With the section inserted at 0, the items are section, placeholder, problem text and
    // stretch, so the last index is the stretch's. At 0 it takes no share of the height from the
    // section, which has 1.
    layout->setStretch(layout->count() - 1, 0);
    if (!hiddenByModule)
        section->show();
    // Installed after the show above, so that this show does not come through the filter; the
    // placeholder is set directly instead.
    section->installEventFilter(this);
    UpdateSectionPlaceholder();
}

void MainWindow::ShowPanelProblem(const QString& text)
{
    m_problem->setText(text);
    m_problem->show();
}

// Watches the section being shown or hidden within its parent, which is reported even while the
// dock itself is not visible. The placeholder is changed one turn later, so that the panel's
// layout is not altered in the middle of the section's own change. The event is passed on and not
// swallowed.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_section && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        QTimer::singleShot(0, this, &MainWindow::UpdateSectionPlaceholder);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::UpdateSectionPlaceholder()
{
    // isHidden() asks whether the section itself is hidden. isVisible() would also be false while
    // the window is not shown yet, and the placeholder would then appear without reason. With no
    // section docked the placeholder stays away.
    m_placeholder->setVisible(m_section && m_section->isHidden());
}

// Lines wait for the next sync and go in together; only the tail that the pane keeps is added.
void MainWindow::AppendLog(const QString& line, bool event)
{
    m_pendingLog.append((event ? QStringLiteral("» ") : QStringLiteral("  ")) + Shortened(line, kLogLineLength));
    // Keeps the waiting lines bounded when many arrive before a sync can run: the oldest go first,
    // and as many as lie over the limit.
    if (m_pendingLog.size() > kLogLines)
        m_pendingLog.erase(m_pendingLog.begin(), m_pendingLog.begin() + (m_pendingLog.size() - kLogLines));
    ScheduleSync();
}

void MainWindow::FlushLog()
{
    if (m_pendingLog.isEmpty())
        return;
    m_log->appendPlainText(m_pendingLog.join(QLatin1Char('\n')));
    m_pendingLog.clear();
    // The oldest lines go by position: the document's own block limit walks them with a cursor that lays out
    // each line it removes, which costs more the longer the tail is.
    QTextDocument* document = m_log->document();
    // Blocks count from 0, so the block numbered excess is the first one to keep. With a limit of
    // 500 and 503 blocks, excess is 3, and the selection from the start of the document to the
    // start of block 3 covers blocks 0, 1 and 2 with their line ends.
    const int excess = document->blockCount() - kLogLines;
    if (excess > 0) {
        QTextCursor cursor(document);
        cursor.setPosition(document->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    FollowLog();
}

// Asks for a repaint of the view at once, but for at most one sync at a time: ten host calls in
// one turn of the event loop find the flag set after the first and share a single SyncNow. SyncNow
// clears the flag before it reads anything, so a change made during a sync gets a sync of its own.
void MainWindow::ScheduleSync()
{
    m_view->update();
    if (m_syncScheduled)
        return;
    m_syncScheduled = true;
    QTimer::singleShot(0, this, &MainWindow::SyncNow);
}

// Each object with the object that owns it (the first whose meshes list it), 0 for none.
std::vector<std::pair<ZD::ObjectHandle, ZD::ObjectHandle>> MainWindow::TreeStructure() const
{
    const sim::Scene& scene = m_session.host.scene;
    std::map<ZD::ObjectHandle, ZD::ObjectHandle> ownerOf;
    for (const auto& entry : scene.objects) {
        for (const ZD::ObjectHandle mesh : entry.second.meshes) {
            // Skips an object that lists itself, a mesh that already has an owner and a handle the
            // scene does not have. If object 10 lists 11 and 12 and comes before 20, which lists
            // 12 too, 12 stays with 10, so no object gets two rows.
            if (mesh != entry.first && !ownerOf.count(mesh) && scene.Find(mesh))
                ownerOf[mesh] = entry.first;
        }
    }
    std::vector<std::pair<ZD::ObjectHandle, ZD::ObjectHandle>> structure;
    structure.reserve(scene.objects.size());
    for (const auto& entry : scene.objects) {
        const auto owner = ownerOf.find(entry.first);
        structure.emplace_back(entry.first, owner == ownerOf.end() ? 0 : owner->second);
    }
    return structure;
}

// Whether the object's row shows the object as it is now; compares without building anything.
bool MainWindow::RowShows(ZD::ObjectHandle handle, const sim::SceneObject& object, const ObjectRow& row) const
{
    // The group counts are compared before the loop, which uses one index for both lists. Group
    // order matters as well, since the rows are matched by position.
    if (row.kind != object.kind || row.name != object.displayName || row.groups.size() != object.hideGroups.size())
        return false;
    const sim::Scene& scene = m_session.host.scene;
    const auto shown = scene.shownGroup.find(handle);
    for (std::size_t i = 0; i < row.groups.size(); ++i) {
        const sim::HideGroup& group = object.hideGroups[i];
        const bool isShown = shown != scene.shownGroup.end() && shown->second == group.name;
        if (row.groups[i].count != group.elements.size() || row.groups[i].shown != isShown ||
            row.groups[i].name != group.name)
            return false;
    }
    return true;
}

void MainWindow::SyncTree()
{
    const sim::Scene& scene = m_session.host.scene;
    std::vector<std::pair<ZD::ObjectHandle, ZD::ObjectHandle>> structure = TreeStructure();
    // A rebuild throws away the rows and their folding, so it is kept for objects that came or
    // went or changed owner. Other changes, such as a new name or group, are written into the
    // existing rows below.
    if (!m_treeBuilt || structure != m_treeStructure) {
        m_treeStructure = std::move(structure);
        RebuildTree();
        return;
    }
    for (auto& entry : m_rows) {
        const sim::SceneObject* object = scene.Find(entry.first);
        if (object && !RowShows(entry.first, *object, entry.second))
            UpdateObjectRow(entry.first, *object, entry.second);
    }
    // Group lists start folded, except for the current avatar's.
    if (scene.currentAvatar != m_treeAvatar) {
        // Runs when the current avatar changes and touches two objects: going from 10 to 20 folds
        // the groups of 10 and opens those of 20. Between changes the person's own folding stays.
        // A handle without a row, such as 0, is passed over.
        for (const ZD::ObjectHandle handle : {m_treeAvatar, scene.currentAvatar}) {
            const auto row = m_rows.find(handle);
            if (row != m_rows.end() && row->second.groupsItem)
                row->second.groupsItem->setExpanded(handle == scene.currentAvatar);
        }
        m_treeAvatar = scene.currentAvatar;
    }
}

void MainWindow::SetGroupRowTexts(QTreeWidgetItem* item, const GroupRow& group)
{
    item->setText(0, QStringLiteral("%1  ·  %2%3")
                         .arg(NameText(group.name, kTreeNameLength))
                         .arg(group.count)
                         .arg(group.shown ? QStringLiteral("  (shown)") : QString()));
    item->setToolTip(0, QStringLiteral("%1\n%2 elements%3")
                            .arg(NameText(group.name, kTreeToolTipLength))
                            .arg(group.count)
                            .arg(group.shown ? QStringLiteral(", shown") : QString()));
}

// Expects a groupsItem without children. The items are made in the order of row.groups, so child i
// shows group i; UpdateObjectRow relies on that when it rewrites single rows. They go in together,
// which is one insertion for the tree and not one per group.
void MainWindow::FillGroupItems(ObjectRow& row)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(row.groups.size()));
    for (const GroupRow& group : row.groups) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        SetGroupRowTexts(item, group);
        items.append(item);
    }
    row.groupsItem->addChildren(items);
}

// Brings one object's row and its group rows up to date: the rows of groups that changed get their texts anew;
// when groups came or went, the object's group rows are made anew.
void MainWindow::UpdateObjectRow(ZD::ObjectHandle handle, const sim::SceneObject& object, ObjectRow& row)
{
    const sim::Scene& scene = m_session.host.scene;
    row.kind = object.kind;
    row.name = object.displayName;
    SetRowText(row.item, QStringLiteral("%1   %2").arg(ObjectText(scene, handle), KindName(object.kind)));
    const auto shown = scene.shownGroup.find(handle);
    std::vector<GroupRow> groups;
    groups.reserve(object.hideGroups.size());
    for (const sim::HideGroup& group : object.hideGroups)
        groups.push_back(
            {group.name, group.elements.size(), shown != scene.shownGroup.end() && shown->second == group.name});
    // Compared by position, so groups in a different order count as different and get new rows. An
    // object that had no groups until now fails the size test and ends in FillGroupItems below.
    const bool sameNames = groups.size() == row.groups.size() &&
                           std::equal(groups.begin(), groups.end(), row.groups.begin(),
                                      [](const GroupRow& a, const GroupRow& b) { return a.name == b.name; });
    if (groups.empty()) {
        // Deleting the item also removes it from the tree and deletes its group rows; on null it
        // does nothing. The pointer is reset because later updates test it.
        delete row.groupsItem;
        row.groupsItem = nullptr;
        row.groups.clear();
        return;
    }
    if (!row.groupsItem) {
        QFont italic = m_tree->font();
        italic.setItalic(true);
        row.groupsItem = new QTreeWidgetItem(row.item);
        row.groupsItem->setFlags(Qt::ItemIsEnabled);
        row.groupsItem->setFont(0, italic);
        row.groupsItem->setExpanded(handle == scene.currentAvatar);
    }
    row.groupsItem->setText(0, QStringLiteral("hide groups (%1)").arg(groups.size()));
    if (sameNames) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].count == row.groups[i].count && groups[i].shown == row.groups[i].shown)
                continue;
            SetGroupRowTexts(row.groupsItem->child(static_cast<int>(i)), groups[i]);
        }
        row.groups = std::move(groups);
        return;
    }
    // takeChildren hands the items over to the caller, so they have to be deleted here.
    qDeleteAll(row.groupsItem->takeChildren());
    row.groups = std::move(groups);
    FillGroupItems(row);
}

void MainWindow::RebuildTree()
{
    const sim::Scene& scene = m_session.host.scene;
    // Deletes the items that m_rows and m_noneItem point to, so both are set up anew before
    // anything looks a row up. Clearing can also change the tree's current item, which is why this
    // has to run inside a sync, with m_syncing set.
    m_tree->clear();
    m_rows.clear();
    m_treeBuilt = true;
    m_treeAvatar = scene.currentAvatar;
    m_noneItem = new QTreeWidgetItem(m_tree, {QStringLiteral("(nothing selected)")});
    m_noneItem->setData(0, kHandleRole, QVariant::fromValue<quint64>(0));
    QFont italic = m_tree->font();
    italic.setItalic(true);
    m_noneItem->setFont(0, italic);

    std::map<ZD::ObjectHandle, ZD::ObjectHandle> ownerOf;
    for (const auto& entry : m_treeStructure) {
        if (entry.second != 0 && scene.Find(entry.second))
            ownerOf[entry.first] = entry.second;
    }
    const auto makeItem = [&](ZD::ObjectHandle handle, const sim::SceneObject& object, QTreeWidgetItem* parent) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setData(0, kHandleRole, QVariant::fromValue<quint64>(handle));
        // The new entry starts without groups, so UpdateObjectRow makes the group rows from
        // nothing. The item has to be set first, as the update writes its text there.
        ObjectRow& row = m_rows[handle];
        row.item = item;
        UpdateObjectRow(handle, object, row);
    };
    // Owners first, then what they own, then everything else.
    for (const auto& entry : scene.objects) {
        if (!ownerOf.count(entry.first))
            makeItem(entry.first, entry.second, nullptr);
    }
    for (const auto& entry : scene.objects) {
        const auto owner = ownerOf.find(entry.first);
        if (owner != ownerOf.end()) {
            const auto parent = m_rows.find(owner->second);
            // An owner that has no row at this point leaves the object at the top level, so that
            // each object gets a row. When A and B list each other, the first loop makes neither;
            // here the one visited first goes to the top level and the other goes under it.
            makeItem(entry.first, entry.second, parent != m_rows.end() ? parent->second.item : nullptr);
        }
    }
    // Objects stay open; group lists start folded, except for the current avatar's.
    for (const auto& entry : m_rows) {
        entry.second.item->setExpanded(true);
        if (entry.second.groupsItem)
            entry.second.groupsItem->setExpanded(entry.first == scene.currentAvatar);
    }
}

// Tells two cases apart that a plain 0 would mix: no value means that the row stands for no
// object, as with a group row, while 0 means that "(nothing selected)" was chosen.
std::optional<ZD::ObjectHandle> MainWindow::HandleOf(const QTreeWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    const QVariant handle = item->data(0, kHandleRole);
    if (!handle.isValid())
        return std::nullopt;
    return handle.value<quint64>();
}

// Gives null for a handle that has no row; SyncNow then leaves the tree without a selection.
QTreeWidgetItem* MainWindow::TreeItem(ZD::ObjectHandle handle) const
{
    if (handle == 0)
        return m_noneItem;
    const auto row = m_rows.find(handle);
    return row == m_rows.end() ? nullptr : row->second.item;
}

void MainWindow::RebuildAvatarChoice()
{
    const sim::Scene& scene = m_session.host.scene;
    m_avatarChoice->clear();
    m_avatarChoice->addItem(QStringLiteral("(no current avatar)"), QVariant::fromValue<quint64>(0));
    for (const auto& entry : scene.objects) {
        if (entry.second.kind == sim::ObjectKind::Avatar)
            m_avatarChoice->addItem(ObjectText(scene, entry.first), QVariant::fromValue<quint64>(entry.first));
    }
}

// Brings the window in line with the host in a fixed order: the tree comes before the selection,
// because TreeItem looks among its rows, and the avatar list before its index. m_syncing stays set
// until the last widget is written.
void MainWindow::SyncNow()
{
    m_syncScheduled = false;
    m_syncing = true;
    const sim::Scene& scene = m_session.host.scene;
    FlushLog();
    SyncTree();
    // Handles and names together tell whether the avatar list is still current: avatars 10 "Body"
    // and 20 "Guest" give "10Body|20Guest", so a rename rebuilds the list just as a new avatar
    // does, while an unchanged scene leaves the box alone.
    QStringList avatars;
    for (const auto& entry : scene.objects) {
        if (entry.second.kind == sim::ObjectKind::Avatar)
            avatars.append(QString::number(entry.first) + entry.second.displayName);
    }
    if (avatars.join(QLatin1Char('|')) != m_avatarSignature) {
        m_avatarSignature = avatars.join(QLatin1Char('|'));
        RebuildAvatarChoice();
    }
    // The selection and the avatar choice follow the host.
    QTreeWidgetItem* selected = TreeItem(scene.selected);
    // Set when it differs, so that a sync does not move the tree needlessly.
    if (m_tree->currentItem() != selected) {
        m_tree->setCurrentItem(selected);
        if (!selected)
            m_tree->clearSelection();
    }
    int avatarIndex = m_avatarChoice->findData(QVariant::fromValue<quint64>(scene.currentAvatar));
    // The host may name a current avatar that is not in the list, such as a handle whose object is
    // of another kind. It gets an entry of its own, and the emptied signature makes the next sync
    // that finds avatars build the list anew, without a leftover entry.
    if (avatarIndex < 0) {
        m_avatarChoice->addItem(ObjectText(scene, scene.currentAvatar),
                                QVariant::fromValue<quint64>(scene.currentAvatar));
        avatarIndex = m_avatarChoice->count() - 1;
        m_avatarSignature.clear();
    }
    m_avatarChoice->setCurrentIndex(avatarIndex);

    m_modeLabel->setText(ModeStatus(scene));
    m_playLabel->setText(scene.playing ? QStringLiteral("▶ Playing") : QStringLiteral("■ Stopped"));
    m_selectionLabel->setText(QStringLiteral("Selected: %1").arg(ObjectText(scene, scene.selected)));
    m_syncing = false;
    m_view->update();
}

// Loads into a document of its own, so a file that cannot be read leaves the open scene as it is.
// The session takes over the document after a successful load. An empty path means that the dialog
// was cancelled.
void MainWindow::OpenSceneFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open scene"), QString(),
                                                      QStringLiteral("Scenes (*.json);;All files (*)"));
    if (path.isEmpty())
        return;
    SceneDocument document;
    QString error;
    if (!LoadSceneFile(path, document, error)) {
        QMessageBox::warning(this, QStringLiteral("Open scene"), error);
        return;
    }
    m_session.OpenScene(std::move(document));
}

void MainWindow::OpenSample()
{
    SceneDocument document;
    QString error;
    if (!LoadSampleScene(document, error)) {
        QMessageBox::warning(this, QStringLiteral("Open scene"), error);
        return;
    }
    m_session.OpenScene(std::move(document));
}

} // namespace standin
