#pragma once

#include "host/sdk/CUiComponent.h"

class QCheckBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace ZD {

// Where the section's form objects are. Every pointer is named after the object it is bound to and
// typed as the class it is looked up as; the objects belong to the form, not to the component.
class CTQAutoHideMeshSectionUiComponent : public CUiComponent {
public:
    CTQAutoHideMeshSectionUiComponent() = default;
    ~CTQAutoHideMeshSectionUiComponent() override;

    // Asks the builder for the 17 layouts, then the 35 widgets, then takes the four spacers.
    void BindWidgets(CWidgetBuilder* builder) override;
    QWidget* GetRootWidget() override;

    // Widgets, in lookup order.
    QCheckBox* qtCullBackfaceCheckBox = nullptr;
    QWidget* qtAvatarColorButton = nullptr;
    QWidget* qtClothColorButton = nullptr;
    QWidget* qtSortComboBox = nullptr;
    QWidget* qtToleranceComboDoubleSpinBox = nullptr;
    QGroupBox* qtSectionGroupBox = nullptr;
    QGroupBox* qtSelectToolGroupBox = nullptr;
    QLabel* SelectToolLabel = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* qtAvatarColorLabel = nullptr;
    QLabel* qtClothColorLabel = nullptr;
    QListWidget* qtGeneralListWidget = nullptr;
    QListWidget* qtSemiListWidget = nullptr;
    QPushButton* qtAsignGroupPushButton = nullptr;
    QPushButton* qtAutoHideMeshPushButton = nullptr;
    QPushButton* qtDeletePushButton = nullptr;
    QPushButton* qtDisplayPushButton = nullptr;
    QPushButton* qtExpandPushButton = nullptr;
    QPushButton* qtGrowPushButton = nullptr;
    QPushButton* qtMirrorPushButton = nullptr;
    QPushButton* qtNewPushButton = nullptr;
    QPushButton* qtRenamePushButton = nullptr;
    QPushButton* qtSelectNotConformPushButton = nullptr;
    QPushButton* qtShrinkPushButton = nullptr;
    QRadioButton* qtCustomHideGroupRadioButton = nullptr;
    QRadioButton* qtDefaultHideGroupRadioButton = nullptr;
    QTabWidget* qtTabWidget = nullptr;
    QWidget* TQAutoHideMeshSection = nullptr;
    QWidget* qtAutoHideMeshWidget = nullptr;
    QWidget* qtGeneralTab = nullptr;
    QWidget* qtGernalWidget = nullptr;
    QWidget* qtSemiTab = nullptr;
    QWidget* qtSemiWidget = nullptr;
    QWidget* widget = nullptr;

    // Layouts, in lookup order.
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QFormLayout* formLayout = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;

    // Spacer items, taken by position: verticalLayout_7 item 0, horizontalLayout_5 item 3,
    // gridLayout_4 items 0 and 5.
    QSpacerItem* verticalLayout_7_spacer0 = nullptr;
    QSpacerItem* horizontalLayout_5_spacer3 = nullptr;
    QSpacerItem* gridLayout_4_spacer0 = nullptr;
    QSpacerItem* gridLayout_4_spacer5 = nullptr;
};

} // namespace ZD
