// CAutoHideMeshSection: refilling the current group list and the category combo box, and the handlers of
// tab, group mode and category.

#include "groups/GroupNaming.h"
#include "groups/PanelRules.h"
#include "host/CZendralInterface.h"
#include "section/CAutoHideMeshSection.h"
#include "section/SignalBlockGuard.h"

#include <QBrush>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include <string_view>
#include <vector>

namespace ZD {

namespace {

const QBrush& GroupBrush()
{
    static const QBrush green(Qt::green, Qt::SolidPattern);
    return green;
}

bool IsChecked(const QRadioButton* button)
{
    return button && button->isChecked();
}

// The list's rows dropped and the shown rows put in. Items are built whole and then appended: appending a
// finished item costs far less than changing one the list already shows. Notes the first and the last row
// whose text is current.
RefilledRows Refill(QListWidget* list, const WString& current, GroupMode mode, int tab, const WStringList& defaultNames,
                    const WStringList& customNames, const WStringList& avatarNames, const WString& category)
{
    RefilledRows found;
    std::vector<QListWidgetItem*> items;
    items.reserve(mode == GroupMode::Custom ? customNames.size() : defaultNames.size());
    ForEachShownRow(mode, tab, defaultNames, customNames, avatarNames, category,
                    [&](std::u16string_view text, bool green, bool editable) {
                        const int row = static_cast<int>(items.size());
                        if (text == current) {
                            if (found.first < 0)
                                found.first = row;
                            found.last = row;
                        }
                        auto* item = new QListWidgetItem(
                            QString(reinterpret_cast<const QChar*>(text.data()), static_cast<int>(text.size())));
                        if (editable)
                            item->setFlags(item->flags() | Qt::ItemIsEditable);
                        if (green)
                            item->setForeground(GroupBrush());
                        items.push_back(item);
                    });
    SignalBlockGuard guard(list);
    list->clear();
    for (QListWidgetItem* item : items)
        list->addItem(item);
    return found;
}

} // namespace

void CAutoHideMeshSection::RefreshGroupList()
{
    const GroupMode mode =
        ListModeOf(IsChecked(m_ui.qtDefaultHideGroupRadioButton), IsChecked(m_ui.qtCustomHideGroupRadioButton));
    const bool filtersEnabled = CategoryAndToolsEnabled(mode);
    if (m_ui.qtSortComboBox)
        m_ui.qtSortComboBox->setEnabled(filtersEnabled);
    if (m_ui.qtSelectToolGroupBox)
        m_ui.qtSelectToolGroupBox->setEnabled(filtersEnabled);

    m_refilledRows = RefilledRows();
    if (mode == GroupMode::Default)
        FillDefaultGroupList();
    else if (mode == GroupMode::Custom)
        FillCustomGroupList();
    else if (m_currentList)
        // Not refilled: the rows it has.
        m_refilledRows = {RowOf(m_currentList, m_currentGroupName, RowMatch::First),
                          RowOf(m_currentList, m_currentGroupName, RowMatch::Last)};

    // With duplicate texts the last match becomes current. It is made current once: every change of the
    // current row repaints and scrolls the list.
    if (m_currentList && m_refilledRows.last >= 0)
        m_currentList->setCurrentRow(m_refilledRows.last);
    ShowRefilledList();

    ApplyCurrentGroup();
}

int CAutoHideMeshSection::RowOf(const QListWidget* list, const WString& name, RowMatch match)
{
    const QString text = ToQString(name);
    return RowWithText(
        list->count(), [list](int row) { return list->item(row)->text(); }, text, match);
}

void CAutoHideMeshSection::FillDefaultGroupList()
{
    WStringList avatarNames;
    Scene()->GetHideGroupNames(Scene()->GetCurrentAvatar(0), avatarNames);

    QComboBox* const combo = SortComboBox();
    const WString category = combo ? ToWString(combo->currentText()) : WString();

    if (!m_currentList)
        return;
    m_refilledRows = Refill(m_currentList, m_currentGroupName, GroupMode::Default, m_currentTab, m_defaultGroupNames,
                            {}, avatarNames, category);
}

void CAutoHideMeshSection::CollectCustomGroupNames(WStringList& names)
{
    WStringList avatarNames;
    Scene()->GetHideGroupNames(m_avatar, avatarNames);
    AppendCustomGroupNames(std::move(avatarNames), m_defaultGroupNames, names);
}

void CAutoHideMeshSection::FillCustomGroupList()
{
    WStringList customNames;
    CollectCustomGroupNames(customNames);

    if (!m_currentList)
        return;
    m_refilledRows = Refill(m_currentList, m_currentGroupName, GroupMode::Custom, m_currentTab, {}, customNames, {},
                            WString());
}

void CAutoHideMeshSection::FillCategoryCombo()
{
    QComboBox* const combo = SortComboBox();
    SignalBlockGuard guard(combo);
    if (combo) {
        combo->clear();
        for (const WString& category : kBodyPartCategories)
            combo->addItem(QIcon(), ToQString(category), QVariant());
        // Every match is made current in turn, so the last one stays.
        const int chosen = RowWithText(
            combo->count(), [combo](int index) { return combo->itemText(index); }, ToQString(m_currentCategory),
            RowMatch::Last);
        if (chosen >= 0)
            combo->setCurrentIndex(chosen);
    }
    // Still inside the guard: a refill of the combo box never counts as the user's choice.
    RefreshGroupList();
}

void CAutoHideMeshSection::OnTabChanged(int index)
{
    SetCurrentTabFrom(index);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnDefaultGroupModeClicked()
{
    RefreshGroupList();
}

void CAutoHideMeshSection::OnCustomGroupModeClicked()
{
    if (m_ui.qtSortComboBox)
        m_ui.qtSortComboBox->setEnabled(false);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnCategoryChanged(int)
{
    QComboBox* const combo = SortComboBox();
    m_currentCategory = combo ? ToWString(combo->currentText()) : WString();
    RefreshGroupList();
}

} // namespace ZD
