/*
 * Fills a component's pointers by looking up a form's objects by name through a builder, so that
 * section code can reach them as plain fields. BindWidgets runs first: it stores the layouts, then
 * the widgets, and finally reads spacers out of layouts it has just stored. Until it has run, the
 * fields keep their null defaults and GetRootWidget returns null. The pointers are borrowed, so
 * nothing here deletes what they point to.
 */
#include "section/CTQAutoHideMeshSectionUiComponent.h"

#include "host/sdk/CWidgetBuilder.h"

#include <QLayout>
#include <QLayoutItem>
#include <QSpacerItem>

namespace ZD {
namespace {

// The spacer at a layout position, or null when the layout is missing, the position is past its
// end or the item there is not a spacer.
QSpacerItem* SpacerAt(QLayout* layout, int index)
{
    // A null layout ends here, so its spacer field becomes null instead of the binding failing.
    if (!layout)
        return nullptr;
    // itemAt only looks: the item stays in the layout, which keeps owning it. An index past the
    // end gives null, which the next line handles.
    QLayoutItem* item = layout->itemAt(index);
    // spacerItem() gives null for an item that holds a widget or a nested layout, so a wrong
    // position yields null and not a miscast pointer.
    return item ? item->spacerItem() : nullptr;
}

} // namespace

// The objects belong to the form's widget tree, which the section deletes.
CTQAutoHideMeshSectionUiComponent::~CTQAutoHideMeshSectionUiComponent() = default;

// The builder is used unchecked and must not be null. Calling this again overwrites every field
// with the new lookup's result.
void CTQAutoHideMeshSectionUiComponent::BindWidgets(CWidgetBuilder* builder)
{
    verticalLayout = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout"));
    horizontalLayout_2 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_7 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_7"));
    verticalLayout_9 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_9"));
    horizontalLayout_6 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_6"));
    verticalLayout_8 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_8"));
    horizontalLayout_4 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_4"));
    verticalLayout_7 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_7"));
    horizontalLayout_8 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_8"));
    verticalLayout_5 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_5"));
    horizontalLayout_5 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_5"));
    formLayout = builder->FindObject<QFormLayout>(QStringLiteral("formLayout"));
    horizontalLayout_3 = builder->FindObject<QHBoxLayout>(QStringLiteral("horizontalLayout_3"));
    gridLayout_4 = builder->FindObject<QGridLayout>(QStringLiteral("gridLayout_4"));
    verticalLayout_3 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_3"));
    verticalLayout_4 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_4"));
    verticalLayout_2 = builder->FindObject<QVBoxLayout>(QStringLiteral("verticalLayout_2"));

    qtCullBackfaceCheckBox = builder->FindObject<QCheckBox>(QStringLiteral("qtCullBackfaceCheckBox"));
    // This and the next three are looked up as plain QWidget, whatever their names suggest, so
    // code using these fields has just the QWidget interface unless it casts.
    qtAvatarColorButton = builder->FindObject<QWidget>(QStringLiteral("qtAvatarColorButton"));
    qtClothColorButton = builder->FindObject<QWidget>(QStringLiteral("qtClothColorButton"));
    qtSortComboBox = builder->FindObject<QWidget>(QStringLiteral("qtSortComboBox"));
    qtToleranceComboDoubleSpinBox = builder->FindObject<QWidget>(QStringLiteral("qtToleranceComboDoubleSpinBox"));
    qtSectionGroupBox = builder->FindObject<QGroupBox>(QStringLiteral("qtSectionGroupBox"));
    qtSelectToolGroupBox = builder->FindObject<QGroupBox>(QStringLiteral("qtSelectToolGroupBox"));
    SelectToolLabel = builder->FindObject<QLabel>(QStringLiteral("SelectToolLabel"));
    label_6 = builder->FindObject<QLabel>(QStringLiteral("label_6"));
    label_7 = builder->FindObject<QLabel>(QStringLiteral("label_7"));
    qtAvatarColorLabel = builder->FindObject<QLabel>(QStringLiteral("qtAvatarColorLabel"));
    qtClothColorLabel = builder->FindObject<QLabel>(QStringLiteral("qtClothColorLabel"));
    qtGeneralListWidget = builder->FindObject<QListWidget>(QStringLiteral("qtGeneralListWidget"));
    // HiddenRowsOf compares against this pointer to choose the hidden-row counter; any other list
    // uses the general one.
    qtSemiListWidget = builder->FindObject<QListWidget>(QStringLiteral("qtSemiListWidget"));
    // The quoted text is the lookup key: its spelling can change only together with the object's
    // name in the form.
    qtAsignGroupPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtAsignGroupPushButton"));
    // SetUpPanelInput makes this button checkable and connects its click, so the binding has to
    // come before that call.
    qtAutoHideMeshPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtAutoHideMeshPushButton"));
    qtDeletePushButton = builder->FindObject<QPushButton>(QStringLiteral("qtDeletePushButton"));
    qtDisplayPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtDisplayPushButton"));
    qtExpandPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtExpandPushButton"));
    qtGrowPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtGrowPushButton"));
    qtMirrorPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtMirrorPushButton"));
    qtNewPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtNewPushButton"));
    qtRenamePushButton = builder->FindObject<QPushButton>(QStringLiteral("qtRenamePushButton"));
    qtSelectNotConformPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtSelectNotConformPushButton"));
    qtShrinkPushButton = builder->FindObject<QPushButton>(QStringLiteral("qtShrinkPushButton"));
    qtCustomHideGroupRadioButton = builder->FindObject<QRadioButton>(QStringLiteral("qtCustomHideGroupRadioButton"));
    qtDefaultHideGroupRadioButton = builder->FindObject<QRadioButton>(QStringLiteral("qtDefaultHideGroupRadioButton"));
    qtTabWidget = builder->FindObject<QTabWidget>(QStringLiteral("qtTabWidget"));
    // This is the pointer that GetRootWidget hands out.
    TQAutoHideMeshSection = builder->FindObject<QWidget>(QStringLiteral("TQAutoHideMeshSection"));
    qtAutoHideMeshWidget = builder->FindObject<QWidget>(QStringLiteral("qtAutoHideMeshWidget"));
    qtGeneralTab = builder->FindObject<QWidget>(QStringLiteral("qtGeneralTab"));
    qtGernalWidget = builder->FindObject<QWidget>(QStringLiteral("qtGernalWidget"));
    qtSemiTab = builder->FindObject<QWidget>(QStringLiteral("qtSemiTab"));
    qtSemiWidget = builder->FindObject<QWidget>(QStringLiteral("qtSemiWidget"));
    widget = builder->FindObject<QWidget>(QStringLiteral("widget"));

    // Spacers have no object name; the form places them at fixed positions.
    verticalLayout_7_spacer0 = SpacerAt(verticalLayout_7, 0);
    // Positions count from zero, so 3 is the layout's fourth item. Inserting an item before it in
    // the form moves the spacer to 4, and this lookup then gives null or a different spacer.
    horizontalLayout_5_spacer3 = SpacerAt(horizontalLayout_5, 3);
    gridLayout_4_spacer0 = SpacerAt(gridLayout_4, 0);
    // A grid's itemAt counts items in the order they were added, not by row and column: 5 is the
    // sixth item added, wherever its cell is.
    gridLayout_4_spacer5 = SpacerAt(gridLayout_4, 5);
}

// The result is null before BindWidgets, and the caller doesn't become its owner.
QWidget* CTQAutoHideMeshSectionUiComponent::GetRootWidget()
{
    return TQAutoHideMeshSection;
}

} // namespace ZD
