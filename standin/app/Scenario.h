#pragma once

#include "standin/app/SceneDocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace standin {

class MainWindow;
class Session;

// A scenario file: the scene to start from and the steps to run.
struct Scenario {
    QString path;
    QString folder; // relative scene paths start here
    SceneDocument scene;
    QJsonArray steps;
};

// Reads a scenario: {"scene": "sample" | "file.json" | {...}, "steps": [{"do": "<kind>", ...}, ...]}.
bool ReadScenario(const QString& path, Scenario& scenario, QString& error);
// A scene given as "sample", a path (relative to folder) or an inline object.
bool ResolveScene(const QJsonValue& value, const QString& folder, SceneDocument& document, QString& error);

// The panel's state as a person sees it: lists, combo box, buttons, check boxes, radio buttons, edit area,
// tab, section visibility, colours and tolerance.
QJsonObject PanelState(QWidget* section);

// Runs the steps of a scenario against the panel in the window, like a person at the keyboard and mouse.
class ScenarioRunner {
public:
    ScenarioRunner(Session& session, MainWindow& window, const QString& folder);

    // Runs every step; stops at the first that cannot be done. failedStep is its 1-based index.
    bool Run(const QJsonArray& steps, QString& error, int& failedStep, QString& failedKind);

    static QStringList StepKinds();

private:
    using Handler = std::function<bool(const QJsonObject&, QString&)>;

    bool RunStep(const QJsonObject& step, QString& error);
    void Settle();

    template <class T>
    T* Find(const QJsonObject& step, const char* key, QString& error, const char* fallback = nullptr);
    bool Reachable(QWidget* widget, const QString& name, bool needEnabled, QString& error);

    bool Click(const QJsonObject& step, QString& error);
    bool Tab(const QJsonObject& step, QString& error);
    bool Combo(const QJsonObject& step, QString& error);
    bool ListClick(const QJsonObject& step, QString& error);
    bool ListKey(const QJsonObject& step, QString& error);
    bool Edit(const QJsonObject& step, QString& error);
    bool EditCancel(const QJsonObject& step, QString& error);
    bool Color(const QJsonObject& step, QString& error);
    bool UndoRedo(const QJsonObject& step, bool undo, QString& error);
    bool Tolerance(const QJsonObject& step, QString& error);
    bool Select(const QJsonObject& step, QString& error);
    bool SetAvatar(const QJsonObject& step, QString& error);
    bool DialogMode(const QJsonObject& step, QString& error);
    bool LoadFile(const QJsonObject& step, QString& error);
    bool SetAnswer(const QJsonObject& step, QString& error);
    bool Pick(const QJsonObject& step, QString& error);
    bool ViewClick(const QJsonObject& step, bool drag, QString& error);
    bool TreeSelect(const QJsonObject& step, QString& error);
    bool ChooseAvatar(const QJsonObject& step, QString& error);
    bool Dump(const QJsonObject& step, QString& error);
    bool Wait(const QJsonObject& step, QString& error);

    Session& m_session;
    MainWindow& m_window;
    QString m_folder;
    std::map<QString, std::pair<QStringList, Handler>> m_handlers; // kind -> (allowed keys, handler)
};

} // namespace standin
