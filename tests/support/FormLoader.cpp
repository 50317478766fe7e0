/*
 * Creates two custom widget classes by exact name and leaves every other class to QUiLoader.
 */
#include "tests/support/FormLoader.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"

namespace tq {

QWidget* FormLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    QWidget* created = nullptr;
    if (className == QLatin1String("QColorButton"))
        created = new QColorButton(parent);
    else if (className == QLatin1String("QComboDoubleSpinBox"))
        created = new QComboDoubleSpinBox(parent);
    else
        return QUiLoader::createWidget(className, parent, name);
    // The base loader's createWidget is bypassed for these two classes, so the object name must be
    // set here.
    created->setObjectName(name);
    return created;
}

} // namespace tq
