#pragma once

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class QListWidget;

// The steps of a scenario as the runner reads them, written from what a person did: each writer sits beside
// the reader of its kind (the panel's in PanelSteps.cpp, the host's in HostSteps.cpp, the window's in
// WindowSteps), so the two cannot disagree on a step's keys.
namespace standin::steps {

// The panel.
QJsonObject Click(const QString& name);
QJsonObject Tab(const QString& name, int index);
QJsonObject Combo(const QString& name, const QString& text);
// A click on the list's row, named by its text when it is the first row with that text, else by its number.
QJsonObject ListClick(const QListWidget& list, int row);
QJsonObject ListDoubleClick(const QListWidget& list, int row);
// key as a key sequence's portable text ("Down", "Ctrl+F").
QJsonObject ListKey(const QString& name, const QString& key);
QJsonObject Key(const QString& name, const QString& key);
QJsonObject Type(const QString& name, const QString& text);
QJsonObject Edit(const QString& text);
QJsonObject EditCancel();
// "#rrggbb", or "#aarrggbb" for a colour that is not opaque.
QJsonObject Color(const QString& name, const QColor& colour);
QJsonObject Undo(const QString& name);
QJsonObject Redo(const QString& name);
QJsonObject ToleranceValue(const QString& name, double value);
QJsonObject ToleranceTyped(const QString& name, const QString& text);

// The host.
QJsonObject DialogMode(int mode);
// scene: undefined for none (FileLoaded on the scene there is), else as a scenario's "scene".
QJsonObject LoadFile(const QJsonValue& scene = QJsonValue(QJsonValue::Undefined));
QJsonObject Play();
QJsonObject Stop();

} // namespace standin::steps
