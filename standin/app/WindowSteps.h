#pragma once

#include "host/ZDTypes.h"
#include "standin/scenario/ScenarioRunner.h"

#include <QJsonObject>
#include <QPoint>

namespace standin {

class MainWindow;

// The application's scenario runner: the panel's and the host's steps, and those of the window, a viewport
// pick, a click or drag in the viewport, a click in the scene tree and a choice in the current-avatar box.
// After every step the window is brought up to date with the scene.
class WindowScenarioRunner : public ScenarioRunner {
public:
    WindowScenarioRunner(Session& session, MainWindow& window, const QString& folder);

protected:
    void Settle() override;

private:
    bool Pick(const QJsonObject& step, QString& error);
    bool ViewClick(const QJsonObject& step, bool drag, QString& error);
    bool TreeSelect(const QJsonObject& step, QString& error);
    bool ChooseAvatar(const QJsonObject& step, QString& error);

    MainWindow& m_window;
};

// The window's steps as the runner above reads them, written from what a person did there.
namespace steps {

QJsonObject ViewClick(ZD::ObjectHandle object, const QPoint& cell, Qt::KeyboardModifiers modifiers);
QJsonObject ViewDrag(ZD::ObjectHandle object, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers);
QJsonObject PickClear();
QJsonObject TreeSelect(ZD::ObjectHandle handle);
QJsonObject ChooseAvatar(ZD::ObjectHandle handle);

} // namespace steps

} // namespace standin
