/*
 * Hides the rows of two list widgets whose text fails PassesGroupFilter and mirrors the hidden
 * flags in a ListState, so the widget is told only about rows that change. Refilled resets that
 * mirror and runs ApplyTo, which walks the whole list, while CurrentChanged corrects just the two
 * rows that a move of the current row touches. ShowCount computes from the same state, so it has
 * to come after them. The state points at an item it does not own: after a refill, Refilled must
 * run before anything else uses that pointer.
 */
#include "section/CGroupListFilter.h"

#include "rules/GroupFilter.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace ZD {

namespace {

bool IsPlainKey(const QKeyEvent* event, int key)
{
    // The keypad flag is masked out because it only tells where the key sits; Shift, Ctrl, Alt or
    // Meta still make the test fail.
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
    m_lists[0].list = general;
    m_lists[1].list = semi;
}

CGroupListFilter::ListState* CGroupListFilter::StateOf(const QListWidget* list)
{
    // The null test matters before Bind, or when a list was bound as null: a null argument would
    // otherwise match an entry whose list is null.
    for (ListState& state : m_lists) {
        if (list && state.list == list)
            return &state;
    }
    return nullptr;
}

QString CGroupListFilter::Typed() const
{
    return m_edit ? m_edit->text() : QString();
}

void CGroupListFilter::SetHidden(ListState& state, int row, bool hide)
{
    // Leaving early keeps hiddenRows exact as well as sparing the widget: hiding the same row
    // twice would count it twice. The row must lie within hidden, which callers ensure by sizing
    // it to the list first.
    if (state.hidden[static_cast<std::size_t>(row)] == hide)
        return;
    state.hidden[static_cast<std::size_t>(row)] = hide;
    state.hiddenRows += hide ? 1 : -1;
    state.list->setRowHidden(row, hide);
}

// The row shown only for being current reads so, in italics and in its tooltip.
void CGroupListFilter::MarkKept(ListState& state, QListWidgetItem* item)
{
    if (state.kept == item)
        return;
    if (state.kept) {
        // An empty QVariant removes the role, so the row falls back to the list's own font and has
        // no tooltip.
        state.kept->setData(Qt::FontRole, QVariant());
        state.kept->setData(Qt::ToolTipRole, QVariant());
    }
    state.kept = item;
    if (item) {
        QFont italic = state.list->font();
        italic.setItalic(true);
        item->setFont(italic);
        item->setToolTip(QCoreApplication::translate("TQAutoHideMeshSection", "Shown because it is the current group",
                                                     "tooltip of a row that the filter leaves out"));
    }
}

void CGroupListFilter::Refilled(QListWidget* list)
{
    ListState* const state = StateOf(list);
    if (!state)
        return;
    // The rows before the refill and the row kept among them are gone.
    state->hidden.assign(static_cast<std::size_t>(list->count()), false);
    state->hiddenRows = 0;
    // Reset directly and not through MarkKept, which would write to the item that is gone.
    state->kept = nullptr;
    state->textsRead = false;
    ApplyTo(list);
}

// Only what the filter changes is touched. With nothing typed and nothing hidden there is nothing to walk, so
// a refill without a filter costs nothing here.
void CGroupListFilter::ApplyTo(QListWidget* list)
{
    ListState* const state = StateOf(list);
    if (!state)
        return;
    const QString filter = Typed();
    // The kept test is needed on its own: if the current row is the only one left out, hiddenRows
    // is 0, yet its italics must go once the text is cleared.
    if (filter.isEmpty() && state->hiddenRows == 0 && !state->kept)
        return;
    const int count = list->count();
    if (state->hidden.size() != static_cast<std::size_t>(count)) {
        // Rows came or went without a refill: start from the list as it is.
        state->hidden.resize(static_cast<std::size_t>(count), false);
        state->hiddenRows = 0;
        state->textsRead = false;
        for (int row = 0; row < count; ++row) {
            state->hidden[static_cast<std::size_t>(row)] = list->isRowHidden(row);
            state->hiddenRows += state->hidden[static_cast<std::size_t>(row)] ? 1 : 0;
        }
    }
    if (!state->textsRead)
        ReadTexts(*state);
    // With no current row this is -1, which equals no row, so keep stays false and any earlier
    // mark is removed.
    const int current = list->currentRow();
    const QChar* const texts = state->texts.data();
    std::size_t start = 0;
    bool keep = false;
    for (int row = 0; row < count; ++row) {
        // Each end is the start of the next text: "Arm" and "Leg" are stored as "ArmLeg" with ends
        // 3 and 6, so row 1 spans 3 to 6.
        const std::size_t end = state->textEnds[static_cast<std::size_t>(row)];
        const bool passes =
            PassesGroupFilter(QStringView(texts + start, static_cast<qsizetype>(end - start)), filter);
        start = end;
        if (row == current)
            keep = !passes;
        // If rows 0 and 2 fail the filter and row 2 is current, row 0 is hidden, row 2 stays
        // visible and keep leads to its mark below.
        SetHidden(*state, row, !passes && row != current);
    }
    MarkKept(*state, keep ? list->item(current) : nullptr);
}

void CGroupListFilter::ReadTexts(ListState& state)
{
    const int count = state.list->count();
    state.texts.clear();
    state.textEnds.clear();
    state.textEnds.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        const QString text = state.list->item(row)->text();
        state.texts.insert(state.texts.end(), text.constBegin(), text.constEnd());
        state.textEnds.push_back(state.texts.size());
    }
    state.textsRead = true;
}

// Only drops the flag; the texts are read again by the next ApplyTo that has rows to walk, and no
// row is shown or hidden here.
void CGroupListFilter::TextsChanged(const QListWidget* list)
{
    if (ListState* const state = StateOf(list))
        state->textsRead = false;
}

void CGroupListFilter::CurrentChanged(QListWidget* list, QListWidgetItem* current, QListWidgetItem* previous)
{
    ListState* const state = StateOf(list);
    // A differing size means that rows came or went since the flags were made, so a row number
    // could fall outside them; the next Refilled or ApplyTo brings them in line.
    if (!state || state->hidden.size() != static_cast<std::size_t>(list->count()))
        return;
    const QString filter = Typed();
    if (previous && previous != current && !PassesGroupFilter(previous->text(), filter)) {
        const int row = list->row(previous);
        if (row >= 0)
            SetHidden(*state, row, true);
    }
    // Stays null when the new row passes or there is none, and MarkKept then clears the old mark.
    QListWidgetItem* kept = nullptr;
    if (current) {
        const int row = list->row(current);
        if (row >= 0)
            SetHidden(*state, row, false);
        if (!PassesGroupFilter(current->text(), filter))
            kept = current;
    }
    MarkKept(*state, kept);
}

void CGroupListFilter::ShowCount(const QListWidget* list)
{
    if (!m_countLabel)
        return;
    const ListState* const state = StateOf(list);
    const int total = list ? list->count() : 0;
    // With 10 rows, 7 of them hidden and one kept, 3 are visible but 10 - 7 - 1 = 2 match.
    const bool kept = state && state->kept;
    // The kept row is shown, but does not match.
    const int matching = state ? total - state->hiddenRows - (kept ? 1 : 0) : total;
    m_countLabel->setText(GroupFilterCountText(matching, total, kept));
    m_countLabel->setAccessibleName(GroupFilterCountSpoken(matching, total, kept));
}

// Taken when the shortcut override passes by, because the key press itself goes to the focused widget, which
// may use it (a list searches for typed letters).
bool CGroupListFilter::TakeShortcut(QKeyEvent* event)
{
    if (!m_edit || !IsFilterShortcut(event) || !m_edit->isVisible() || !m_edit->isEnabled())
        return false;
    event->accept();
    // The override always moves the focus and selects. The key press of the same stroke then finds
    // the focus already there and is only consumed.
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
    // The override is accepted but clears nothing: were the text emptied then, the key press that
    // follows would fail the test above and Escape would travel on.
    if (event->type() == QEvent::KeyPress)
        m_edit->clear();
    return true;
}

} // namespace ZD
