#include "section/CAutoHideMeshSection.h"

#include "groups/GroupFilter.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolTip>

namespace ZD {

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

int& CAutoHideMeshSection::HiddenRowsOf(const QListWidget* list)
{
    return list == m_ui.qtSemiListWidget ? m_semiHiddenRows : m_generalHiddenRows;
}

// Hides the rows that the filter leaves out and shows the others. Only what the filter changes is
// touched; the current item stays what it is, whether shown or not. With nothing typed and nothing hidden
// there is nothing to walk: refills never hide rows, so they cost nothing more than before.
void CAutoHideMeshSection::ApplyGroupFilter(QListWidget* list)
{
    if (!list)
        return;
    const QString filter = m_filterEdit ? m_filterEdit->text() : QString();
    int& hiddenRows = HiddenRowsOf(list);
    if (filter.isEmpty() && hiddenRows == 0)
        return;
    hiddenRows = 0;
    const int count = list->count();
    for (int row = 0; row < count; ++row) {
        const bool hide = !PassesGroupFilter(list->item(row)->text(), filter);
        if (list->isRowHidden(row) != hide)
            list->setRowHidden(row, hide);
        hiddenRows += hide ? 1 : 0;
    }
}

void CAutoHideMeshSection::UpdateFilterCount()
{
    if (!m_filterCountLabel)
        return;
    const int total = m_currentList ? m_currentList->count() : 0;
    const int hidden = m_currentList ? HiddenRowsOf(m_currentList) : 0;
    m_filterCountLabel->setText(GroupFilterCountText(total - hidden, total));
}

void CAutoHideMeshSection::OnFilterTextChanged()
{
    ApplyGroupFilter(m_ui.qtGeneralListWidget);
    ApplyGroupFilter(m_ui.qtSemiListWidget);
    UpdateFilterCount();
    if (m_currentList && m_currentList->currentItem())
        m_currentList->scrollToItem(m_currentList->currentItem());
}

// After a refill: the filter again, and the list at its top when no row is current (making a row current has
// already scrolled it into view).
void CAutoHideMeshSection::ShowRefilledList()
{
    if (!m_currentList)
        return;
    ApplyGroupFilter(m_currentList);
    UpdateFilterCount();
    if (!m_currentList->currentItem())
        m_currentList->scrollToTop();
}

// The row whose editor opens is shown, also when the filter leaves it out: nobody names a group blind.
void CAutoHideMeshSection::ShowRowToEdit(QListWidget* list, QListWidgetItem* item)
{
    const int row = list->row(item);
    if (!list->isRowHidden(row))
        return;
    list->setRowHidden(row, false);
    --HiddenRowsOf(list);
    UpdateFilterCount();
    list->scrollToItem(item);
}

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
