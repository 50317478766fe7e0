#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace standin {

class Session;

// Runs the steps of a scenario: each step is read from its JSON and done as a person at the panel does it
// (standin/input's actions) or as the host does it (the session's host events and answers). The table of
// step kinds is the runner's own; the application adds the steps of its window to it.
class ScenarioRunner {
public:
    // The handler of a step: false with error set when the step cannot be done.
    using Handler = std::function<bool(const QJsonObject& step, QString& error)>;

    // section gives the panel the steps act on (null: there is none); relative scene paths start at folder.
    ScenarioRunner(Session& session, std::function<QWidget*()> section, const QString& folder);
    virtual ~ScenarioRunner() = default;

    // Runs every step; stops at the first that cannot be done. failedStep is its 1-based index.
    bool Run(const QJsonArray& steps, QString& error, int& failedStep, QString& failedKind);
    // Runs one step and lets the events it caused run.
    bool RunStep(const QJsonValue& step, QString& error);

    // Adds a kind of step that takes the given keys (besides "do" and "note").
    void AddStep(const QString& kind, QStringList keys, Handler handler);
    // The kinds of step this runner knows, in the order they were added.
    QStringList StepKinds() const;

protected:
    // Processes posted events, deferred deletes included; an application also brings its window up to date.
    virtual void Settle();

    Session& m_session;

private:
    struct Kind {
        QString name;
        QStringList keys; // with "do" and "note"
        Handler handler;
    };

    bool Dispatch(const QJsonObject& step, QString& error);
    QWidget* Section() const;
    template <class T>
    T* Find(const QJsonObject& step, const char* fallback, QString& error) const;

    // What a person does on the panel.
    bool Click(const QJsonObject& step, QString& error);
    bool Tab(const QJsonObject& step, QString& error);
    bool Combo(const QJsonObject& step, QString& error);
    bool ListClick(const QJsonObject& step, bool twice, QString& error);
    bool ListKey(const QJsonObject& step, QString& error);
    bool Key(const QJsonObject& step, QString& error);
    bool Type(const QJsonObject& step, QString& error);
    bool Edit(const QJsonObject& step, QString& error);
    bool EditCancel(const QJsonObject& step, QString& error);
    bool Color(const QJsonObject& step, QString& error);
    bool UndoRedo(const QJsonObject& step, bool undo, QString& error);
    bool Tolerance(const QJsonObject& step, QString& error);
    // What the host does, and what it answers.
    bool Select(const QJsonObject& step, QString& error);
    bool SetAvatar(const QJsonObject& step, QString& error);
    bool DialogMode(const QJsonObject& step, QString& error);
    bool LoadFile(const QJsonObject& step, QString& error);
    bool SetAnswer(const QJsonObject& step, QString& error);
    bool Dump(const QJsonObject& step, QString& error);
    bool Wait(const QJsonObject& step, QString& error);

    std::function<QWidget*()> m_section;
    QString m_folder;
    std::vector<Kind> m_kinds;
};

} // namespace standin
