#pragma once

#include "host/KRResult.h"
#include "host/ZDTypes.h"
#include "host/sdk/CSectionInterface.h"
#include "host/sdk/CWidgetBuilder.h"
#include "rules/PanelRules.h"
#include "section/CGroupHint.h"
#include "section/CGroupListFilter.h"
#include "section/CPanelAccessibility.h"
#include "section/CRefillCache.h"
#include "section/CTQAutoHideMeshSectionUiComponent.h"
#include "section/NameBuffers.h"

#include <QWidget>

#include <functional>
#include <memory>

class QColorButton;
class QComboBox;
class QComboDoubleSpinBox;
class QHelpEvent;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QMouseEvent;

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
// What the lists show and which buttons are enabled is decided in rules/; the section gathers the inputs
// from the host and the widgets and puts the answers into the widgets. One file of section/ per behaviour,
// named after it.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction and wiring (CAutoHideMeshSection.cpp).
    void ConnectWiring();
    void SetInitialState();
    // The tab index goes to m_currentTab; only the General and Semi pages change m_currentList.
    void SetCurrentTabFrom(int index);
    // The group mode as the radio buttons show it.
    GroupMode CurrentGroupMode() const;

    // Group lists and the default names (CAutoHideMeshSectionLists.cpp).
    RefilledRows RefreshGroupList();
    RefilledRows FillDefaultGroupList();
    RefilledRows FillCustomGroupList();
    void FillCategoryCombo();
    void OnTabChanged(int index);
    void OnDefaultGroupModeClicked();
    void OnCustomGroupModeClicked();
    void OnCategoryChanged(int index);
    void OnFileLoaded(EFileType type);
    void OnFilterTextChanged();
    void ShowRefilledList();
    bool ShowCutOffName(QListWidget* list, QHelpEvent* event);
    // What an empty list says to do, kept in the list's "placeholderText" property and painted in its viewport.
    void UpdatePlaceholders();
    void PaintPlaceholder(QListWidget* list);

    // Current group (CAutoHideMeshSectionCurrentGroup.cpp).
    void ApplyCurrentGroup();
    void OnGeneralItemClicked(QListWidgetItem* item);
    void OnSemiItemClicked(QListWidgetItem* item);
    // The row handler: the list's current row becomes the current group, as a click on it makes it.
    void TakeCurrentGroupFrom(const QListWidget* list);
    bool OnListPointer(QListWidget* list, QMouseEvent* event);
    void OnListSelectionChanged(QListWidget* list);
    void MatchSelectionToCurrentRow(QListWidget* list);
    // The current row keeps its own text colour on the highlight: the green mark stays in sight.
    static void MarkCurrentRow(QListWidget* list);

    // Group commands (CAutoHideMeshSectionCommands.cpp).
    void OnNewGroupClicked();
    void OnRenameGroupClicked();
    void OnGroupItemEdited();
    void OnDeleteGroupClicked();
    void OnAssignGroupClicked();
    void OnDisplayClicked();
    void OpenEditor(QListWidget* list);

    // Edit mode and availability (CAutoHideMeshSectionEditMode.cpp).
    bool IsSectionAvailable();
    void OnAutoHideMeshClicked();
    void OnDialogModeChanged(EDialogMode mode);
    void OnObjectSelectionChanged();
    void ShowEditModeOnButton();

    // Selection tools (CAutoHideMeshSectionTools.cpp).
    void OnGrowClicked();
    void OnShrinkClicked();
    void OnMirrorClicked();
    void OnSelectNotConformClicked();
    void OnCullBackfaceClicked(bool checked);
    void OnToleranceChanged(double value);
    KR::Result SelectNotConform();

    // Overlay colours (CAutoHideMeshSectionColors.cpp).
    void ConnectColorButton(QColorButton* button, std::function<void()> colorFunction);
    void ApplyAvatarColor();
    void ApplyClothColor();
    void OnAvatarColorChanged();
    void SendOverlayColor(QWidget* button, std::int32_t slot, float alpha);

    // Keys and double-clicks on the focused widget (CAutoHideMeshSectionKeys.cpp).
    bool OnListKey(QListWidget* list, QKeyEvent* event);
    void OnListItemDoubleClicked(QListWidget* list, QListWidgetItem* item);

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
    CRefillCache m_refillCache;
    int m_currentTab = 0;
    QListWidget* m_currentList = nullptr;
    WString m_currentGroupName;
    WString m_currentCategory;
    // The avatar captured on entering the edit mode; the custom list is built from its groups. The commands
    // ask the host for the current avatar at the time of each command instead: the host may have changed it
    // since, and a command must act on the avatar the host works on now.
    ObjectHandle m_avatar = 0;

    // What the host's name lists are read into.
    NameBuffers m_nameBuffers;
    // The custom rows' items on their way into the list, kept as the name lists are: with 10,000 rows, freeing
    // the table after each refill makes the allocator sort through every small block the dropped rows left.
    std::vector<QListWidgetItem*> m_customItems;
    CGroupListFilter m_filter;
    CGroupHint m_hint;
    std::unique_ptr<CPanelAccessibility> m_accessibility;
    // The edit mode as the host last announced it, which the Auto Hide Mesh button shows.
    bool m_editModeAnnounced = false;
    // A key press that the section hands on to the list it was sent to, so the list moves its current row.
    bool m_forwardingKey = false;
    // How often the row handler ran: a press and its release on a list run it at most once between them.
    unsigned m_rowHandlerRuns = 0;
    // A press on a list's rows until its release: what was current then, and how often the handler had run.
    struct PointerGesture {
        const QListWidget* list = nullptr;
        const QListWidgetItem* currentAtPress = nullptr;
        unsigned handlerRunsAtPress = 0;
        bool forwarding = false;
    };
    PointerGesture m_gesture;
    // A change of a list's selection waits for the event loop: what made it (a person, assistive technology,
    // the program) has then finished, and only a selection other than the current row is acted on.
    bool m_selectionCheckQueued[2] = {false, false};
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
