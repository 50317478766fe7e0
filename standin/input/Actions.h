#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class QColorButton;
class QComboBox;
class QComboDoubleSpinBox;
class QListWidget;
class QTabWidget;

// What a person can do on the panel, each as one action that either happens, as the mouse and keyboard make
// it happen, or is refused with the reason a person would give: the widget cannot be seen, it is disabled, the
// row or item is not there. The application's scenario runner and the tests' fixture both act through these.
//
// A widget a person cannot see cannot be reached. A disabled widget cannot be used, except that a click on a
// disabled button is still delivered and, as for a person, does nothing. A click reaches its widget whether its
// window is active or not; a key goes to the active window's focus widget, so the actions that press keys first
// make the widget's window the active one (a display without a window manager activates nothing by itself) and
// give it the focus, and are refused when either does not happen. The actions do not process events afterwards:
// the caller settles (item editors commit through the event loop).
namespace userinput {

class Result {
public:
    static Result Done() { return Result(QString(), true); }
    static Result Refused(const QString& reason) { return Result(reason, false); }

    bool Ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    // Why the action was refused; empty when it was done.
    const QString& Error() const { return m_error; }

private:
    Result(const QString& error, bool ok) : m_error(error), m_ok(ok) {}

    QString m_error;
    bool m_ok;
};

// A value as a message echoes it: at most its first 200 characters, then how long it is.
QString Elided(const QString& text);
// The value, elided, in double quotes.
QString Quoted(const QString& text);
// The values, each elided, the first 20 of them, joined with commas.
QString Listed(const QStringList& values);

// The object of the panel named name (the panel itself when it has that name), as a T. When there is none, the
// error lists the names it could have meant (of the wanted class, when given).
QObject* FindObject(QWidget* panel, const QString& name, QString& error, const QMetaObject* wanted = nullptr);
template <class T>
T* Find(QWidget* panel, const QString& name, QString& error)
{
    QObject* found = FindObject(panel, name, error, &T::staticMetaObject);
    if (!found)
        return nullptr;
    T* typed = qobject_cast<T*>(found);
    if (!typed)
        error = QStringLiteral("%1 is a %2, not a %3")
                    .arg(Quoted(name), QLatin1String(found->metaObject()->className()),
                         QLatin1String(T::staticMetaObject.className()));
    return typed;
}

// Whether a person can reach the widget: it is visible and, when needEnabled, enabled.
Result Reach(const QWidget* widget, bool needEnabled);
// Makes the widget's window the active one, as a window manager does when a person clicks into it, and waits
// for it; refused when it does not become active.
Result ActivateWindow(QWidget* widget);

// A left click where the widget reacts (buttons, check boxes, radio buttons). A colour button is refused: its
// click opens a modal dialog; choose its colour with ChooseColor.
Result ClickButton(QWidget* target);
// A left click on the row's middle, after scrolling it into view; twice: a double-click there (a click, then the
// double-click event in place of the second press and its release, as the window system delivers them).
Result ClickListRow(QListWidget* list, int row, bool twice = false);
// The first row whose text is text.
Result ClickListItem(QListWidget* list, const QString& text, bool twice = false);
// A key press on any widget a person can reach (a list among them), which takes the focus first; the key is
// given as a key sequence's text ("Down", "F2", "Ctrl+A").
Result PressKey(QWidget* target, const QString& key);
// Text typed at the cursor of the widget (a line edit), which takes the focus first; nothing is replaced.
Result TypeInto(QWidget* target, const QString& text);
// A click on the tab in the tab bar: only a visible tab bar's enabled tab can be chosen.
Result ChooseTab(QTabWidget* tabs, int index);
// A choice in the combo box's drop-down of the item with exactly this text.
Result ChooseComboItem(QComboBox* combo, const QString& text);
// In the open item editor of the panel's lists: select all, type text and press Return / press Escape.
Result CommitEditor(QWidget* panel, const QString& text);
Result CancelEditor(QWidget* panel);
// An accepted colour dialog of the colour button with this colour.
Result ChooseColor(QColorButton* button, const QColor& colour);
// The colour button's undo and redo.
Result UndoColor(QColorButton* button);
Result RedoColor(QColorButton* button);
// The tolerance set to a value (as stepping it or picking a preset ends up); or text typed into its spin box and
// confirmed with Return.
Result SetTolerance(QComboDoubleSpinBox* box, double value);
Result TypeTolerance(QComboDoubleSpinBox* box, const QString& text);

} // namespace userinput
