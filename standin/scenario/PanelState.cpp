#include "standin/scenario/PanelState.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/input/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace standin {

namespace {

QJsonObject EnabledChecked(const QAbstractButton* button, const QWidget* section)
{
    return QJsonObject{{QStringLiteral("checked"), button->isChecked()},
                       {QStringLiteral("enabled"), button->isEnabledTo(section)}};
}

} // namespace

QJsonObject PanelState(QWidget* section)
{
    QJsonObject state;
    if (!section)
        return state;
    state.insert(QStringLiteral("section"), QJsonObject{{QStringLiteral("visible"), section->isVisible()},
                                                        {QStringLiteral("enabled"), section->isEnabled()}});
    if (auto* area = section->findChild<QWidget*>(QStringLiteral("qtAutoHideMeshWidget")))
        state.insert(QStringLiteral("editArea"), QJsonObject{{QStringLiteral("visible"), area->isVisibleTo(section)}});
    if (auto* tabs = section->findChild<QTabWidget*>(QStringLiteral("qtTabWidget")))
        state.insert(QStringLiteral("tab"), tabs->currentIndex());

    QJsonObject lists;
    for (QListWidget* list : section->findChildren<QListWidget*>()) {
        if (list->objectName().isEmpty())
            continue;
        QJsonArray items;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            QJsonObject entry{{QStringLiteral("text"), item->text()},
                              {QStringLiteral("editable"), item->flags().testFlag(Qt::ItemIsEditable)}};
            const QVariant foreground = item->data(Qt::ForegroundRole);
            bool green = false;
            if (foreground.isValid()) {
                const QBrush brush = foreground.value<QBrush>();
                green = brush.color() == QColor(Qt::green) && brush.style() == Qt::SolidPattern;
                if (!green)
                    entry.insert(QStringLiteral("foreground"), brush.color().name());
            }
            entry.insert(QStringLiteral("green"), green);
            items.append(entry);
        }
        lists.insert(list->objectName(),
                     QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("current"), list->currentRow()}});
    }
    state.insert(QStringLiteral("lists"), lists);

    if (auto* combo = section->findChild<QComboBox*>(QStringLiteral("qtSortComboBox"))) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        state.insert(QStringLiteral("combo"),
                     QJsonObject{{QStringLiteral("items"), items},
                                 {QStringLiteral("current"),
                                  combo->currentIndex() < 0 ? QJsonValue() : QJsonValue(combo->currentText())},
                                 {QStringLiteral("enabled"), combo->isEnabledTo(section)}});
    }
    QJsonObject buttons;
    for (QPushButton* button : section->findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty())
            buttons.insert(button->objectName(), button->isEnabledTo(section));
    }
    state.insert(QStringLiteral("buttons"), buttons);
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
    for (QColorButton* button : section->findChildren<QColorButton*>()) {
        if (!button->objectName().isEmpty())
            colours.insert(button->objectName(), button->GetColor().name());
    }
    state.insert(QStringLiteral("colors"), colours);
    if (auto* tolerance = section->findChild<QComboDoubleSpinBox*>(QStringLiteral("qtToleranceComboDoubleSpinBox")))
        state.insert(QStringLiteral("tolerance"),
                     QJsonObject{{QStringLiteral("value"), tolerance->Value()},
                                 {QStringLiteral("enabled"), tolerance->isEnabledTo(section)}});
    const QLineEdit* editor = userinput::OpenItemEditor(section);
    state.insert(QStringLiteral("editor"), editor ? QJsonValue(editor->text()) : QJsonValue());
    return state;
}

} // namespace standin
