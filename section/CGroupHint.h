#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariant>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace ZD {

// A short note at a row of a group list, shown like a tooltip for a few seconds or until the person presses a
// key or the mouse in the list, or its rows are refilled: why an edit was refused or how its name was
// rewritten. It takes no focus, asks nothing and makes no host call. The row's accessible
// description carries the same text while the note shows, for screen readers.
class CGroupHint {
public:
    // The note's window, made at the first note, is a child of panel: it goes with the section.
    void Bind(QWidget* panel);

    void Show(QListWidget* list, QListWidgetItem* item, const QString& text);
    void Hide();
    // The rows of list are about to go (a refill): the note goes with them.
    void RowsDropped(const QListWidget* list);

private:
    QWidget* m_panel = nullptr;
    QLabel* m_label = nullptr;
    QTimer m_timer;
    QPointer<QListWidget> m_list;
    QListWidgetItem* m_item = nullptr;
    // The row's own description, back once the note is gone.
    QVariant m_itemDescription;
};

} // namespace ZD
