#pragma once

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

// The auto-hide-mesh side-panel section: lists the avatar's hide groups, runs the group commands and
// drives the host's hide-mesh edit mode. Every connection is made to a function; there are no slots.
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

    // Read-only views of the section's state, for the host's diagnostics and for tests.
    CZendralInterface* Host() const { return m_host; }
    const CTQAutoHideMeshSectionUiComponent& Ui() const { return m_ui; }
    const CWidgetBuilder& WidgetBuilder() const { return m_widgetBuilder; }
    const WStringList& DefaultGroupNames() const { return m_defaultGroupNames; }
    int CurrentTab() const { return m_currentTab; }
    QListWidget* CurrentList() const { return m_currentList; }
    const WString& CurrentGroupName() const { return m_currentGroupName; }
    const WString& CurrentCategory() const { return m_currentCategory; }
    ObjectHandle Avatar() const { return m_avatar; }

    // Group lists.
    void RefreshGroupList();
    void FillDefaultGroupList();
    void FillCustomGroupList();
    void CollectCustomGroupNames(WStringList& names);
    void FillCategoryCombo();
    void OnTabChanged(int index);
    void OnDefaultGroupModeClicked();
    void OnCustomGroupModeClicked();
    void OnCategoryChanged(int index);

    // Current group.
    void ApplyCurrentGroup();
    void OnGeneralItemClicked(QListWidgetItem* item);
    void OnSemiItemClicked(QListWidgetItem* item);

    // Group commands.
    void OnNewGroupClicked();
    void OnRenameGroupClicked();
    void OnGroupItemEdited();
    void OnDeleteGroupClicked();
    void OnAssignGroupClicked();
    void OnDisplayClicked();

    // Edit mode and availability.
    bool IsSectionAvailable();
    void OnAutoHideMeshClicked();
    void OnDialogModeChanged(EDialogMode mode);
    void OnObjectSelectionChanged();
    void OnFileLoaded(EFileType type);

    // Selection tools.
    void OnGrowClicked();
    void OnShrinkClicked();
    void OnMirrorClicked();
    void OnSelectNotConformClicked();
    void OnCullBackfaceClicked(bool checked);
    void OnToleranceChanged(double value);
    KR::Result SelectNotConform();

    // Overlay colours.
    void ConnectColorButton(QColorButton* button, std::function<void()> colorFunction);
    void ApplyAvatarColor();
    void ApplyClothColor();
    void OnAvatarColorChanged();

private:
    void ConnectWiring();
    void SetInitialState();
    void SetCurrentTabFrom(int index);
    void OpenEditor(QListWidget* list);
    void SendOverlayColor(QWidget* button, std::int32_t slot, float alpha);

    // Widgets that the module uses as a more derived class than they are looked up as; null when the
    // form does not hold that class.
    QColorButton* AvatarColorButton() const;
    QColorButton* ClothColorButton() const;
    QComboBox* SortComboBox() const;
    QComboDoubleSpinBox* ToleranceSpinBox() const;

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
