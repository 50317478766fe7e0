#pragma once

#include "standin/scenario/ScenarioRunner.h"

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

} // namespace standin
