#pragma once

// Shared between the two widgets of the library and their accessible interfaces; not part of its API.

#include <QColor>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace krwidgets {

// The spin box inside QComboDoubleSpinBox. A class of its own, so that assistive technology gets the
// interface of Accessibility.cpp for it (its owner's name, Increase and Decrease) instead of Qt's.
class ComboSpinBoxField : public QDoubleSpinBox {
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QLineEdit* Editor() const { return lineEdit(); }
};

// A colour as the user reads it: "#rrggbb", and its opacity when it is translucent.
QString ColourName(const QColor& colour, const QLocale& locale);

} // namespace krwidgets
