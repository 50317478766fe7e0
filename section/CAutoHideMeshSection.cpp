// CAutoHideMeshSection: construction, loading and wiring the form, the initial state and the section interface.

#include "section/CAutoHideMeshSection.h"

#include "host/CZendralInterface.h"
#include "host/sdk/CEventSender.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace ZD {

namespace {

const QString kFormPath = QStringLiteral(":/plugin/TQAutoHideMesh/TQAutoHideMeshSection.ui");
const QString kLayoutIniPath = QStringLiteral(":/plugin/TQAutoHideMesh/LayoutUI.ini");

constexpr std::int32_t kSectionType = 4;
constexpr std::int32_t kSectionFlags = 0x0F000010;

// An 8-bit channel from a 0..1 constant, truncated as the host's own buttons do.
int Channel(float value)
{
    return static_cast<int>(value * 255.0f);
}

QColor OpaqueColor(const OverlayColor& colour)
{
    return QColor(Channel(colour.red), Channel(colour.green), Channel(colour.blue), 255);
}

} // namespace

CAutoHideMeshSection::CAutoHideMeshSection(QWidget* parent) : QWidget(parent, Qt::WindowFlags()), CAbstractSection() {}

// The members go before the widget part deletes the form, and a dying form can still signal (a tab
// widget losing its pages announces a new current tab): nothing may reach the handlers from here on.
CAutoHideMeshSection::~CAutoHideMeshSection()
{
    // Qt has no call for "every sender"; the form's objects are the senders that die after this point.
    const QList<QObject*> formObjects = findChildren<QObject*>();
    for (QObject* object : formObjects)
        QObject::disconnect(object, nullptr, this, nullptr);
}

KR::Result CAutoHideMeshSection::InitSection(const QString& second, CZendralInterface* host)
{
    if (!host)
        return KR::kNoHostInterface;
    m_host = host;

    m_accessibility = std::make_unique<CPanelAccessibility>();
    m_widgetBuilder.SetUiFilePath(kFormPath);
    m_widgetBuilder.SetSecondString(second);
    m_widgetBuilder.SetLayoutIniPath(kLayoutIniPath);
    m_widgetBuilder.InitUi(this, &m_ui, host, true);

    m_filter.Bind(this, m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget);
    m_hint.Bind(this);
    m_accessibility->Bind(m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget);
    ConnectWiring();
    SetInitialState();
    return KR::kOk;
}

// Every connection of the section, in the order the handlers must run: the host's signals and the form's
// widgets to their handlers, then what a person's keys, double-clicks and typing reach. A form that lacks an
// object leaves its connections out; everything else is wired as usual.
void CAutoHideMeshSection::ConnectWiring()
{
    connect(m_host->GetEventSender(), &CEventSender::ObjectSelectionChanged, this,
            &CAutoHideMeshSection::OnObjectSelectionChanged);
    connect(m_host->GetEventSender(), &CEventSender::DialogModeChanged, this,
            &CAutoHideMeshSection::OnDialogModeChanged);
    connect(m_host->GetEventSender(), &CEventSender::FileLoaded, this, &CAutoHideMeshSection::OnFileLoaded);

    if (QComboBox* const combo = SortComboBox())
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CAutoHideMeshSection::OnCategoryChanged);
    if (m_ui.qtTabWidget)
        connect(m_ui.qtTabWidget, &QTabWidget::currentChanged, this, &CAutoHideMeshSection::OnTabChanged);
    if (QListWidget* const general = m_ui.qtGeneralListWidget) {
        connect(general, &QListWidget::itemClicked, this, &CAutoHideMeshSection::OnGeneralItemClicked);
        connect(general->itemDelegate(), &QAbstractItemDelegate::commitData, this,
                &CAutoHideMeshSection::OnGroupItemEdited);
    }
    if (QListWidget* const semi = m_ui.qtSemiListWidget) {
        connect(semi, &QListWidget::itemClicked, this, &CAutoHideMeshSection::OnSemiItemClicked);
        connect(semi->itemDelegate(), &QAbstractItemDelegate::commitData, this,
                &CAutoHideMeshSection::OnGroupItemEdited);
    }

    const auto connectClicked = [this](QAbstractButton* button, void (CAutoHideMeshSection::*handler)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, handler);
    };
    connectClicked(m_ui.qtRenamePushButton, &CAutoHideMeshSection::OnRenameGroupClicked);
    connectClicked(m_ui.qtNewPushButton, &CAutoHideMeshSection::OnNewGroupClicked);
    connectClicked(m_ui.qtDeletePushButton, &CAutoHideMeshSection::OnDeleteGroupClicked);
    connectClicked(m_ui.qtAsignGroupPushButton, &CAutoHideMeshSection::OnAssignGroupClicked);
    connectClicked(m_ui.qtDisplayPushButton, &CAutoHideMeshSection::OnDisplayClicked);
    connectClicked(m_ui.qtDefaultHideGroupRadioButton, &CAutoHideMeshSection::OnDefaultGroupModeClicked);
    connectClicked(m_ui.qtCustomHideGroupRadioButton, &CAutoHideMeshSection::OnCustomGroupModeClicked);
    connectClicked(m_ui.qtAutoHideMeshPushButton, &CAutoHideMeshSection::OnAutoHideMeshClicked);

    QColorButton* const avatarButton = AvatarColorButton();
    if (avatarButton)
        connect(avatarButton, &QColorButton::ColorChanged, this, &CAutoHideMeshSection::OnAvatarColorChanged);
    ConnectColorButton(avatarButton, [this] { ApplyAvatarColor(); });
    ConnectColorButton(ClothColorButton(), [this] { ApplyClothColor(); });

    // The tools run inside their widget's signal, with the widget as the connection's context.
    if (QComboDoubleSpinBox* const tolerance = ToleranceSpinBox())
        connect(tolerance, &QComboDoubleSpinBox::ValueChanged, [this](double value) { OnToleranceChanged(value); });
    if (m_ui.qtCullBackfaceCheckBox)
        connect(m_ui.qtCullBackfaceCheckBox, &QCheckBox::clicked,
                [this](bool checked) { OnCullBackfaceClicked(checked); });
    const auto connectTool = [this](QAbstractButton* button, void (CAutoHideMeshSection::*handler)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, [this, handler] { (this->*handler)(); });
    };
    connectTool(m_ui.qtGrowPushButton, &CAutoHideMeshSection::OnGrowClicked);
    connectTool(m_ui.qtShrinkPushButton, &CAutoHideMeshSection::OnShrinkClicked);
    connectTool(m_ui.qtMirrorPushButton, &CAutoHideMeshSection::OnMirrorClicked);
    connectTool(m_ui.qtSelectNotConformPushButton, &CAutoHideMeshSection::OnSelectNotConformClicked);

    // The panel in a person's hands. The section's own keys are taken by the widget that has the focus,
    // before the host's shortcuts see them, as Qt's own editors take theirs: nothing here is an
    // application-wide shortcut, so the host keeps its keys whenever the focus is elsewhere. Ctrl+F reaches
    // the section from whichever of its widgets has the focus.
    installEventFilter(this);
    for (QListWidget* const list : {m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget}) {
        if (!list)
            continue;
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem* item) { OnListItemDoubleClicked(list, item); });
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list] { OnListSelectionChanged(list); });
        connect(list, &QListWidget::currentItemChanged, this,
                [this, list](QListWidgetItem* current, QListWidgetItem* previous) {
                    m_filter.CurrentChanged(list, current, previous);
                    m_filter.ShowCount(m_currentList);
                    MarkCurrentRow(list);
                });
    }
    if (QLineEdit* const filter = m_filter.LineEdit()) {
        filter->installEventFilter(this);
        connect(filter, &QLineEdit::textChanged, this, [this] { OnFilterTextChanged(); });
    }
}

void CAutoHideMeshSection::SetInitialState()
{
    if (m_ui.qtTabWidget)
        SetCurrentTabFrom(m_ui.qtTabWidget->currentIndex());
    if (m_ui.qtAutoHideMeshWidget)
        m_ui.qtAutoHideMeshWidget->hide();
    if (QColorButton* const avatarButton = AvatarColorButton())
        avatarButton->SetColor(OpaqueColor(DefaultAvatarColor));
    if (QColorButton* const clothButton = ClothColorButton())
        clothButton->SetColor(OpaqueColor(DefaultClothColor));
    if (QComboDoubleSpinBox* const tolerance = ToleranceSpinBox())
        tolerance->SetValue(0.0);

    m_filter.ShowCount(m_currentList);
    UpdatePlaceholders();
    // The edit-mode button shows the mode as the host announces it; its click stays a request.
    if (QPushButton* const button = m_ui.qtAutoHideMeshPushButton) {
        button->setCheckable(true);
        ShowEditModeOnButton();
    }
}

GroupMode CAutoHideMeshSection::CurrentGroupMode() const
{
    const auto checked = [](const QRadioButton* button) { return button && button->isChecked(); };
    return GroupModeOf(checked(m_ui.qtDefaultHideGroupRadioButton), checked(m_ui.qtCustomHideGroupRadioButton));
}

void CAutoHideMeshSection::SetCurrentTabFrom(int index)
{
    m_currentTab = index;
    // Any other page leaves the current list as it was.
    if (index == kGeneralTab)
        m_currentList = m_ui.qtGeneralListWidget;
    else if (index == kSemiTab)
        m_currentList = m_ui.qtSemiListWidget;
}

std::int32_t CAutoHideMeshSection::GetSectionType()
{
    return kSectionType;
}

std::int32_t CAutoHideMeshSection::GetSectionFlags()
{
    return kSectionFlags;
}

std::intptr_t CAutoHideMeshSection::GetSectionOption()
{
    return 0;
}

QWidget* CAutoHideMeshSection::GetSectionWidget()
{
    return this;
}

QColorButton* CAutoHideMeshSection::AvatarColorButton() const
{
    return qobject_cast<QColorButton*>(m_ui.qtAvatarColorButton);
}

QColorButton* CAutoHideMeshSection::ClothColorButton() const
{
    return qobject_cast<QColorButton*>(m_ui.qtClothColorButton);
}

QComboBox* CAutoHideMeshSection::SortComboBox() const
{
    return qobject_cast<QComboBox*>(m_ui.qtSortComboBox);
}

QComboDoubleSpinBox* CAutoHideMeshSection::ToleranceSpinBox() const
{
    return qobject_cast<QComboDoubleSpinBox*>(m_ui.qtToleranceComboDoubleSpinBox);
}

CSceneInterface* CAutoHideMeshSection::Scene() const
{
    return m_host->GetSceneInterface();
}

CEditInterface* CAutoHideMeshSection::Edit() const
{
    return m_host->GetEditInterface();
}

CHideMeshInterface* CAutoHideMeshSection::HideMesh() const
{
    return m_host->GetHideMeshInterface();
}

CSelectionInterface* CAutoHideMeshSection::Selection() const
{
    return m_host->GetSelectionInterface();
}

} // namespace ZD
