#pragma once

#include "host/ZDTypes.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboDoubleSpinBox;
class QKeyEvent;
class QMouseEvent;
class QColorButton;
class QLineEdit;
class QListWidget;
class QWidget;

namespace standin {

class MainWindow;
class Session;
struct SceneDocument;
struct ViewGesture;

// Turns what a person does in the window into the scenario that replays it: each action on the panel, in the
// viewport, the scene tree, the avatar box and the host's menus becomes the step the runner does it with, in
// order. It watches the input events the window and the panel receive (before they arrive) and the signals
// that only a person's choice emits (a combo box's activation, a colour button's change). What it cannot
// express as a step is listed instead of guessed.
class Recorder : public QObject {
    Q_OBJECT
public:
    // A colour button's history key being delivered.
    enum class Pending { None, Undo, Redo };

    // scene: the scene the session starts with, as a scenario's "scene" (see SceneValue).
    Recorder(MainWindow& window, Session& session, const QJsonValue& scene);
    ~Recorder() override;

    // "sample" for the sample scene, else the scene file's object inline (its path when it cannot be read).
    static QJsonValue SceneValue(const SceneDocument& document);

    const QJsonArray& Steps() const { return m_steps; }
    // What a person did that no step replays.
    const QStringList& Unrecorded() const { return m_unrecorded; }
    // The scenario file's text.
    QByteArray Text() const;
    bool Write(const QString& path, QString& error) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Append(const QJsonObject& step);
    void NotRecorded(const QString& what);
    // An item editor still open when the person turns elsewhere is committed as by Return.
    void FinishEditor();
    // Input that changes a tab, the tree's selection, a colour's history or a typed tolerance while it is
    // delivered; armed until the event loop runs again.
    void Arm();
    // A press or key in the scene tree: the choice it makes is recorded.
    void ArmTree();

    bool InSection(const QObject* object) const;
    QString NameOf(const QWidget* widget) const;
    QListWidget* ListOfViewport(const QObject* object) const;
    QLineEdit* ItemEditor(const QObject* object) const;
    QComboDoubleSpinBox* ToleranceOf(const QObject* object) const;

    void OnMousePress(QWidget* target, const QMouseEvent& event);
    void OnMouseRelease(QWidget* target, const QMouseEvent& event);
    void OnDoubleClick(QWidget* target, const QMouseEvent& event);
    void OnKeyPress(QWidget* target, const QKeyEvent& event);
    void OnGesture(const ViewGesture& gesture);
    void ConnectPanel();
    void ConnectWindow();

    MainWindow& m_window;
    Session& m_session;
    QJsonValue m_scene;
    QJsonArray m_steps;
    QStringList m_unrecorded;
    QPointer<QWidget> m_section;

    // A key press is seen once, however often it is passed on to the parents.
    const QEvent* m_lastKey = nullptr;
    int m_lastKeyCode = 0;
    ulong m_lastKeyTime = 0;
    QPointer<QLineEdit> m_finishedEditor;
    bool m_armed = false;
    bool m_treeInput = false;
    bool m_tabInput = false;
    ZD::ObjectHandle m_selectedBefore = 0;
    Pending m_colorKey = Pending::None;
    QPointer<QComboDoubleSpinBox> m_typedTolerance;
    QString m_typedText;
};

} // namespace standin
