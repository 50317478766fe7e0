#pragma once

#include <QJsonObject>

class QWidget;

namespace standin {

// The panel's state as a person sees it: lists, combo box, buttons, check boxes, radio buttons, edit area,
// tab, section visibility, colours, tolerance and the open item editor.
QJsonObject PanelState(QWidget* section);

} // namespace standin
