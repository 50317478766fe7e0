#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

// What a person does with the panel's widgets, as mouse and key events: shared by the stand-in host
// application's scenario runner and the tests, so that both act alike.
namespace userinput {

// Where a person clicks the widget to press it: its middle, or for check boxes and radio buttons the middle
// of the indicator and label, the only part they react on.
QPoint ClickPoint(QWidget* target);

// The visible item editor open in one of the section's lists (a visible list's first), or null.
QLineEdit* OpenItemEditor(QWidget* section);

// Types text as key presses. QTest only knows how to press the keys of ASCII characters; any other
// character (a surrogate pair counted as one) arrives as a key press that carries its text, the way an
// input method hands it over.
void TypeText(QWidget* widget, const QString& text);

// A left-button drag from one point of the widget to another, with moves between, the keys held throughout.
void DragMouse(QWidget* widget, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers);

} // namespace userinput
