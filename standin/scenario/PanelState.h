#pragma once

#include <QJsonObject>

class QWidget;

namespace standin {

// The panel's state as a person sees it: lists (rows hidden or not, placeholder text), combo box, buttons
// (checked or not where they are checkable), check boxes, radio buttons, edit area, tab, section visibility,
// filter, colours, tolerance, the open item editor, the open hint and the widget with the keyboard focus.
QJsonObject PanelState(QWidget* section);

} // namespace standin
