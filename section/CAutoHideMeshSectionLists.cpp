// CAutoHideMeshSection: the group lists and the category combo box, their refills, the handlers of tab,
// group mode, category and filter, and the default names a file load brings.

#include "host/CZendralInterface.h"
#include "rules/GroupNaming.h"
#include "rules/PanelRules.h"
#include "section/CAutoHideMeshSection.h"
#include "section/SignalBlockGuard.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolTip>

#include <string_view>
#include <vector>

namespace ZD {

namespace {

const char* const kPlaceholderProperty = "placeholderText";

const QBrush& GroupBrush()
{
    static const QBrush green(Qt::green, Qt::SolidPattern);
    return green;
}

// The rows a refill puts in, gathered before the list is touched: the names they come from can then go
// before the list drops its old rows, which keeps the allocator from sorting through both at once (with
// 10,000 names that alone costs more than the fill). Default rows are texts for one insertion, with the green
// ones noted; custom rows, all green and editable, are items built whole, since appending a finished item
// costs far less than changing one the list already shows. The texts and the green positions are the refill
// cache's (the texts shared); items is the section's kept table, empty between refills.
struct GatheredRows {
    QStringList texts;
    const std::vector<int>* green = nullptr;
    std::vector<QListWidgetItem*>* items = nullptr;
    RefilledRows current;
};

// rows: the custom rows, as the refill cache keeps them; items: a table to build them in.
GatheredRows GatherCustomRows(const WString& current, const CRefillCache::CustomRows& rows,
                              std::vector<QListWidgetItem*>& items)
{
    GatheredRows gathered;
    items.clear();
    gathered.items = &items;
    const QString currentText = ToQString(current);
    const int count = rows.texts.size();
    items.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        const QString& text = rows.texts[row];
        if (text == currentText) {
            if (gathered.current.first < 0)
                gathered.current.first = row;
            gathered.current.last = row;
        }
        auto* item = new QListWidgetItem(text);
        const auto [green, editable] = rows.looks[static_cast<std::size_t>(row)];
        if (editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (green)
            item->setForeground(GroupBrush());
        items.push_back(item);
    }
    return gathered;
}

// The list's rows dropped and the gathered rows put in; the rows whose text is current.
RefilledRows PutRows(QListWidget* list, GatheredRows gathered)
{
    SignalBlockGuard guard(list);
    list->clear();
    if (gathered.items) {
        for (QListWidgetItem* item : *gathered.items)
            list->addItem(item);
        gathered.items->clear();
    } else {
        list->addItems(gathered.texts);
        if (gathered.green && !gathered.green->empty()) {
            // The rows are new and not painted yet: the view hears of their colours once, not once per row
            // (each of which it would look up and schedule a repaint for).
            QAbstractItemModel* const model = list->model();
            {
                const QSignalBlocker quiet(model);
                for (const int row : *gathered.green)
                    list->item(row)->setForeground(GroupBrush());
            }
            emit model->dataChanged(model->index(gathered.green->front(), 0), model->index(gathered.green->back(), 0),
                                    {Qt::ForegroundRole});
        }
    }
    return gathered.current;
}

} // namespace

RefilledRows CAutoHideMeshSection::RefreshGroupList()
{
    const GroupMode mode = CurrentGroupMode();
    const bool filtersEnabled = CategoryAndToolsEnabled(mode);
    if (m_ui.qtSortComboBox)
        m_ui.qtSortComboBox->setEnabled(filtersEnabled);
    if (m_ui.qtSelectToolGroupBox)
        m_ui.qtSelectToolGroupBox->setEnabled(filtersEnabled);

    if (mode != GroupMode::None)
        m_hint.RowsDropped(m_currentList);
    RefilledRows rows;
    if (mode == GroupMode::Default) {
        rows = FillDefaultGroupList();
    } else if (mode == GroupMode::Custom) {
        rows = FillCustomGroupList();
    } else if (m_currentList) {
        // Not refilled: the rows it has.
        const QString text = ToQString(m_currentGroupName);
        const auto textAt = [list = m_currentList](int row) { return list->item(row)->text(); };
        rows = {RowWithText(m_currentList->count(), textAt, text, RowMatch::First),
                RowWithText(m_currentList->count(), textAt, text, RowMatch::Last)};
    }

    // The filter starts over on new rows, before a row of them becomes current.
    if (mode != GroupMode::None) {
        m_filter.Refilled(m_currentList);
        m_accessibility->DescribeRows(m_currentList);
    }
    // With duplicate texts the last match becomes current. It is made current once: every change of the
    // current row repaints and scrolls the list.
    if (m_currentList && rows.last >= 0)
        m_currentList->setCurrentRow(rows.last);
    ShowRefilledList();

    ApplyCurrentGroup();
    UpdatePlaceholders();
    return rows;
}

RefilledRows CAutoHideMeshSection::FillDefaultGroupList()
{
    GatheredRows rows;
    {
        // The avatar's names serve the colouring only, and go before the list is filled.
        auto avatarNames = m_nameBuffers.Borrow();
        Scene()->GetHideGroupNames(Scene()->GetCurrentAvatar(0), *avatarNames);
        QComboBox* const combo = SortComboBox();
        const WString category = combo ? ToWString(combo->currentText()) : WString();
        if (!m_currentList)
            return RefilledRows();
        CRefillCache::Rows gathered =
            m_refillCache.GatherDefault(m_defaultGroupNames, m_currentTab, category, *avatarNames, m_currentGroupName);
        rows.texts = std::move(gathered.texts);
        rows.green = gathered.green;
        rows.current = {gathered.firstCurrent, gathered.lastCurrent};
    }
    return PutRows(m_currentList, std::move(rows));
}

RefilledRows CAutoHideMeshSection::FillCustomGroupList()
{
    GatheredRows rows;
    {
        auto avatarNames = m_nameBuffers.Borrow();
        Scene()->GetHideGroupNames(m_avatar, *avatarNames);
        if (!m_currentList)
            return RefilledRows();
        rows = GatherCustomRows(
            m_currentGroupName,
            m_refillCache.GatherCustom(m_defaultGroupNames, m_currentTab, std::move(*avatarNames)), m_customItems);
    }
    return PutRows(m_currentList, std::move(rows));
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

// The default names come with a file; the lists show them at their next refill.
void CAutoHideMeshSection::OnFileLoaded(EFileType)
{
    setVisible(IsSectionAvailable());
    const ObjectHandle selected = Selection()->GetSelectedObject();
    if (selected != 0) {
        // The loaded file's names replace the old ones, also with a host that appends to the vector.
        m_defaultGroupNames.clear();
        m_refillCache.Clear();
        Scene()->GetHideGroupNames(selected, m_defaultGroupNames);
    }
    UpdatePlaceholders();
}

// Painted, not an item: an empty list stays empty for every rule and every command.
void CAutoHideMeshSection::UpdatePlaceholders()
{
    QString text;
    if (!m_editModeAnnounced)
        text = QCoreApplication::translate("TQAutoHideMeshSection", "Press Auto Hide Mesh to edit the hide groups",
                                           "placeholder of an empty group list");
    else if (CurrentGroupMode() == GroupMode::Custom)
        text = QCoreApplication::translate("TQAutoHideMeshSection", "No groups: New creates one",
                                           "placeholder of an empty group list");
    else if (m_defaultGroupNames.empty())
        text = QCoreApplication::translate("TQAutoHideMeshSection", "No default groups in this file",
                                           "placeholder of an empty group list");
    else
        text = QCoreApplication::translate("TQAutoHideMeshSection", "No default groups of this category",
                                           "placeholder of an empty group list");
    for (QListWidget* const list : {m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget}) {
        if (!list || list->property(kPlaceholderProperty).toString() == text)
            continue;
        list->setProperty(kPlaceholderProperty, text);
        if (list->count() == 0)
            list->viewport()->update();
    }
}

void CAutoHideMeshSection::PaintPlaceholder(QListWidget* list)
{
    const QString text = list->property(kPlaceholderProperty).toString();
    if (list->count() != 0 || text.isEmpty())
        return;
    QWidget* const viewport = list->viewport();
    QPainter painter(viewport);
    painter.setPen(list->palette().color(QPalette::Disabled, QPalette::Text));
    const int margin = list->fontMetrics().height() / 2;
    painter.drawText(viewport->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void CAutoHideMeshSection::OnFilterTextChanged()
{
    m_filter.ApplyTo(m_ui.qtGeneralListWidget);
    m_filter.ApplyTo(m_ui.qtSemiListWidget);
    m_filter.ShowCount(m_currentList);
    if (m_currentList && m_currentList->currentItem())
        m_currentList->scrollToItem(m_currentList->currentItem());
}

// After a refill: the count, and the list at its top when no row is current (making a row current has already
// scrolled it into view).
void CAutoHideMeshSection::ShowRefilledList()
{
    if (!m_currentList)
        return;
    m_filter.ShowCount(m_currentList);
    if (!m_currentList->currentItem())
        m_currentList->scrollToTop();
}

namespace {

// Whether the row's text shows whole in the list's viewport, with the margins the style draws it with (a list
// scrolled sideways cuts names off at either end).
bool ShowsWhole(const QListWidget* list, const QListWidgetItem* item)
{
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect row = list->visualItemRect(item);
    const int left = row.left() + margin;
    const int right = left + list->fontMetrics().horizontalAdvance(item->text());
    return left >= 0 && right <= qMin(row.right() + 1 - margin, list->viewport()->width());
}

} // namespace

// A name that the width cuts off shows whole in the row's tooltip; elsewhere the list's own tooltip.
bool CAutoHideMeshSection::ShowCutOffName(QListWidget* list, QHelpEvent* event)
{
    QListWidgetItem* const item = list->itemAt(event->pos());
    if (!item)
        return false;
    if (ShowsWhole(list, item))
        return false;
    QToolTip::showText(event->globalPos(), item->text(), list->viewport(), list->visualItemRect(item));
    return true;
}

} // namespace ZD
