// CAutoHideMeshSection: the group commands New, Rename, the finished rename, Delete, Assign and Display.

#include "host/CZendralInterface.h"
#include "rules/GroupNaming.h"
#include "section/CAutoHideMeshSection.h"
#include "section/SignalBlockGuard.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QListWidget>

namespace ZD {

namespace {

// What a finished edit's cleaning did to the typed text, said at the row; empty when it took the text as typed.
QString RewrittenNameHint(const EditRewrites& rewrites, bool semiTab, const QString& name)
{
    const char* text = nullptr;
    if (rewrites.underscoresDropped && rewrites.cutAtMarker)
        text = semiTab ? QT_TRANSLATE_NOOP("TQAutoHideMeshSection",
                                           "Saved as %1: the underscore is not kept, and nothing after _Semi is kept")
                       : QT_TRANSLATE_NOOP("TQAutoHideMeshSection",
                                           "Saved as %1: the underscore is not kept, and names with _Semi belong "
                                           "on the Semi tab");
    else if (rewrites.underscoresDropped)
        text = QT_TRANSLATE_NOOP("TQAutoHideMeshSection", "Saved as %1: the underscore is not kept");
    else if (rewrites.cutAtMarker)
        text = semiTab ? QT_TRANSLATE_NOOP("TQAutoHideMeshSection", "Saved as %1: nothing after _Semi is kept")
                       : QT_TRANSLATE_NOOP("TQAutoHideMeshSection", "Saved as %1: names with _Semi belong on the Semi tab");
    return text ? QCoreApplication::translate("TQAutoHideMeshSection", text).arg(name) : QString();
}

QListWidgetItem* CurrentItem(const QListWidget* list)
{
    return list ? list->currentItem() : nullptr;
}

// The item editor open on the list, or null. The view keeps an editor on its current item only: a change of
// the current item commits and closes it. The panel puts no widgets of its own into the lists.
QWidget* OpenItemEditor(const QListWidget* list)
{
    return list ? list->indexWidget(list->currentIndex()) : nullptr;
}

// Commits and closes an item editor still open on the list, as its delegate does when the editor loses the
// focus: the view writes the text into the item, then the section's commit handler runs.
void CommitOpenEditor(QListWidget* list)
{
    QWidget* const editor = OpenItemEditor(list);
    if (!editor)
        return;
    QAbstractItemDelegate* const delegate = list->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace

// Opens the in-place editor on the list's current item. Only editable items have one, and the view takes one
// editor at a time; asking it for any other fails loudly.
void CAutoHideMeshSection::OpenEditor(QListWidget* list)
{
    QListWidgetItem* const item = CurrentItem(list);
    if (item && (item->flags() & Qt::ItemIsEditable) && !OpenItemEditor(list)) {
        // New makes its row current with the list's signals blocked: the filter hears it here.
        m_filter.CurrentChanged(list, item, nullptr);
        m_filter.ShowCount(m_currentList);
        MarkCurrentRow(list);
        list->scrollToItem(item);
        list->editItem(item);
    }
}

// New and Rename first finish an edit still open on the list. A click on the button usually did that already,
// by taking the focus from the editor; an editor without the focus (its window not active) stays open.
void CAutoHideMeshSection::OnNewGroupClicked()
{
    CommitOpenEditor(m_currentList);
    SignalBlockGuard guard(m_currentList);

    WStringList names;
    Scene()->GetHideGroupNames(Scene()->GetCurrentAvatar(0), names);
    ToBaseNames(names);

    WString newName = Scene()->GetUniqueName(names, kNewGroupBaseName);
    if (m_currentTab == kSemiTab)
        newName += kSemiMarker;
    HideMesh()->SetHideGroup(newName, false, false);
    m_currentGroupName = newName;

    const RefilledRows rows = RefreshGroupList();

    // The refill found the new group's rows; the first becomes current.
    if (m_currentList && rows.first >= 0)
        m_currentList->setCurrentRow(rows.first);
    OpenEditor(m_currentList);
}

void CAutoHideMeshSection::OnRenameGroupClicked()
{
    CommitOpenEditor(m_currentList);
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    // The edit renames this item's group. Keyboard navigation moves the current row without a click, so
    // the last clicked group may be another one.
    m_currentGroupName = ToWString(item->text());
    OpenEditor(m_currentList);
}

void CAutoHideMeshSection::OnGroupItemEdited()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;
    // The editor has written its text into the row, and the row ends with one name or another: the filter
    // reads the texts again.
    m_filter.TextsChanged(m_currentList);

    const WString edited = ToWString(item->text());
    const bool semiTab = m_currentTab == kSemiTab;
    const std::optional<WString> newName = NameFromEditedText(edited, semiTab);
    if (!newName) {
        // Nothing usable was typed: the item keeps its group's name and the host hears nothing. A text that
        // the cleaning empties was meant as a name: say why it was not taken.
        item->setText(ToQString(m_currentGroupName));
        if (!edited.empty())
            m_hint.Show(m_currentList, item,
                        QCoreApplication::translate("TQAutoHideMeshSection",
                                                    "Not renamed: a name needs more than underscores and _Semi",
                                                    "hint at a renamed row"));
        return;
    }
    const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
    WStringList existing;
    Scene()->GetHideGroupNames(avatar, existing);
    if (RenameCollides(*newName, m_currentGroupName, existing)) {
        item->setText(ToQString(m_currentGroupName));
        m_hint.Show(m_currentList, item,
                    QCoreApplication::translate("TQAutoHideMeshSection", "A group named %1 already exists",
                                                "hint at a renamed row")
                        .arg(ToQString(*newName)));
        return;
    }
    item->setText(ToQString(*newName));
    m_accessibility->DescribeRows(m_currentList);
    const QString rewritten = RewrittenNameHint(RewritesOf(edited, semiTab), semiTab, ToQString(*newName));
    if (!rewritten.isEmpty())
        m_hint.Show(m_currentList, item, rewritten);

    Edit()->ShowHideGroup(avatar, m_currentGroupName, false);
    HideMesh()->RemoveHideGroup(avatar, m_currentGroupName, false, false);
    HideMesh()->SetHideGroup(*newName, false, true);
    m_currentGroupName = *newName;
}

void CAutoHideMeshSection::OnDeleteGroupClicked()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;
    const WString name = ToWString(item->text());
    HideMesh()->RemoveHideGroup(Scene()->GetCurrentAvatar(0), name, true, true);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnAssignGroupClicked()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;
    HideMesh()->SetHideGroup(ToWString(item->text()), true, true);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnDisplayClicked()
{
    const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
    HideMesh()->PrepareHideMeshDisplay(avatar, false);
    HideMesh()->ApplyHideMeshDisplay(avatar, true);
}

} // namespace ZD
