/*
 * Takes a snapshot of a section widget and its descendants as one JSON object. Widgets are found
 * by type or by object name, and the object name becomes the key in the groups for lists, buttons,
 * check boxes, radio buttons and colours. Those groups are present even when empty, whereas the
 * edit area, tab, combo box, filter and tolerance are left out when their widgets do not exist.
 * The editor, focus and hint entries are always there and are null when there is nothing to show.
 */
#include "standin/scenario/PanelState.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/input/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace standin {

namespace {

// The enabled state is taken relative to the section, so disabling the section as a whole does not
// change it; that is reported once, under "section".
QJsonObject EnabledChecked(const QAbstractButton* button, const QWidget* section)
{
    return QJsonObject{{QStringLiteral("checked"), button->isChecked()},
                       {QStringLiteral("enabled"), button->isEnabledTo(section)}};
}

// Null stands for text that is not shown, which keeps it distinct from text that is shown but
// empty.
QJsonValue TextOrNull(const QString& text, bool shown)
{
    return shown ? QJsonValue(text) : QJsonValue();
}

// A name the panel gives: Qt's own inner widgets (the list's viewport "qt_scrollarea_viewport", the tab bar
// "qt_tabwidget_tabbar") and unnamed ones (an item editor) are parts of a named widget, not names of their own.
bool HasPanelName(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The widget with the keyboard focus, by the panel's name of it: the nearest widget from the focus up to the
// section that has one, else the section. Null when the focus is outside the section or nowhere.
QJsonValue FocusName(const QWidget* section)
{
    const QWidget* named = nullptr;
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        // The walk goes on after a name is found, because only meeting the section proves that the
        // focus lies inside it. For an unnamed editor in a list's viewport, the list is the first
        // widget with a panel name and stays the answer.
        if (!named && HasPanelName(widget))
            named = widget;
        if (widget == section)
            return (named ? named : section)->objectName();
    }
    return QJsonValue();
}

} // namespace

QJsonObject PanelState(QWidget* section)
{
    QJsonObject state;
    // Without a section the result is an empty object, with none of the groups that are otherwise
    // present.
    if (!section)
        return state;
    state.insert(QStringLiteral("section"), QJsonObject{{QStringLiteral("visible"), section->isVisible()},
                                                        {QStringLiteral("enabled"), section->isEnabled()}});
    // Visibility is relative to the section here, so an open edit area counts as visible even
    // while the section is hidden. The section's own entry above uses isVisible, which also
    // depends on its parents.
    if (auto* area = section->findChild<QWidget*>(QStringLiteral("qtAutoHideMeshWidget")))
        state.insert(QStringLiteral("editArea"), QJsonObject{{QStringLiteral("visible"), area->isVisibleTo(section)}});
    if (auto* tabs = section->findChild<QTabWidget*>(QStringLiteral("qtTabWidget")))
        state.insert(QStringLiteral("tab"), tabs->currentIndex());

    QJsonObject lists;
    for (QListWidget* list : section->findChildren<QListWidget*>()) {
        if (list->objectName().isEmpty())
            continue;
        QJsonArray items;
        // Hidden rows are listed too, so that a position in the array equals the row number in the
        // list and matches "current".
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            QJsonObject entry{{QStringLiteral("text"), item->text()},
                              {QStringLiteral("editable"), item->flags().testFlag(Qt::ItemIsEditable)}};
            const QVariant foreground = item->data(Qt::ForegroundRole);
            bool green = false;
            // An item without a colour of its own has no valid foreground: it counts as not green
            // and gets no "foreground" entry.
            if (foreground.isValid()) {
                const QBrush brush = foreground.value<QBrush>();
                // Green means exactly Qt::green in a solid brush. Any other brush is reported by
                // its colour name, so a patterned green one gives "green" false and "foreground"
                // "#00ff00".
                green = brush.color() == QColor(Qt::green) && brush.style() == Qt::SolidPattern;
                if (!green)
                    entry.insert(QStringLiteral("foreground"), brush.color().name());
            }
            entry.insert(QStringLiteral("green"), green);
            entry.insert(QStringLiteral("hidden"), list->isRowHidden(row));
            items.append(entry);
        }
        const QString placeholder = list->property("placeholderText").toString();
        // The placeholder is given only for a list with no rows at all. Rows that are merely
        // hidden still count, so a list filtered down to nothing has a null placeholder.
        lists.insert(list->objectName(),
                     QJsonObject{{QStringLiteral("items"), items},
                                 {QStringLiteral("current"), list->currentRow()},
                                 {QStringLiteral("placeholder"),
                                  TextOrNull(placeholder, list->count() == 0 && !placeholder.isEmpty())}});
    }
    state.insert(QStringLiteral("lists"), lists);

    if (auto* combo = section->findChild<QComboBox*>(QStringLiteral("qtSortComboBox"))) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // With no item chosen, "current" is null and not an empty string, which could be the text
        // of an item.
        state.insert(QStringLiteral("combo"),
                     QJsonObject{{QStringLiteral("items"), items},
                                 {QStringLiteral("current"),
                                  combo->currentIndex() < 0 ? QJsonValue() : QJsonValue(combo->currentText())},
                                 {QStringLiteral("enabled"), combo->isEnabledTo(section)}});
    }
    QJsonObject buttons;
    for (QPushButton* button : section->findChildren<QPushButton*>()) {
        if (button->objectName().isEmpty())
            continue;
        // The value has two shapes: a checkable button gives an object with "checked" and
        // "enabled", a plain one just a boolean for enabled. A reader of the snapshot has to
        // expect both.
        buttons.insert(button->objectName(), button->isCheckable() ? QJsonValue(EnabledChecked(button, section))
                                                                   : QJsonValue(button->isEnabledTo(section)));
    }
    state.insert(QStringLiteral("buttons"), buttons);
    const auto* filter = section->findChild<QLineEdit*>(QStringLiteral("qtFilterLineEdit"));
    const auto* count = section->findChild<QLabel*>(QStringLiteral("qtFilterCountLabel"));
    // One of the two widgets is enough for the entry; the part whose widget is absent is null.
    if (filter || count)
        state.insert(QStringLiteral("filter"),
                     QJsonObject{{QStringLiteral("text"), filter ? QJsonValue(filter->text()) : QJsonValue()},
                                 {QStringLiteral("count"), count ? QJsonValue(count->text()) : QJsonValue()}});
    QJsonObject checks;
    for (QCheckBox* box : section->findChildren<QCheckBox*>()) {
        if (!box->objectName().isEmpty())
            checks.insert(box->objectName(), EnabledChecked(box, section));
    }
    state.insert(QStringLiteral("checkBoxes"), checks);
    QJsonObject radios;
    for (QRadioButton* radio : section->findChildren<QRadioButton*>()) {
        if (!radio->objectName().isEmpty())
            radios.insert(radio->objectName(), EnabledChecked(radio, section));
    }
    state.insert(QStringLiteral("radioButtons"), radios);
    QJsonObject colours;
    // The name has the form "#rrggbb", so the alpha of a colour does not appear in the snapshot.
    for (QColorButton* button : section->findChildren<QColorButton*>()) {
        if (!button->objectName().isEmpty())
            colours.insert(button->objectName(), button->GetColor().name());
    }
    state.insert(QStringLiteral("colors"), colours);
    if (auto* tolerance = section->findChild<QComboDoubleSpinBox*>(QStringLiteral("qtToleranceComboDoubleSpinBox")))
        state.insert(QStringLiteral("tolerance"),
                     QJsonObject{{QStringLiteral("value"), tolerance->Value()},
                                 {QStringLiteral("enabled"), tolerance->isEnabledTo(section)}});
    // An open editor with nothing in it gives an empty string, and no open editor gives null.
    const QLineEdit* editor = userinput::OpenItemEditor(section);
    state.insert(QStringLiteral("editor"), editor ? QJsonValue(editor->text()) : QJsonValue());
    state.insert(QStringLiteral("focus"), FocusName(section));
    const auto* hint = section->findChild<QLabel*>(QStringLiteral("qtGroupHintLabel"));
    // This uses isVisible, not visibility relative to the section, so a hint in a hidden section
    // or window is null even if the label itself was not hidden.
    state.insert(QStringLiteral("hint"), hint ? TextOrNull(hint->text(), hint->isVisible()) : QJsonValue());
    return state;
}

} // namespace standin
