#include "groups/GroupNaming.h"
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

namespace ZD {

namespace {

constexpr int kGeneralTab = 0;
constexpr int kSemiTab = 1;

const QBrush& GroupBrush()
{
    static const QBrush green(Qt::green, Qt::SolidPattern);
    return green;
}

bool IsChecked(const QRadioButton* button)
{
    return button && button->isChecked();
}

QString FromView(WStringView text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<int>(text.size()));
}

WStringView ViewOf(const QString& text)
{
    return WStringView(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Items are built whole and then appended: appending a finished item costs far less than
// changing one the list already shows.
void AppendItem(QListWidget* list, const QString& text, bool green, Qt::ItemFlags extraFlags)
{
    auto* item = new QListWidgetItem(text);
    if (extraFlags)
        item->setFlags(item->flags() | extraFlags);
    if (green)
        item->setForeground(GroupBrush());
    list->addItem(item);
}

} // namespace

void CAutoHideMeshSection::RefreshGroupList()
{
    const bool defaultMode = IsChecked(m_ui.qtDefaultHideGroupRadioButton);
    if (m_ui.qtSortComboBox)
        m_ui.qtSortComboBox->setEnabled(defaultMode);
    if (m_ui.qtSelectToolGroupBox)
        m_ui.qtSelectToolGroupBox->setEnabled(defaultMode);

    if (defaultMode)
        FillDefaultGroupList();
    else if (IsChecked(m_ui.qtCustomHideGroupRadioButton))
        FillCustomGroupList();

    // With duplicate texts the last match becomes current. It is made current once: every change of the
    // current row repaints and scrolls the list.
    if (m_currentList) {
        const QString current = ToQString(m_currentGroupName);
        int match = -1;
        const int count = m_currentList->count();
        for (int row = 0; row < count; ++row) {
            if (m_currentList->item(row)->text() == current)
                match = row;
        }
        if (match >= 0)
            m_currentList->setCurrentRow(match);
    }
    ShowRefilledList();

    ApplyCurrentGroup();
}

void CAutoHideMeshSection::FillDefaultGroupList()
{
    WStringList avatarNames;
    Scene()->GetHideGroupNames(Scene()->GetCurrentAvatar(0), avatarNames);
    const GroupNameSet avatarGroups = MakeNameSet(avatarNames);

    QComboBox* const combo = SortComboBox();
    const WString category = combo ? ToWString(combo->currentText()) : WString();

    if (!m_currentList)
        return;
    SignalBlockGuard guard(m_currentList);
    m_currentList->clear();

    for (const WString& entry : m_defaultGroupNames) {
        if (entry.find(category) == WString::npos)
            continue;
        // The item's text, by the naming rule of the tab.
        QString text;
        if (m_currentTab == kGeneralTab) {
            text = FromView(BaseNameView(entry));
        } else if (m_currentTab == kSemiTab) {
            text = ToQString(SemiForm(entry));
        } else {
            text = ToQString(entry);
        }
        const bool green = avatarGroups.count(ViewOf(text)) != 0;
        AppendItem(m_currentList, text, green, Qt::NoItemFlags);
    }
}

void CAutoHideMeshSection::CollectCustomGroupNames(WStringList& names)
{
    WStringList avatarNames;
    Scene()->GetHideGroupNames(m_avatar, avatarNames);
    const GroupNameSet defaultNames = MakeNameSet(m_defaultGroupNames);
    for (WString& name : avatarNames) {
        if (IsDefaultGroup(name, defaultNames))
            continue;
        try {
            names.push_back(std::move(name));
        } catch (const std::bad_alloc&) {
            return;
        }
    }
}

void CAutoHideMeshSection::FillCustomGroupList()
{
    WStringList customNames;
    CollectCustomGroupNames(customNames);

    if (!m_currentList)
        return;
    SignalBlockGuard guard(m_currentList);
    m_currentList->clear();

    if (m_currentTab != kGeneralTab && m_currentTab != kSemiTab)
        return;
    const bool wantSemi = m_currentTab == kSemiTab;
    for (const WString& name : customNames) {
        if (ContainsSemiMarker(name) == wantSemi)
            AppendItem(m_currentList, ToQString(name), true, Qt::ItemIsEditable);
    }
}

void CAutoHideMeshSection::FillCategoryCombo()
{
    QComboBox* const combo = SortComboBox();
    SignalBlockGuard guard(combo);
    if (combo) {
        combo->clear();
        for (const WString& category : kBodyPartCategories)
            combo->addItem(QIcon(), ToQString(category), QVariant());
        const QString chosen = ToQString(m_currentCategory);
        for (int index = 0; index < combo->count(); ++index) {
            if (combo->itemText(index) == chosen)
                combo->setCurrentIndex(index);
        }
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
