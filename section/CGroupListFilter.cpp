#include "section/CGroupListFilter.h"

#include "rules/GroupFilter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace ZD {

namespace {

bool IsPlainKey(const QKeyEvent* event, int key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsFilterShortcut(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

void CGroupListFilter::Bind(QWidget* panel, QListWidget* general, QListWidget* semi)
{
    m_edit = panel->findChild<QLineEdit*>(QStringLiteral("qtFilterLineEdit"));
    m_countLabel = panel->findChild<QLabel*>(QStringLiteral("qtFilterCountLabel"));
    m_general = general;
    m_semi = semi;
}

int& CGroupListFilter::HiddenRowsOf(const QListWidget* list)
{
    return list == m_semi ? m_semiHiddenRows : m_generalHiddenRows;
}

// Only what the filter changes is touched. With nothing typed and nothing hidden there is nothing to walk:
// refills never hide rows, so a refill without a filter costs nothing here.
void CGroupListFilter::ApplyTo(QListWidget* list)
{
    if (!list)
        return;
    const QString filter = m_edit ? m_edit->text() : QString();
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

// Nobody names a group blind.
void CGroupListFilter::ShowRow(QListWidget* list, QListWidgetItem* item)
{
    const int row = list->row(item);
    if (!list->isRowHidden(row))
        return;
    list->setRowHidden(row, false);
    --HiddenRowsOf(list);
    ShowCount(list);
    list->scrollToItem(item);
}

void CGroupListFilter::ShowCount(const QListWidget* list)
{
    if (!m_countLabel)
        return;
    const int total = list ? list->count() : 0;
    const int hidden = list ? HiddenRowsOf(list) : 0;
    m_countLabel->setText(GroupFilterCountText(total - hidden, total));
}

// Taken when the shortcut override passes by, because the key press itself goes to the focused widget, which
// may use it (a list searches for typed letters).
bool CGroupListFilter::TakeShortcut(QKeyEvent* event)
{
    if (!m_edit || !IsFilterShortcut(event) || !m_edit->isVisible() || !m_edit->isEnabled())
        return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride || !m_edit->hasFocus()) {
        m_edit->setFocus(Qt::ShortcutFocusReason);
        m_edit->selectAll();
    }
    return true;
}

bool CGroupListFilter::TakeKey(QKeyEvent* event)
{
    if (!IsPlainKey(event, Qt::Key_Escape) || m_edit->text().isEmpty())
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_edit->clear();
    return true;
}

} // namespace ZD
