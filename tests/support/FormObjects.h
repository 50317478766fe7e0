#pragma once

// The objects of the section's form that the UI component binds, shared by the tests that check the form,
// the component and the module with broken forms. Header only: most tests do not link the component.

#include "section/CTQAutoHideMeshSectionUiComponent.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>

#include <vector>

namespace tq {

struct FormWidget {
    const char* name;
    const char* lookupClass; // the class the component asks the builder for
    const char* usedAsClass; // the class the form gives it and the module uses it as
};

struct FormLayout {
    const char* name;
    const char* className;
};

// The 35 widgets, in the component's declaration (and lookup) order.
inline constexpr FormWidget kFormWidgets[] = {
    {"qtCullBackfaceCheckBox", "QCheckBox", "QCheckBox"},
    {"qtAvatarColorButton", "QWidget", "QColorButton"},
    {"qtClothColorButton", "QWidget", "QColorButton"},
    {"qtSortComboBox", "QWidget", "QComboBox"},
    {"qtToleranceComboDoubleSpinBox", "QWidget", "QComboDoubleSpinBox"},
    {"qtSectionGroupBox", "QGroupBox", "QGroupBox"},
    {"qtSelectToolGroupBox", "QGroupBox", "QGroupBox"},
    {"SelectToolLabel", "QLabel", "QLabel"},
    {"label_6", "QLabel", "QLabel"},
    {"label_7", "QLabel", "QLabel"},
    {"qtAvatarColorLabel", "QLabel", "QLabel"},
    {"qtClothColorLabel", "QLabel", "QLabel"},
    {"qtGeneralListWidget", "QListWidget", "QListWidget"},
    {"qtSemiListWidget", "QListWidget", "QListWidget"},
    {"qtAsignGroupPushButton", "QPushButton", "QPushButton"},
    {"qtAutoHideMeshPushButton", "QPushButton", "QPushButton"},
    {"qtDeletePushButton", "QPushButton", "QPushButton"},
    {"qtDisplayPushButton", "QPushButton", "QPushButton"},
    {"qtExpandPushButton", "QPushButton", "QPushButton"},
    {"qtGrowPushButton", "QPushButton", "QPushButton"},
    {"qtMirrorPushButton", "QPushButton", "QPushButton"},
    {"qtNewPushButton", "QPushButton", "QPushButton"},
    {"qtRenamePushButton", "QPushButton", "QPushButton"},
    {"qtSelectNotConformPushButton", "QPushButton", "QPushButton"},
    {"qtShrinkPushButton", "QPushButton", "QPushButton"},
    {"qtCustomHideGroupRadioButton", "QRadioButton", "QRadioButton"},
    {"qtDefaultHideGroupRadioButton", "QRadioButton", "QRadioButton"},
    {"qtTabWidget", "QTabWidget", "QTabWidget"},
    {"TQAutoHideMeshSection", "QWidget", "QWidget"},
    {"qtAutoHideMeshWidget", "QWidget", "QWidget"},
    {"qtGeneralTab", "QWidget", "QWidget"},
    {"qtGernalWidget", "QWidget", "QWidget"},
    {"qtSemiTab", "QWidget", "QWidget"},
    {"qtSemiWidget", "QWidget", "QWidget"},
    {"widget", "QWidget", "QWidget"},
};

// The 17 layouts, in the component's declaration (and lookup) order; the component asks for them before
// the widgets.
inline constexpr FormLayout kFormLayouts[] = {
    {"verticalLayout", "QVBoxLayout"},     {"horizontalLayout_2", "QHBoxLayout"}, {"horizontalLayout_7", "QHBoxLayout"},
    {"verticalLayout_9", "QVBoxLayout"},   {"horizontalLayout_6", "QHBoxLayout"}, {"verticalLayout_8", "QVBoxLayout"},
    {"horizontalLayout_4", "QHBoxLayout"}, {"verticalLayout_7", "QVBoxLayout"},   {"horizontalLayout_8", "QHBoxLayout"},
    {"verticalLayout_5", "QVBoxLayout"},   {"horizontalLayout_5", "QHBoxLayout"}, {"formLayout", "QFormLayout"},
    {"horizontalLayout_3", "QHBoxLayout"}, {"gridLayout_4", "QGridLayout"},       {"verticalLayout_3", "QVBoxLayout"},
    {"verticalLayout_4", "QVBoxLayout"},   {"verticalLayout_2", "QVBoxLayout"},
};

inline constexpr int kFormWidgetCount = int(sizeof kFormWidgets / sizeof kFormWidgets[0]);
inline constexpr int kFormLayoutCount = int(sizeof kFormLayouts / sizeof kFormLayouts[0]);

// The component's widget pointers, in the order of kFormWidgets.
inline QList<QObject*> UiWidgets(const ZD::CTQAutoHideMeshSectionUiComponent& ui)
{
    return {ui.qtCullBackfaceCheckBox,
            ui.qtAvatarColorButton,
            ui.qtClothColorButton,
            ui.qtSortComboBox,
            ui.qtToleranceComboDoubleSpinBox,
            ui.qtSectionGroupBox,
            ui.qtSelectToolGroupBox,
            ui.SelectToolLabel,
            ui.label_6,
            ui.label_7,
            ui.qtAvatarColorLabel,
            ui.qtClothColorLabel,
            ui.qtGeneralListWidget,
            ui.qtSemiListWidget,
            ui.qtAsignGroupPushButton,
            ui.qtAutoHideMeshPushButton,
            ui.qtDeletePushButton,
            ui.qtDisplayPushButton,
            ui.qtExpandPushButton,
            ui.qtGrowPushButton,
            ui.qtMirrorPushButton,
            ui.qtNewPushButton,
            ui.qtRenamePushButton,
            ui.qtSelectNotConformPushButton,
            ui.qtShrinkPushButton,
            ui.qtCustomHideGroupRadioButton,
            ui.qtDefaultHideGroupRadioButton,
            ui.qtTabWidget,
            ui.TQAutoHideMeshSection,
            ui.qtAutoHideMeshWidget,
            ui.qtGeneralTab,
            ui.qtGernalWidget,
            ui.qtSemiTab,
            ui.qtSemiWidget,
            ui.widget};
}

// The component's layout pointers, in the order of kFormLayouts.
inline QList<QObject*> UiLayouts(const ZD::CTQAutoHideMeshSectionUiComponent& ui)
{
    return {ui.verticalLayout,     ui.horizontalLayout_2, ui.horizontalLayout_7, ui.verticalLayout_9,
            ui.horizontalLayout_6, ui.verticalLayout_8,   ui.horizontalLayout_4, ui.verticalLayout_7,
            ui.horizontalLayout_8, ui.verticalLayout_5,   ui.horizontalLayout_5, ui.formLayout,
            ui.horizontalLayout_3, ui.gridLayout_4,       ui.verticalLayout_3,   ui.verticalLayout_4,
            ui.verticalLayout_2};
}

// The component's four spacers, in declaration order.
inline QList<QSpacerItem*> UiSpacers(const ZD::CTQAutoHideMeshSectionUiComponent& ui)
{
    return {ui.verticalLayout_7_spacer0, ui.horizontalLayout_5_spacer3, ui.gridLayout_4_spacer0,
            ui.gridLayout_4_spacer5};
}

// Every pointer of the UI component (35 widgets, 17 layouts, 4 spacers), in declaration order.
inline std::vector<const void*> UiPointers(const ZD::CTQAutoHideMeshSectionUiComponent& ui)
{
    std::vector<const void*> pointers;
    for (QObject* widget : UiWidgets(ui))
        pointers.push_back(widget);
    for (QObject* layout : UiLayouts(ui))
        pointers.push_back(layout);
    for (QSpacerItem* spacer : UiSpacers(ui))
        pointers.push_back(spacer);
    return pointers;
}

} // namespace tq
