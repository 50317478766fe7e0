#pragma once

#include "groups/PanelRules.h"
#include "host/KRResult.h"
#include "host/ZDTypes.h"
#include "host/sdk/CSectionInterface.h"
#include "host/sdk/CWidgetBuilder.h"
#include "section/CTQAutoHideMeshSectionUiComponent.h"

#include <QWidget>

#include <functional>

class QColorButton;
class QComboBox;
class QComboDoubleSpinBox;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace ZD {

class CZendralInterface;
class CEditInterface;
class CHideMeshInterface;
class CSceneInterface;
class CSelectionInterface;

// The rows of a refill whose text is the current group's name, the first and the last; -1 for none.
struct RefilledRows {
    int first = -1;
    int last = -1;
};

// The auto-hide-mesh side-panel section: lists the avatar's hide groups, runs the group commands and
// drives the host's hide-mesh edit mode. Every connection is made to a function; there are no slots.
// What the lists show and which buttons are enabled is decided in groups/PanelRules; the section's files
// gather the inputs from the host and the widgets and put the answers into the widgets.
class CAutoHideMeshSection : public QWidget, public CAbstractSection {
    Q_OBJECT
public:
    explicit CAutoHideMeshSection(QWidget* parent = nullptr);
    ~CAutoHideMeshSection() override;

    // Loads the form, wires it and the host signals, and sets the initial state.
    KR::Result InitSection(const QString& second, CZendralInterface* host);

    // Section interface.
    std::int32_t GetSectionType() override;
    std::int32_t GetSectionFlags() override;
    std::intptr_t GetSectionOption() override;
    QWidget* GetSectionWidget() override;

    // Read-only views for tests, of what the panel and the host calls show only later or not at all: the
    // form's binding and the builder's record of it, and the members that the next refill, rename or
    // custom list reads; the default names, of which a list shows only those of the chosen category.
    const CTQAutoHideMeshSectionUiComponent& Ui() const { return m_ui; }
    const CWidgetBuilder& WidgetBuilder() const { return m_widgetBuilder; }
    int CurrentTab() const { return m_currentTab; }
    QListWidget* CurrentList() const { return m_currentList; }
    const WString& CurrentGroupName() const { return m_currentGroupName; }
    const WStringList& DefaultGroupNames() const { return m_defaultGroupNames; }
    ObjectHandle Avatar() const { return m_avatar; }

private:
    // Set-up (section/).
    void ConnectWiring();
    void SetInitialState();
    // The tab index goes to m_currentTab; only the General and Semi pages change m_currentList.
    void SetCurrentTabFrom(int index);

    // Group lists (groups/GroupLists.cpp).
    void RefreshGroupList();
    void FillDefaultGroupList();
    void FillCustomGroupList();
    void CollectCustomGroupNames(WStringList& names);
    void FillCategoryCombo();
    void OnTabChanged(int index);
    void OnDefaultGroupModeClicked();
    void OnCustomGroupModeClicked();
    void OnCategoryChanged(int index);
    // The row of the list whose text is name, by match; -1 for none.
    static int RowOf(const QListWidget* list, const WString& name, RowMatch match);

    // Current group (groups/CurrentGroup.cpp).
    void ApplyCurrentGroup();
    void OnGeneralItemClicked(QListWidgetItem* item);
    void OnSemiItemClicked(QListWidgetItem* item);
    void TakeCurrentGroupFrom(const QListWidget* list);

    // Group commands (groups/GroupCommands.cpp).
    void OnNewGroupClicked();
    void OnRenameGroupClicked();
    void OnGroupItemEdited();
    void OnDeleteGroupClicked();
    void OnAssignGroupClicked();
    void OnDisplayClicked();
    void OpenEditor(QListWidget* list);

    // Edit mode and availability (editmode/EditMode.cpp).
    bool IsSectionAvailable();
    void OnAutoHideMeshClicked();
    void OnDialogModeChanged(EDialogMode mode);
    void OnObjectSelectionChanged();
    void OnFileLoaded(EFileType type);

    // Selection tools (editmode/SelectionTools.cpp).
    void OnGrowClicked();
    void OnShrinkClicked();
    void OnMirrorClicked();
    void OnSelectNotConformClicked();
    void OnCullBackfaceClicked(bool checked);
    void OnToleranceChanged(double value);
    KR::Result SelectNotConform();

    // Overlay colours (editmode/OverlayColors.cpp).
    void ConnectColorButton(QColorButton* button, std::function<void()> colorFunction);
    void ApplyAvatarColor();
    void ApplyClothColor();
    void OnAvatarColorChanged();
    void SendOverlayColor(QWidget* button, std::int32_t slot, float alpha);

    // Widgets that the module uses as a more derived class than they are looked up as; null when the
    // form does not hold that class.
    QColorButton* AvatarColorButton() const;
    QColorButton* ClothColorButton() const;
    QComboBox* SortComboBox() const;
    QComboDoubleSpinBox* ToleranceSpinBox() const;

    // Each host call fetches its interface anew.
    CSceneInterface* Scene() const;
    CEditInterface* Edit() const;
    CHideMeshInterface* HideMesh() const;
    CSelectionInterface* Selection() const;

    CZendralInterface* m_host = nullptr;
    CWidgetBuilder m_widgetBuilder;
    CTQAutoHideMeshSectionUiComponent m_ui;
    WStringList m_defaultGroupNames;
    int m_currentTab = 0;
    QListWidget* m_currentList = nullptr;
    WString m_currentGroupName;
    RefilledRows m_refilledRows;
    WString m_currentCategory;
    ObjectHandle m_avatar = 0;

    // --- The panel in a person's hands: keys and double-clicks on the focused widget, the filter of the
    // lists, long lists and the edit mode shown on its button. Set up after the wiring and the initial
    // state; a form without the filter's widgets works as before, only without a filter.
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpPanelInput();
    bool OnListKey(QListWidget* list, QKeyEvent* event);
    bool OnFilterKey(QKeyEvent* event);
    bool OnPanelShortcut(QKeyEvent* event);
    void OnListItemDoubleClicked(QListWidget* list, QListWidgetItem* item);
    bool ShowCutOffName(QListWidget* list, QHelpEvent* event);
    void OnFilterTextChanged();
    void ApplyGroupFilter(QListWidget* list);
    void UpdateFilterCount();
    void ShowRefilledList();
    void ShowRowToEdit(QListWidget* list, QListWidgetItem* item);
    void ShowEditModeOnButton();
    int& HiddenRowsOf(const QListWidget* list);

    QLineEdit* m_filterEdit = nullptr;
    QLabel* m_filterCountLabel = nullptr;
    // Rows that the filter hides in the General and the Semi list.
    int m_generalHiddenRows = 0;
    int m_semiHiddenRows = 0;
    bool m_editModeAnnounced = false;
    bool m_forwardingKey = false;
};

// Starting colours of the two overlay buttons, and the alpha sent with them.
struct OverlayColor {
    float red, green, blue, alpha;
};
constexpr OverlayColor DefaultAvatarColor = {0.0f, 1.0f, 0.0f, 0.3f};
constexpr OverlayColor DefaultClothColor = {1.0f, 0.0f, 0.0f, 0.3f};

constexpr std::int32_t kClothColorSlot = 0;
constexpr std::int32_t kAvatarColorSlot = 3;

} // namespace ZD
