/*
 * Sends typing and drags to Qt widgets as events and works out where a click or an edit should go.
 * ClickPoint and OpenItemEditor only look things up, while TypeText and DragMouse deliver their
 * events before they return. None of them checks that a widget is enabled or holds the focus; that
 * is left to the caller.
 */
#include "standin/input/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>

namespace userinput {

QPoint ClickPoint(QWidget* target)
{
    QPoint where = target->rect().center();
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        const bool isCheck = qobject_cast<QCheckBox*>(target) != nullptr;
        const bool isRadio = qobject_cast<QRadioButton*>(target) != nullptr;
        if (isCheck || isRadio) {
            QStyleOptionButton option;
            // The style needs text and icon to work out the clickable part. In a check box 300
            // wide whose indicator and label take up 80, the widget's middle near 150 would miss
            // both.
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            const QRect area = target->style()->subElementRect(
                isCheck ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option, target);
            if (area.isValid())
                where = area.center();
        }
    }
    return where;
}

QLineEdit* OpenItemEditor(QWidget* section)
{
    if (!section)
        return nullptr;
    // The current tab's list first: that is where an editor opened by the panel lives.
    QList<QListWidget*> lists = section->findChildren<QListWidget*>();
    // The sort is stable, so lists that are equally visible keep the order in which findChildren
    // gave them.
    std::stable_sort(lists.begin(), lists.end(),
                     [](QListWidget* a, QListWidget* b) { return a->isVisible() && !b->isVisible(); });
    for (QListWidget* list : lists) {
        // Item views create their editors as children of the viewport. A closed one may linger
        // hidden until it is deleted, hence the visibility check.
        for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
    }
    return nullptr;
}

void TypeText(QWidget* widget, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Printable ASCII only: a tab or line break takes the path below and arrives as text, not
        // as the Tab or Return key.
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        const int length = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        // Skips the second half of a surrogate pair: a length of 2 adds 1 here and the loop adds
        // the other.
        i += length - 1;
    }
}

void DragMouse(QWidget* widget, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = from + (to - from) * i / 4;
        // Built by hand because QTest::mouseMove takes no modifiers. A move has no button of its
        // own, but the left one is reported as held. Dragging from 0 to 100 moves to 25, 50, 75
        // and 100, so the release happens where the last move ended.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
}

} // namespace userinput
