#include "standin/app/MainWindow.h"

#include "host/sdk/CEventSender.h"
#include "standin/app/SceneView.h"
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
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace standin {

namespace {

constexpr int kHandleRole = Qt::UserRole + 1;

QString ModeStatus(const sim::Scene& scene)
{
    return QStringLiteral("Dialog mode %1").arg(DialogModeText(scene.dialogMode));
}

} // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("standinMainWindow"));
    setWindowTitle(QStringLiteral("Zendral stand-in host"));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);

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
            statusBar()->showMessage(text);
    });
    connect(&session, &Session::HostCalled, this,
            [this](const sim::HostCall& call) { AppendLog(call.ToDetailedLine(), false); });
    connect(&session, &Session::EventNoted, this, [this](const QString& text) { AppendLog(text, true); });
    connect(&session, &Session::Changed, this, &MainWindow::ScheduleSync);
    connect(&session, &Session::SceneReplaced, this, [this] {
        m_view->SetDocument(&m_session.document);
        setWindowTitle(QStringLiteral("Zendral stand-in host — %1").arg(m_session.document.source));
    });
    // The mode shown is the one the host announced last.
    connect(session.host.eventSender(), &ZD::CEventSender::DialogModeChanged, this, &MainWindow::ScheduleSync);
    setWindowTitle(QStringLiteral("Zendral stand-in host — %1").arg(session.document.source));
    SyncNow();
}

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
    sceneLayout->addWidget(new QLabel(QStringLiteral("Selection"), scenePane));
    sceneLayout->addWidget(m_tree, 1);
    sceneLayout->addWidget(new QLabel(QStringLiteral("Current avatar"), scenePane));
    m_avatarChoice = new QComboBox(scenePane);
    m_avatarChoice->setObjectName(QStringLiteral("standinAvatarChoice"));
    sceneLayout->addWidget(m_avatarChoice);
    sceneDock->setWidget(scenePane);
    addDockWidget(Qt::LeftDockWidgetArea, sceneDock);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_syncing || !item || !item->data(0, kHandleRole).isValid())
            return;
        const auto handle = item->data(0, kHandleRole).value<quint64>();
        if (handle != m_session.host.scene.selected)
            m_session.SelectObject(handle);
    });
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
    m_log->setMaximumBlockCount(20000);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    logDock->setWidget(m_log);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);
    // The side panels run the full height; the log sits under the viewport only.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    resizeDocks({sceneDock, m_panelDock}, {270, 430}, Qt::Horizontal);
    resizeDocks({logDock}, {170}, Qt::Vertical);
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
    hostMenu->addAction(QStringLiteral("Clear the call log"), m_log, &QPlainTextEdit::clear);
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
}

void MainWindow::DockSection(QWidget* section)
{
    m_section = section;
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    // Keep a hide the module asked for: the host shows the panel, the section decides about itself.
    const bool hiddenByModule = section->isHidden() && section->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // The section takes the dock's height; the stretch below only keeps the placeholder at the top.
    layout->insertWidget(0, section, 1);
    layout->setStretch(layout->count() - 1, 0);
    if (!hiddenByModule)
        section->show();
    section->installEventFilter(this);
    UpdateSectionPlaceholder();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_section && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        QTimer::singleShot(0, this, &MainWindow::UpdateSectionPlaceholder);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::UpdateSectionPlaceholder()
{
    m_placeholder->setVisible(m_section && m_section->isHidden());
}

void MainWindow::AppendLog(const QString& line, bool event)
{
    m_log->appendPlainText(event ? QStringLiteral("» ") + line : QStringLiteral("  ") + line);
}

void MainWindow::ScheduleSync()
{
    m_view->update();
    if (m_syncScheduled)
        return;
    m_syncScheduled = true;
    QTimer::singleShot(0, this, &MainWindow::SyncNow);
}

QString MainWindow::TreeSignature() const
{
    const sim::Scene& scene = m_session.host.scene;
    QStringList parts;
    for (const auto& entry : scene.objects) {
        parts.append(QStringLiteral("%1:%2:%3:%4")
                         .arg(entry.first)
                         .arg(static_cast<int>(entry.second.kind))
                         .arg(entry.second.displayName)
                         .arg(entry.second.meshes.size()));
        for (const ZD::ObjectHandle mesh : entry.second.meshes)
            parts.append(QString::number(mesh));
        for (const sim::HideGroup& group : entry.second.hideGroups)
            parts.append(ZD::ToQString(group.name) + QLatin1Char('/') + QString::number(group.elements.size()));
        const auto shown = scene.shownGroup.find(entry.first);
        if (shown != scene.shownGroup.end())
            parts.append(QStringLiteral("shown=") + ZD::ToQString(shown->second));
    }
    return parts.join(QLatin1Char('|'));
}

void MainWindow::RebuildTree()
{
    const sim::Scene& scene = m_session.host.scene;
    m_tree->clear();
    auto* none = new QTreeWidgetItem(m_tree, {QStringLiteral("(nothing selected)")});
    none->setData(0, kHandleRole, QVariant::fromValue<quint64>(0));
    QFont italic = m_tree->font();
    italic.setItalic(true);
    none->setFont(0, italic);

    std::map<ZD::ObjectHandle, QTreeWidgetItem*> items;
    std::map<ZD::ObjectHandle, ZD::ObjectHandle> ownerOf;
    for (const auto& entry : scene.objects) {
        for (const ZD::ObjectHandle mesh : entry.second.meshes) {
            if (mesh != entry.first && !ownerOf.count(mesh) && scene.Find(mesh))
                ownerOf[mesh] = entry.first;
        }
    }
    const auto makeItem = [&](ZD::ObjectHandle handle, const sim::SceneObject& object, QTreeWidgetItem* parent) {
        const QStringList texts{QStringLiteral("%1   %2").arg(ObjectLabel(scene, handle), KindName(object.kind))};
        auto* item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(m_tree, texts);
        item->setData(0, kHandleRole, QVariant::fromValue<quint64>(handle));
        if (!object.hideGroups.empty()) {
            const auto shown = scene.shownGroup.find(handle);
            auto* groups =
                new QTreeWidgetItem(item, {QStringLiteral("hide groups (%1)").arg(object.hideGroups.size())});
            groups->setFlags(Qt::ItemIsEnabled);
            groups->setFont(0, italic);
            for (const sim::HideGroup& group : object.hideGroups) {
                QString text = QStringLiteral("%1  ·  %2").arg(ZD::ToQString(group.name)).arg(group.elements.size());
                if (shown != scene.shownGroup.end() && shown->second == group.name)
                    text += QStringLiteral("  (shown)");
                auto* groupItem = new QTreeWidgetItem(groups, {text});
                groupItem->setFlags(Qt::ItemIsEnabled);
                groupItem->setToolTip(0, QStringLiteral("%1 elements").arg(group.elements.size()));
            }
        }
        items[handle] = item;
        return item;
    };
    // Owners first, then what they own, then everything else.
    for (const auto& entry : scene.objects) {
        if (!ownerOf.count(entry.first))
            makeItem(entry.first, entry.second, nullptr);
    }
    for (const auto& entry : scene.objects) {
        const auto owner = ownerOf.find(entry.first);
        if (owner != ownerOf.end())
            makeItem(entry.first, entry.second, items.count(owner->second) ? items[owner->second] : nullptr);
    }
    m_tree->expandAll();
    // Group lists start folded, except for the current avatar's.
    for (const auto& entry : items) {
        for (int i = 0; i < entry.second->childCount(); ++i) {
            QTreeWidgetItem* child = entry.second->child(i);
            if (!child->data(0, kHandleRole).isValid())
                child->setExpanded(entry.first == scene.currentAvatar);
        }
    }
}

QTreeWidgetItem* MainWindow::TreeItem(ZD::ObjectHandle handle) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, kHandleRole).isValid() && (*it)->data(0, kHandleRole).value<quint64>() == handle)
            return *it;
    }
    return nullptr;
}

void MainWindow::RebuildAvatarChoice()
{
    const sim::Scene& scene = m_session.host.scene;
    m_avatarChoice->clear();
    m_avatarChoice->addItem(QStringLiteral("(no current avatar)"), QVariant::fromValue<quint64>(0));
    for (const auto& entry : scene.objects) {
        if (entry.second.kind == sim::ObjectKind::Avatar)
            m_avatarChoice->addItem(ObjectLabel(scene, entry.first), QVariant::fromValue<quint64>(entry.first));
    }
}

void MainWindow::SyncNow()
{
    m_syncScheduled = false;
    m_syncing = true;
    const sim::Scene& scene = m_session.host.scene;
    const QString signature = TreeSignature() + QStringLiteral("#avatar=%1").arg(scene.currentAvatar);
    if (signature != m_treeSignature) {
        m_treeSignature = signature;
        RebuildTree();
    }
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
    if (m_tree->currentItem() != selected) {
        m_tree->setCurrentItem(selected);
        if (!selected)
            m_tree->clearSelection();
    }
    int avatarIndex = m_avatarChoice->findData(QVariant::fromValue<quint64>(scene.currentAvatar));
    if (avatarIndex < 0) {
        m_avatarChoice->addItem(ObjectLabel(scene, scene.currentAvatar),
                                QVariant::fromValue<quint64>(scene.currentAvatar));
        avatarIndex = m_avatarChoice->count() - 1;
        m_avatarSignature.clear();
    }
    m_avatarChoice->setCurrentIndex(avatarIndex);

    m_modeLabel->setText(ModeStatus(scene));
    m_playLabel->setText(scene.playing ? QStringLiteral("▶ Playing") : QStringLiteral("■ Stopped"));
    m_selectionLabel->setText(QStringLiteral("Selected: %1").arg(ObjectLabel(scene, scene.selected)));
    m_syncing = false;
    m_view->update();
}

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
    m_session.OpenScene(document);
}

void MainWindow::OpenSample()
{
    SceneDocument document;
    QString error;
    if (!LoadSampleScene(document, error)) {
        QMessageBox::warning(this, QStringLiteral("Open scene"), error);
        return;
    }
    m_session.OpenScene(document);
}

} // namespace standin
