#pragma once

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace ZD {

// The filter above the group lists: its line edit, its count label and the rows it hides in each list. It
// hides rows only (nothing is removed, the current item stays what it is) and asks the host nothing. A form
// without the line edit has no filter: every call then leaves the lists alone.
class CGroupListFilter {
public:
    // Finds "qtFilterLineEdit" and "qtFilterCountLabel" among the form's widgets under panel.
    void Bind(QWidget* panel, QListWidget* general, QListWidget* semi);

    QLineEdit* LineEdit() const { return m_edit; }

    // Hides the rows of list that the typed text leaves out and shows the others.
    void ApplyTo(QListWidget* list);
    // Shows the row that an editor opens on, whether the filter leaves it out or not.
    void ShowRow(QListWidget* list, QListWidgetItem* item);
    // The count beside the line edit, for the list shown.
    void ShowCount(const QListWidget* list);

    // Ctrl+F from anywhere in the panel: the focus goes to the line edit, its text selected. True when taken.
    bool TakeShortcut(QKeyEvent* event);
    // Escape in the line edit clears a typed text and goes no further. True when taken.
    bool TakeKey(QKeyEvent* event);

private:
    int& HiddenRowsOf(const QListWidget* list);

    QLineEdit* m_edit = nullptr;
    QLabel* m_countLabel = nullptr;
    QListWidget* m_general = nullptr;
    QListWidget* m_semi = nullptr;
    int m_generalHiddenRows = 0;
    int m_semiHiddenRows = 0;
};

} // namespace ZD
