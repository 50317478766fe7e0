#pragma once

#include <QString>

#include <vector>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace ZD {

// The filter above the group lists: its line edit, its count label and the rows it hides in each list. It
// hides rows only (nothing is removed), never the current row, never changes which row is current and asks
// the host nothing: what a command acts on is always in sight. A form without the line edit has no filter:
// every call then leaves the lists alone.
class CGroupListFilter {
public:
    // Finds "qtFilterLineEdit" and "qtFilterCountLabel" among the form's widgets under panel.
    void Bind(QWidget* panel, QListWidget* general, QListWidget* semi);

    QLineEdit* LineEdit() const { return m_edit; }

    // After list was filled anew: its rows are all shown; the filter then applies to them.
    void Refilled(QListWidget* list);
    // Hides the rows of list that the typed text leaves out, but its current row, and shows the others.
    void ApplyTo(QListWidget* list);
    // The current row of list changed: the new one is shown whatever the filter says, the one before hidden
    // again when the filter leaves it out.
    void CurrentChanged(QListWidget* list, QListWidgetItem* current, QListWidgetItem* previous);
    // The count beside the line edit, for the list shown.
    void ShowCount(const QListWidget* list);
    // A row's text changed without a refill (a rename): the texts the filter keeps of list are read again.
    void TextsChanged(const QListWidget* list);

    // Ctrl+F from anywhere in the panel: the focus goes to the line edit, its text selected. True when taken.
    bool TakeShortcut(QKeyEvent* event);
    // Escape in the line edit clears a typed text and goes no further. True when taken.
    bool TakeKey(QKeyEvent* event);

private:
    // What the filter did to one list: which rows it hides, and the current row it shows although it leaves
    // it out. Kept here, so a keystroke asks the list nothing about the rows it leaves alone.
    struct ListState {
        QListWidget* list = nullptr;
        std::vector<bool> hidden;
        int hiddenRows = 0;
        QListWidgetItem* kept = nullptr;
        // The rows' texts one after the other, read from the list at the first keystroke after a change of its
        // rows: a keystroke then reads them in order instead of visiting every item of a long list.
        std::vector<QChar> texts;
        std::vector<std::size_t> textEnds;
        bool textsRead = false;
    };
    static void ReadTexts(ListState& state);
    ListState* StateOf(const QListWidget* list);
    QString Typed() const;
    void SetHidden(ListState& state, int row, bool hide);
    void MarkKept(ListState& state, QListWidgetItem* item);

    QLineEdit* m_edit = nullptr;
    QLabel* m_countLabel = nullptr;
    ListState m_lists[2];
};

} // namespace ZD
