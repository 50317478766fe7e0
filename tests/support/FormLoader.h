#pragma once

#include <QUiLoader>

namespace tq {

// Builds the widget library's classes the way the host's loader does, so a loaded form gets its real classes.
class FormLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;
};

} // namespace tq
