// The maker's two custom widgets as a user and the section meet them: the colour button with its
// history and undo/redo functions, and the spin box with its preset drop-down.

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "tests/support/WarningGuard.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The offscreen platform reports features it lacks (size hints, raise, keyboard grabs of popups) as
// warnings whenever a window with a layout, a dialog or a menu is shown. They say nothing about the
// widgets; everything else still reaches the warning guard.
QtMessageHandler g_guardHandler = nullptr;

// Message handler that sits in front of the warning guard. qInstallMessageHandler takes a plain
// function pointer, so the handler to forward to is kept in a global variable and not in a
// capture.
void DropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Type and prefix must both match. A critical message with the same wording, or a warning that
    // merely contains the phrase further on, still goes to the guard.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    // Null until InstallGuards has stored the guard; a message that arrives before then ends here.
    if (g_guardHandler)
        g_guardHandler(type, context, message);
}

// The order matters: the guard goes in first, so that the filter installed second gets it back as
// the previous handler and can pass on what it does not drop. The other way round the guard would
// see the platform messages first.
void InstallGuards()
{
    tq::installWarningGuard();
    QtMessageHandler previous = qInstallMessageHandler(DropPlatformLimitations);
    // If the filter was already the current handler, storing it here would make it forward to
    // itself without end.
    if (previous != DropPlatformLimitations)
        g_guardHandler = previous;
}

// Gives #aarrggbb, alpha first, so comparisons of log entries see a change of alpha too: QColor(0,
// 0, 255, 100) becomes "#640000ff".
QString Hex(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// Alpha comes first in these strings. QColor reads the same form back, so they serve both as
// arguments of the operations in RunOps and as expected log entries.
const QString kWhite = QStringLiteral("#ffffffff");
const QString kRed = QStringLiteral("#ffff0000");
const QString kGreen = QStringLiteral("#ff00ff00");

// Records the four functions and every ColorChanged, each with the colour shown at that moment.
struct HistoryLog {
    QStringList entries;

    // The installed functions and the slot keep a pointer to this log and to the button. The log
    // must therefore stay where it is after this call and exist for as long as the button may
    // still call them.
    void Install(QColorButton& button)
    {
        QColorButton* b = &button;
        // The colour is read when the function runs, which is what tells "before" from "after".
        // With red shown over white, an undo logs "first" with red, then "changed" and "third"
        // with white.
        button.SetUndoRedoFunctions([this, b] { entries << QStringLiteral("first ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("second ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("third ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("fourth ") + Hex(b->GetColor()); });
        // The button is also the context object, so the connection ends with it.
        QObject::connect(&button, &QColorButton::ColorChanged, &button,
                         [this, b] { entries << QStringLiteral("changed ") + Hex(b->GetColor()); });
    }
};

// Ops: "set #argb", "user #argb", "undo", "redo", "clear".
void RunOps(QColorButton& button, const QStringList& ops)
{
    // The operations run strictly in order. An unknown one marks the test as failed, but QFAIL
    // leaves this helper alone, so the calling test carries on with its own checks.
    for (const QString& op : ops) {
        // "undo", "redo" and "clear" give a single part; the second part is read for "set" and
        // "user" alone, which must therefore have an argument. A text that names no colour, as in
        // "set invalid", becomes an invalid QColor and tests that case.
        const QStringList parts = op.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("set"))
            button.SetColor(QColor(parts[1]));
        else if (parts[0] == QLatin1String("user"))
            button.ApplyUserColor(QColor(parts[1]));
        else if (parts[0] == QLatin1String("undo"))
            button.Undo();
        else if (parts[0] == QLatin1String("redo"))
            button.Redo();
        else if (parts[0] == QLatin1String("clear"))
            button.ClearHistory();
        else
            QFAIL(qPrintable(QStringLiteral("unknown op ") + op));
    }
}

// Runs action, which opens a modal dialog or menu; handle() gets the first visible top-level T and
// must close it. Returns whether one was found.
template <class T>
bool WithPopup(const std::function<void()>& action, const std::function<void(T*)>& handle)
{
    QObject context; // ends pending polls when action opened nothing
    bool found = false;
    // The first look comes at once and the others 10 ms apart, so 300 looks give a popup about
    // three seconds to appear.
    int triesLeft = 300;
    // The function refers to itself and to the locals around it by reference so that it can queue
    // its own next run. Timers are tied to the context object, hence none of them fires once these
    // locals are gone.
    std::function<void()> poll = [&] {
        // The list also holds hidden windows, such as a menu that exists but has not been opened,
        // so the type alone is not enough to pick the popup.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            T* popup = qobject_cast<T*>(widget);
            if (popup && popup->isVisible()) {
                // Set before the handler runs, and followed by a return without a new timer, so
                // the handler is called once at most.
                found = true;
                handle(popup);
                return;
            }
        }
        if (--triesLeft > 0)
            QTimer::singleShot(10, &context, poll);
    };
    // Queued before the action starts, because a modal dialog or menu keeps the action from
    // returning. The timer then fires inside the popup's own event loop, which is the one place
    // from which it can be closed.
    QTimer::singleShot(0, &context, poll);
    // With a blocking popup this returns after the handler has closed it, so the result below is
    // final by then.
    action();
    return found;
}

// Names and describes a widget as a form does; the label, when there is one, is its buddy.
void AsInForm(QWidget* widget, const QString& label, const QString& name, const QString& description,
              const QString& tip)
{
    // The label becomes a sibling of the widget and is owned by their common parent, so a widget
    // that gets a label here needs a parent; otherwise nothing would delete the label.
    if (!label.isEmpty())
        (new QLabel(label, widget->parentWidget()))->setBuddy(widget);
    // Set even when empty: an empty text is the same as none given, which is how the rows ask for
    // the fallback to label or tooltip.
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    widget->setToolTip(tip);
}

// Qt caches the interface for the object and deletes it together with the object. Callers must not
// delete it, and may keep it while the widget lives.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QStringList ActionNames(QObject* object)
{
    QAccessibleInterface* iface = Accessible(object);
    // A missing interface and one without actions both give an empty list, so a caller's check
    // that an action is present fails instead of crashing.
    return iface && iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
}

// What a person sees when resting the mouse on the widget.
QString ShownToolTip(QWidget* widget)
{
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    // Sending the event by hand skips the hover delay. sendEvent delivers it before returning, so
    // the tip can be read on the next line; the event carries the global position as well because
    // tips are placed in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Counts the key presses that reach the object it watches.
class KeyCounter : public QObject {
public:
    // Counts presses, not releases, so one simulated key click adds one.
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // False lets the event travel on, so watching an object does not change what it does with
        // its keys.
        return false;
    }
};

// A language in which one text of the widget library reads otherwise.
class OneTextTranslator : public QTranslator {
public:
    // Context and source are kept as bare pointers, not copied. They must outlive the translator,
    // as string literals do.
    OneTextTranslator(const char* context, const char* source, QString translation)
        : m_context(context), m_source(source), m_translation(std::move(translation))
    {
    }

    // No translation file is loaded, so the base class would report itself empty.
    // installTranslator would then return false and send no language change, and the widgets would
    // never ask for their texts again.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "not known here": Qt then tries the next translator and in the end
        // falls back to the source text. Thus just the one text changes.
        return qstrcmp(context, m_context) == 0 && qstrcmp(source, m_source) == 0 ? m_translation : QString();
    }

private:
    const char* m_context;
    const char* m_source;
    QString m_translation;
};

// Renders the widget into an image, which works without a visible window. The centre is taken from
// the image and not from the widget, since on a scaled screen the image has more pixels than the
// widget has units.
QColor CentrePixel(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// QtTest runs the private slots in the order they are declared here. A slot ending in _data fills
// the table for the slot of the same name without that ending, which then runs once for each row;
// the two names must match exactly.
class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the message handlers are in place before any widget is
    // made.
    void initTestCase() { InstallGuards(); }
    // Runs after each row as well as after tests without rows, so an unexpected warning is charged
    // to the row that caused it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void colourButtonDefaults();
    void userChoiceAndSetColorEmitOnRealChange_data();
    void userChoiceAndSetColorEmitOnRealChange();
    void undoRedoRestoreColours();
    void newChangeDropsRedo();
    void undoRedoFunctionsOrder_data();
    void undoRedoFunctionsOrder();
    void emptyFunctionsAreSkipped();
    void buttonDestroyedInsideColorChanged();
    void historyShortcuts_data();
    void historyShortcuts();
    void shortcutsWinOverWindowActions();
    void dialogOpensAndCancelChangesNothing_data();
    void dialogOpensAndCancelChangesNothing();
    void acceptedDialogIsUserChoice_data();
    void acceptedDialogIsUserChoice();
    void paintsSwatch();
    void paintsCheckerboardUnderTranslucentColour();
    void paintsFocusFrame();
    void firstColourIsTheOldest_data();
    void firstColourIsTheOldest();
    void tooltipShowsColour_data();
    void tooltipShowsColour();
    void colourButtonAccessible_data();
    void colourButtonAccessible();
    void colourButtonPressAction_data();
    void colourButtonPressAction();

    void spinDefaults();
    void spinSetValue_data();
    void spinSetValue();
    void spinTypedValue();
    void spinArrowKeysStep_data();
    void spinArrowKeysStep();
    void spinPresetChosenByMouse();
    void spinPresetByKeyboard();
    void spinPresetOutsideRange();
    void spinFocusGoesToSpinBox();
    void spinDisabled();
    void spinFieldCarriesOwnersName_data();
    void spinFieldCarriesOwnersName();
    void spinFieldValue();
    void spinFieldText();
    void spinIncreaseActsAsUpKey_data();
    void spinIncreaseActsAsUpKey();
    void presetButtonAccessible();
    void qtWidgetsKeepTheirOwnInterfaces();
    void interfacesFromTheFirstWidgetOn_data();
    void interfacesFromTheFirstWidgetOn();
};

// What a button offers before anything has been set: a valid colour, no history in either
// direction, and sizes a layout can work with.
void TestWidgets::colourButtonDefaults()
{
    QColorButton button;
    // Strong focus means that both Tab and a click give the button the focus, which its keyboard
    // shortcuts depend on.
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    QVERIFY(button.GetColor().isValid());
    QVERIFY(!button.CanUndo());
    QVERIFY(!button.CanRedo());
    QVERIFY(!button.sizeHint().isEmpty());
    QVERIFY(!button.minimumSizeHint().isEmpty());
}

// The same five cases go through SetColor and through ApplyUserColor, because both must agree on
// what counts as a change. The number column is how many signals are expected, the last one the
// colour held afterwards.
void TestWidgets::userChoiceAndSetColorEmitOnRealChange_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("next");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QColor>("shown");

    for (bool byUser : {false, true}) {
        const char* who = byUser ? "user" : "SetColor";
        QTest::addRow("%s: new colour", who) << byUser << QColor(Qt::red) << QColor(Qt::blue) << 1 << QColor(Qt::blue);
        QTest::addRow("%s: same colour", who) << byUser << QColor(Qt::red) << QColor(Qt::red) << 0 << QColor(Qt::red);
        QTest::addRow("%s: only alpha differs", who)
            << byUser << QColor(255, 0, 0, 255) << QColor(255, 0, 0, 128) << 1 << QColor(255, 0, 0, 128);
        // HSV (0, 255, 255) is pure red. QColor's own comparison calls the two different because
        // their colour models differ, so this row holds when the button compares the rgba values.
        QTest::addRow("%s: same rgba as HSV", who)
            << byUser << QColor(255, 0, 0) << QColor::fromHsv(0, 255, 255) << 0 << QColor(255, 0, 0);
        // An invalid QColor reads as opaque black in rgba. It must be refused by its validity, or
        // the button would turn black.
        QTest::addRow("%s: invalid colour ignored", who)
            << byUser << QColor(Qt::red) << QColor() << 0 << QColor(Qt::red);
    }
}

void TestWidgets::userChoiceAndSetColorEmitOnRealChange()
{
    QFETCH(bool, byUser);
    QFETCH(QColor, start);
    QFETCH(QColor, next);
    QFETCH(int, emitted);
    QFETCH(QColor, shown);

    QColorButton button;
    button.SetColor(start);
    // Attached after the starting colour was set, so that change is not counted.
    QSignalSpy spy(&button, &QColorButton::ColorChanged);
    if (byUser)
        button.ApplyUserColor(next);
    else
        button.SetColor(next);
    QCOMPARE(spy.count(), emitted);
    // Compared as rgba so that the result does not depend on the colour model the button happens
    // to store.
    QCOMPARE(button.GetColor().rgba(), shown.rgba());
}

// Red is the starting colour, then blue and green follow. Two undos lead back to red, two redos
// forward to green, and one step too many at either end must neither change the colour nor emit.
void TestWidgets::undoRedoRestoreColours()
{
    QColorButton button;
    button.SetColor(Qt::red);
    button.ApplyUserColor(Qt::blue);
    button.ApplyUserColor(Qt::green);
    // Made after the setup, so the counts below cover undo and redo alone: 2 after the two undos,
    // 4 after the two redos.
    QSignalSpy spy(&button, &QColorButton::ColorChanged);

    button.Undo();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(button.GetColor(), QColor(Qt::blue));
    button.Undo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(button.GetColor(), QColor(Qt::red));
    QVERIFY(!button.CanUndo());
    // Nothing is left to undo: the count stays at 2 and the colour at red.
    button.Undo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(button.GetColor(), QColor(Qt::red));

    button.Redo();
    QCOMPARE(button.GetColor(), QColor(Qt::blue));
    button.Redo();
    QCOMPARE(button.GetColor(), QColor(Qt::green));
    QCOMPARE(spy.count(), 4);
    QVERIFY(!button.CanRedo());
    button.Redo();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(button.GetColor(), QColor(Qt::green));
}

// After red, green and an undo, green waits to be redone. Choosing blue from there replaces that
// branch, so redo has nothing to do and the next undo leads to red, not to green.
void TestWidgets::newChangeDropsRedo()
{
    QColorButton button;
    button.SetColor(Qt::red);
    button.SetColor(Qt::green);
    button.Undo();
    QVERIFY(button.CanRedo());
    button.ApplyUserColor(Qt::blue);
    QVERIFY(!button.CanRedo());
    QSignalSpy spy(&button, &QColorButton::ColorChanged);
    button.Redo();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.GetColor(), QColor(Qt::blue));
    button.Undo();
    QCOMPARE(button.GetColor(), QColor(Qt::red));
}

// Fixes when the four functions run: the first before an undo, the second before a redo, the third
// after the signal of either, and the fourth before history is dropped, whether by a new colour
// after an undo or by a clear. The colour in each entry is the one shown at that moment.
void TestWidgets::undoRedoFunctionsOrder_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");

    const QString& white = kWhite;
    const QString& red = kRed;
    const QString& green = kGreen;
    const QString blue = QStringLiteral("#ff0000ff");
    // These helpers build the texts RunOps reads and HistoryLog writes. For "set" and "user" the
    // colour is the one asked for; for the others it is the one the button shows when the entry is
    // written.
    const auto set = [](const QString& c) { return QStringLiteral("set ") + c; };
    const auto user = [](const QString& c) { return QStringLiteral("user ") + c; };
    const auto changed = [](const QString& c) { return QStringLiteral("changed ") + c; };
    const auto first = [](const QString& c) { return QStringLiteral("first ") + c; };
    const auto second = [](const QString& c) { return QStringLiteral("second ") + c; };
    const auto third = [](const QString& c) { return QStringLiteral("third ") + c; };
    const auto fourth = [](const QString& c) { return QStringLiteral("fourth ") + c; };

    QTest::newRow("undo with nothing to undo") << QStringList{} << QStringList{"undo"} << QStringList{};
    QTest::newRow("redo with nothing to redo") << QStringList{set(red)} << QStringList{"redo"} << QStringList{};
    // A plain change with nothing to redo drops nothing, so it shows up as a signal alone.
    QTest::newRow("changes call none") << QStringList{} << QStringList{set(red), user(green)}
                                       << QStringList{changed(red), changed(green)};
    QTest::newRow("undo: first before, third after the signal")
        << QStringList{set(red)} << QStringList{"undo"} << QStringList{first(red), changed(white), third(white)};
    QTest::newRow("redo: second before, third after the signal")
        << QStringList{set(red)} << QStringList{"undo", "redo"}
        << QStringList{first(red), changed(white), third(white), second(white), changed(red), third(red)};
    // Setup leaves white, red, green. The undo goes from green to red, and green can now be
    // redone. Setting blue drops green, so the fourth function runs while red is still shown, and
    // the change to blue comes after it.
    QTest::newRow("SetColor after undo drops redo: fourth before the change")
        << QStringList{set(red), set(green)} << QStringList{"undo", set(blue)}
        << QStringList{first(green), changed(red), third(red), fourth(red), changed(blue)};
    QTest::newRow("user choice after undo drops redo")
        << QStringList{set(red)} << QStringList{"undo", user(blue)}
        << QStringList{first(red), changed(white), third(white), fourth(white), changed(blue)};
    // White is already shown after the undo, so setting it is no change. The waiting red survives,
    // and the redo that follows still finds it.
    QTest::newRow("same colour after undo drops nothing")
        << QStringList{set(red)} << QStringList{"undo", set(white), "redo"}
        << QStringList{first(red), changed(white), third(white), second(white), changed(red), third(red)};
    // Once the redo has reached the end nothing waits any more, so the new colour has nothing to
    // drop and the fourth function stays silent.
    QTest::newRow("change after redo to the end drops nothing")
        << QStringList{set(red)} << QStringList{"undo", "redo", set(blue)}
        << QStringList{first(red),   changed(white), third(white), second(white),
                       changed(red), third(red),     changed(blue)};
    // Clearing runs the fourth function with the colour that stays, and emits no change. The undo
    // after it finds an empty history and adds no entry.
    QTest::newRow("clear drops history") << QStringList{set(red)} << QStringList{"clear", "undo"}
                                         << QStringList{fourth(red)};
    QTest::newRow("clear keeps the colour and drops redo too")
        << QStringList{set(red), set(green)} << QStringList{"undo", "clear", "redo", "undo"}
        << QStringList{first(green), changed(red), third(red), fourth(red)};
    QTest::newRow("clear with no history calls none") << QStringList{} << QStringList{"clear"} << QStringList{};
    // The first clear empties the history; the second has nothing to drop and so calls nothing.
    QTest::newRow("second clear calls none")
        << QStringList{set(red)} << QStringList{"clear", "clear"} << QStringList{fourth(red)};
}

void TestWidgets::undoRedoFunctionsOrder()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);

    QColorButton button;
    // A new button shows opaque white without counting it as a given colour, which is why white is
    // set explicitly next.
    QCOMPARE(Hex(button.GetColor()), QStringLiteral("#ffffffff"));
    // White given as the starting colour, so the rows can undo to it.
    button.SetColor(Qt::white);
    // Runs before the log is attached, so the expected entries list the effects of the second list
    // of operations alone.
    RunOps(button, setup);
    HistoryLog log;
    log.Install(button);
    RunOps(button, ops);
    QCOMPARE(log.entries, expected);
}

// The first and third functions are left empty. Undo skips the first, redo calls the second, undo
// again skips the first, and blue then drops the waiting green, which calls the fourth. Two calls
// remain, in that order.
void TestWidgets::emptyFunctionsAreSkipped()
{
    QColorButton button;
    QStringList calls;
    button.SetUndoRedoFunctions(
        {}, [&calls] { calls << "second"; }, {}, [&calls] { calls << "fourth"; });
    button.SetColor(Qt::red);
    button.SetColor(Qt::green);
    button.Undo();
    button.Redo();
    button.Undo();
    button.SetColor(Qt::blue);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(calls, (QStringList{"second", "fourth"}));
    QCOMPARE(button.GetColor(), QColor(Qt::blue));
}

// A slot that deletes the button must not leave the button running on freed memory.
void TestWidgets::buttonDestroyedInsideColorChanged()
{
    // QPointer turns null when the button is deleted, so the test can check the deletion without
    // touching freed memory.
    QPointer<QColorButton> button = new QColorButton;
    int thirdCalls = 0;
    button->SetUndoRedoFunctions({}, {}, [&thirdCalls] { ++thirdCalls; }, {});
    button->SetColor(Qt::red);
    button->SetColor(Qt::green);
    // Connected after both colours have been set, since the first signal it receives deletes the
    // button. The pointer is captured by reference, so the slot acts on the same QPointer the test
    // checks.
    QObject::connect(button.data(), &QColorButton::ColorChanged, [&button] { delete button.data(); });
    // The signal is sent from within this call, so the button is gone before Undo has finished.
    // The third function would come after the signal and must no longer be called.
    button->Undo();
    QVERIFY(button.isNull());
    QCOMPARE(thirdCalls, 0);
}

// The two lists go in pairs: the first key with the first modifier and so on, so they need the
// same length. Red is the starting colour and green the one shown when the keys begin.
void TestWidgets::historyShortcuts_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("modifiers");
    QTest::addColumn<QColor>("shown");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Z undoes") << QList<int>{Qt::Key_Z} << QList<int>{ctrl} << QColor(Qt::red);
    // Red was given first and has nothing before it, so the second press changes nothing.
    QTest::newRow("Ctrl+Z twice stops at the first colour")
        << QList<int>{Qt::Key_Z, Qt::Key_Z} << QList<int>{ctrl, ctrl} << QColor(Qt::red);
    QTest::newRow("Ctrl+Y redoes") << QList<int>{Qt::Key_Z, Qt::Key_Y} << QList<int>{ctrl, ctrl} << QColor(Qt::green);
    // The same key twice: plain Ctrl+Z goes back to red, and with Shift added it goes forward to
    // green.
    QTest::newRow("Ctrl+Shift+Z redoes") << QList<int>{Qt::Key_Z, Qt::Key_Z} << QList<int>{ctrl, ctrlShift}
                                         << QColor(Qt::green);
    QTest::newRow("plain Z does nothing")
        << QList<int>{Qt::Key_Z} << QList<int>{int(Qt::NoModifier)} << QColor(Qt::green);
}

void TestWidgets::historyShortcuts()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, modifiers);
    QFETCH(QColor, shown);

    QWidget window;
    auto* button = new QColorButton(&window);
    button->SetColor(Qt::red);
    button->SetColor(Qt::green);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The shortcuts are meant for the focused button, so focus is set before the keys are sent.
    button->setFocus();
    for (int i = 0; i < keys.size(); ++i)
        QTest::keyClick(button, Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
    QCOMPARE(button->GetColor(), shown);
}

// A host window usually has Undo/Redo actions on the same keys; the focused button keeps its keys.
void TestWidgets::shortcutsWinOverWindowActions()
{
    // Two owners want Ctrl+Z here: the button for its history, and the window through an action.
    // The key must go to the button while it has the focus and to the action otherwise, never to
    // both.
    QWidget window;
    auto* button = new QColorButton(&window);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(other);
    int windowUndos = 0;
    auto* undo = new QAction(&window);
    undo->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Z));
    // With this context the action answers from anywhere in the active window, so it competes for
    // the key even though the button has the focus.
    undo->setShortcutContext(Qt::WindowShortcut);
    window.addAction(undo);
    QObject::connect(undo, &QAction::triggered, [&windowUndos] { ++windowUndos; });
    button->SetColor(Qt::red);
    button->SetColor(Qt::green);

    window.show();
    // Window shortcuts work in the active window alone. Without activation the action could not
    // fire, and the zero expected below would prove nothing.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(button->GetColor(), QColor(Qt::red));
    QCOMPARE(windowUndos, 0);

    // Elsewhere in the window the action gets the key.
    other->setFocus();
    // The counterpart to the check above: the action does work when another widget has the focus,
    // so its silence before was the button's doing.
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(windowUndos, 1);
    QCOMPARE(button->GetColor(), QColor(Qt::red));
}

void TestWidgets::dialogOpensAndCancelChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse click") << "click";
    QTest::newRow("Space") << "space";
    QTest::newRow("Return") << "return";
    QTest::newRow("Enter") << "enter";
}

void TestWidgets::dialogOpensAndCancelChangesNothing()
{
    QFETCH(QString, how);

    QWidget window;
    auto* button = new QColorButton(&window);
    // Gives the button a known area, so that the simulated click at its centre lands on it.
    button->resize(60, 24);
    button->SetColor(QColor(10, 20, 30));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QSignalSpy spy(button, &QColorButton::ColorChanged);

    // The handler copies what it sees into these variables and the checks follow once the dialog
    // is closed. A failed QVERIFY inside the handler would return before closing the dialog and
    // leave the test stuck in it.
    QColor offered;
    bool nonNative = false;
    bool modal = false;
    bool alpha = false;
    const bool opened = WithPopup<QColorDialog>(
        [&] {
            if (how == QLatin1String("click"))
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            else if (how == QLatin1String("space"))
                QTest::keyClick(button, Qt::Key_Space);
            else if (how == QLatin1String("return"))
                QTest::keyClick(button, Qt::Key_Return);
            else
                QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        },
        [&](QColorDialog* dialog) {
            offered = dialog->currentColor();
            nonNative = dialog->testOption(QColorDialog::DontUseNativeDialog);
            modal = dialog->isModal();
            alpha = dialog->testOption(QColorDialog::ShowAlphaChannel);
            // A colour is picked before the dialog is rejected, so the test shows that a cancelled
            // choice is thrown away and not merely that nothing was chosen.
            dialog->setCurrentColor(Qt::magenta);
            dialog->reject();
        });
    QVERIFY(opened);
    // The dialog must open on the button's present colour, not on a default.
    QCOMPARE(offered, QColor(10, 20, 30));
    QVERIFY(nonNative);
    QVERIFY(modal);
    // No alpha channel to choose: the overlay's alpha is not the button's.
    QVERIFY(!alpha);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button->GetColor(), QColor(10, 20, 30));
}

// The alpha column is the button's own; the chosen colour is what the dialog is given. Each row
// starts with red shown and green waiting to be redone, so a real change logs the fourth function
// before the signal.
void TestWidgets::acceptedDialogIsUserChoice_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("opaque button, colour chosen")
        << 255 << QColor(0, 0, 255) << QStringList{"fourth #ffff0000", "changed #ff0000ff"};
    // The alpha of 128 set in the dialog is replaced by the button's 255, so the entries match
    // those of the row before.
    QTest::newRow("an alpha in the dialog stays out")
        << 255 << QColor(0, 0, 255, 128) << QStringList{"fourth #ffff0000", "changed #ff0000ff"};
    // An alpha of 100 is 64 in hexadecimal, the first two digits of both entries.
    QTest::newRow("translucent button keeps its alpha")
        << 100 << QColor(0, 0, 255) << QStringList{"fourth #64ff0000", "changed #640000ff"};
    // Red from the dialog with the button's alpha of 100 put back is exactly the colour shown. It
    // counts as no change: no entries, and the redo remains.
    QTest::newRow("the colour shown, chosen again") << 100 << QColor(255, 0, 0) << QStringList{};
}

void TestWidgets::acceptedDialogIsUserChoice()
{
    QFETCH(int, alpha);
    QFETCH(QColor, chosen);
    QFETCH(QStringList, entries);

    QColorButton button;
    button.resize(60, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QColor red(255, 0, 0, alpha);
    button.SetColor(red);
    button.SetColor(QColor(0, 255, 0, alpha));
    // Leaves red shown as the oldest colour, with no undo and one redo. The last two checks rely
    // on this state: a change turns it round, no change keeps it.
    button.Undo();
    HistoryLog log;
    log.Install(button);

    QColor offered;
    // ChooseColor is called directly here; the keys and the mouse click that lead to the dialog
    // have a test of their own.
    const bool opened = WithPopup<QColorDialog>([&] { button.ChooseColor(); },
                                                [&](QColorDialog* dialog) {
                                                    offered = dialog->currentColor();
                                                    dialog->setCurrentColor(chosen);
                                                    dialog->accept();
                                                });
    QVERIFY(opened);
    // The offered colour is opaque in all rows, also when the button's alpha is 100.
    QCOMPARE(offered, QColor(255, 0, 0));
    QCOMPARE(log.entries, entries);
    const bool changed = !entries.isEmpty();
    // The expected colour takes red, green and blue from the choice, or from the old red if
    // nothing changed, and its alpha from the button.
    QColor shown = changed ? chosen : red;
    shown.setAlpha(alpha);
    QCOMPARE(button.GetColor(), shown);
    // A change makes the old red undoable and drops the waiting green; without one the history
    // stays as it was.
    QCOMPARE(button.CanRedo(), !changed);
    QCOMPARE(button.CanUndo(), changed);
}

void TestWidgets::paintsSwatch()
{
    QWidget window;
    auto* button = new QColorButton(&window);
    button->resize(60, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    button->SetColor(QColor(200, 40, 90));
    // An exact match, so an opaque colour must reach the screen unmixed, with no shading by the
    // style at the centre.
    QCOMPARE(CentrePixel(*button), QColor(200, 40, 90));
    button->SetColor(QColor(10, 180, 30));
    QCOMPARE(CentrePixel(*button), QColor(10, 180, 30));

    // The window is disabled, not the button, as happens when a form switches off a whole group;
    // the button follows its parent.
    window.setEnabled(false);
    const QColor disabled = CentrePixel(*button);
    QVERIFY2(disabled != QColor(10, 180, 30), qPrintable(Hex(disabled)));
    // Equal red, green and blue mean a grey. The enabled colour has 10, 180 and 30, so it could
    // not pass by chance.
    QCOMPARE(disabled.red(), disabled.green());
    QCOMPARE(disabled.green(), disabled.blue());

    window.setEnabled(true);
    // Greying out affects the painting alone; the stored colour comes back unchanged.
    QCOMPARE(CentrePixel(*button), QColor(10, 180, 30));
}

void TestWidgets::paintsCheckerboardUnderTranslucentColour()
{
    QColorButton button;
    button.resize(80, 40);
    // Half-transparent black darkens what lies beneath without adding a hue: a white cell ends at
    // about 255 * 127 / 255 = 127, a darker cell lower.
    button.SetColor(QColor(0, 0, 0, 128));
    const QImage image = button.grab().toImage();
    const QPoint centre(image.width() / 2, image.height() / 2);
    // Neighbouring checker cells show through in different shades.
    QSet<QRgb> shades;
    // Seventeen pixels in one row across the centre. They hold two shades if a cell border falls
    // within that stretch, so cells much wider than this would fail the test.
    for (int dx = -8; dx <= 8; ++dx)
        shades.insert(image.pixel(centre + QPoint(dx, 0)));
    QVERIFY2(shades.size() >= 2, "no checkerboard under the translucent colour");
    for (QRgb shade : shades) {
        // Above 0 means that something shows through the black, below 255 that the black was laid
        // over it. Equal red and blue below confirm that the shades carry no tint.
        QVERIFY(qRed(shade) > 0 && qRed(shade) < 255);
        QCOMPARE(qRed(shade), qBlue(shade));
    }
}

// The style draws the frame once focus has moved by keyboard, as on its own buttons.
void TestWidgets::paintsFocusFrame()
{
    QWidget window;
    // Created before the button because Qt's default Tab order follows creation, so that Tab leads
    // from here to the button.
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    auto* button = new QColorButton(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(button);
    button->SetColor(Qt::blue);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    // Focus must arrive by a real key press. setFocus alone would give the button the focus
    // without marking the window as used by keyboard, and the style could leave out the frame.
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // Moves the focus off the button while the window stays active, so the two images differ by
    // the focus and not by the window's state.
    QTest::keyClick(button, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
    const QImage unfocused = button->grab().toImage();
    QVERIFY(focused != unfocused);
    // The frame must leave the swatch itself alone.
    QCOMPARE(CentrePixel(*button), QColor(Qt::blue));
}

// The first valid SetColor gives the starting colour and is not a step that can be undone. A
// choice by the user is a step even when it comes first, and leads back to the white shown until
// then.
void TestWidgets::firstColourIsTheOldest_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("canUndo");

    const QString& white = kWhite;
    const QString& red = kRed;
    const QString& green = kGreen;
    QTest::newRow("SetColor gives the starting colour")
        << QStringList{"set " + red, "undo"} << QStringList{"changed " + red} << false;
    // Green is undone to red; the second undo finds nothing before red and adds no entry.
    QTest::newRow("undo stops at the first SetColor")
        << QStringList{"set " + red, "set " + green, "undo", "undo"}
        << QStringList{"changed " + red, "changed " + green, "first " + green, "changed " + red, "third " + red}
        << false;
    QTest::newRow("the user's first choice goes back to the white shown")
        << QStringList{"user " + red, "undo"}
        << QStringList{"changed " + red, "first " + red, "changed " + white, "third " + white} << false;
    // The user's red records white, and the green set afterwards records red. One undo returns to
    // red, and white is still left to undo, hence true.
    QTest::newRow("SetColor after the user's choice is recorded")
        << QStringList{"user " + red, "set " + green, "undo"}
        << QStringList{"changed " + red, "changed " + green, "first " + green, "changed " + red, "third " + red}
        << true;
    // Setting white on a white button emits nothing, so the entries begin with red. It still
    // counts as the starting colour: red is then a real step, and the second undo stops at white.
    QTest::newRow("white given first is the oldest")
        << QStringList{"set " + white, "set " + red, "undo", "undo"}
        << QStringList{"changed " + red, "first " + red, "changed " + white, "third " + white} << false;
    // The refused colour does not use up the role of starting colour. Red takes it, so there is
    // nothing to undo.
    QTest::newRow("an invalid colour gives none")
        << QStringList{"set invalid", "set " + red, "undo"} << QStringList{"changed " + red} << false;
}

void TestWidgets::firstColourIsTheOldest()
{
    QFETCH(QStringList, ops);
    QFETCH(QStringList, entries);
    QFETCH(bool, canUndo);

    QColorButton button;
    HistoryLog log;
    // Attached to an untouched button, so even the starting colour's signal is recorded.
    log.Install(button);
    RunOps(button, ops);
    QCOMPARE(log.entries, entries);
    QCOMPARE(button.CanUndo(), canUndo);
}

// The colour stands on a line of its own below the text given, or alone if there is none. Alpha is
// not among the hex digits but follows in words when the colour is translucent.
void TestWidgets::tooltipShowsColour_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no tooltip given") << QString() << QColor(0, 255, 0) << "#00ff00";
    QTest::newRow("below the tooltip given")
        << "Overlay colour of the avatar" << QColor(0, 255, 0) << "Overlay colour of the avatar\n#00ff00";
    QTest::newRow("six digits, lower case") << QString() << QColor(0xab, 0xcd, 0xef) << "#abcdef";
    // 128 of 255 is 50.2 percent, shown as 50.
    QTest::newRow("translucent colour") << QString() << QColor(255, 0, 0, 128) << "#ff0000, 50 % opaque";
}

void TestWidgets::tooltipShowsColour()
{
    QFETCH(QString, given);
    QFETCH(QColor, colour);
    QFETCH(QString, shown);

    QWidget window;
    auto* button = new QColorButton(&window);
    button->resize(60, 24);
    button->setToolTip(given);
    button->SetColor(colour);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(ShownToolTip(button), shown);
    // The colour is added when the tip is shown. The property keeps the owner's text, or the
    // colour would pile up in it with each change.
    QCOMPARE(button->toolTip(), given);

    // A later change is shown as well.
    button->ApplyUserColor(QColor(0, 0, 255, colour.alpha()));
    const QString now = ShownToolTip(button);
    QVERIFY2(now.contains(QLatin1String("#0000ff")), qPrintable(now));
    // Trivially true for rows without a given text; for the others it shows that the text still
    // comes first.
    QVERIFY2(now.startsWith(given), qPrintable(now));
    // Closes the tip so that it does not stay open into the next row.
    QToolTip::hideText();
}

// The description begins with the colour, then takes the form's description, or the tooltip if
// there is no description, after a full stop and a space. With neither it is the colour alone.
void TestWidgets::colourButtonAccessible_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedDescription");

    const QString description = QStringLiteral("The overlay colour of the avatar in the edit mode.");
    QTest::newRow("the form's name and description")
        << "Avatar colour" << QString() << description << "Overlay colour" << true << "Avatar colour"
        << "#00ff00. " + description;
    QTest::newRow("the tooltip as description")
        << "Avatar colour" << QString() << QString() << "Overlay colour" << true << "Avatar colour"
        << "#00ff00. Overlay colour";
    QTest::newRow("the colour alone") << "Avatar colour" << QString() << QString() << QString() << true
                                      << "Avatar colour"
                                      << "#00ff00";
    // Without a name of its own the button takes the text of its label, with the ampersand that
    // marks the shortcut letter removed.
    QTest::newRow("named by its label") << QString() << "&Cloth colour" << QString() << QString() << true
                                        << "Cloth colour"
                                        << "#00ff00";
    // A disabled button can still be read in full; what it loses is the press action.
    QTest::newRow("disabled") << "Avatar colour" << QString() << description << QString() << false << "Avatar colour"
                              << "#00ff00. " + description;
}

void TestWidgets::colourButtonAccessible()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, description);
    QFETCH(QString, tip);
    QFETCH(bool, enabled);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedDescription);

    QWidget window;
    auto* button = new QColorButton(&window);
    AsInForm(button, label, name, description, tip);
    button->setEnabled(enabled);
    button->SetColor(QColor(0, 255, 0));

    // Fetched once and used to the end of the test, so later reads show whether the texts follow
    // the button or were fixed when the interface was made.
    QAccessibleInterface* iface = Accessible(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), expectedName);
    QCOMPARE(iface->text(QAccessible::Description), expectedDescription);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("#00ff00"));
    QCOMPARE(iface->state().disabled, !enabled);
    QVERIFY(iface->actionInterface());
    QCOMPARE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), enabled);
    // The key is reported in the disabled row too, although the action itself is not on offer
    // there.
    QCOMPARE(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{"Space"});

    // Read when asked: the colour of now, also after an undo.
    button->SetColor(QColor(0, 0, 255, 128));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("#0000ff, 50 % opaque"));
    QVERIFY(iface->text(QAccessible::Description).startsWith(QLatin1String("#0000ff, 50 % opaque")));
    button->Undo();
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("#00ff00"));
    QCOMPARE(iface->text(QAccessible::Name), expectedName);
}

void TestWidgets::colourButtonPressAction_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled: the dialog, as for a click") << true;
    QTest::newRow("disabled: nothing") << false;
}

// Press opens the dialog once the request has returned, as Qt's buttons click after theirs.
void TestWidgets::colourButtonPressAction()
{
    QFETCH(bool, enabled);

    // The button is its own window here, so its geometry and state do not depend on a layout.
    QColorButton button;
    button.resize(60, 24);
    button.SetColor(Qt::red);
    button.setEnabled(enabled);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &QColorButton::ColorChanged);
    QAccessibleInterface* iface = Accessible(&button);
    QVERIFY(iface && iface->actionInterface());

    // These two flags record the order of events: the dialog's handler notes whether the request
    // had already come back. A dialog opened inside the request would find the flag still false
    // and fail the check.
    bool returned = false;
    bool openedAfterReturn = false;
    const bool opened = WithPopup<QColorDialog>(
        [&] {
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            returned = true;
            // The wait ends early once the dialog has been accepted.
            const bool changed = QTest::qWaitFor([&] { return spy.count() > 0; }, enabled ? 3000 : 200);
            Q_UNUSED(changed);
        },
        [&](QColorDialog* dialog) {
            openedAfterReturn = returned;
            dialog->setCurrentColor(Qt::blue);
            dialog->accept();
        });
    // In the disabled row the handler never runs, so the flag keeps its initial false and the same
    // comparison serves both rows.
    QCOMPARE(openedAfterReturn, enabled);
    QCOMPARE(opened, enabled);
    QCOMPARE(spy.count(), enabled ? 1 : 0);
    QCOMPARE(button.GetColor(), enabled ? QColor(Qt::blue) : QColor(Qt::red));
    QCOMPARE(button.CanUndo(), enabled);
}

// The values other tests build on: a range of 0 to 1000, six decimals, and presets whose smallest
// step above zero, 0.0001, fits within those decimals.
void TestWidgets::spinDefaults()
{
    QComboDoubleSpinBox box;
    QCOMPARE(box.Value(), 0.0);
    QCOMPARE(box.Minimum(), 0.0);
    QCOMPARE(box.Maximum(), 1000.0);
    QCOMPARE(box.Decimals(), 6);
    QCOMPARE(box.PresetValues(), (QList<double>{0.0, 0.0001, 0.001, 0.01, 0.1, 1.0}));
}

// The last column lists the expected signal values in order; an empty list means that no signal
// may be sent.
void TestWidgets::spinSetValue_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QList<double>>("emitted");

    QTest::newRow("new value") << 0.0 << 0.5 << 0.5 << QList<double>{0.5};
    QTest::newRow("same value") << 0.5 << 0.5 << 0.5 << QList<double>{};
    QTest::newRow("zero unchanged") << 0.0 << 0.0 << 0.0 << QList<double>{};
    // 2000 is cut to the maximum of 1000, and the signal carries the value kept, not the one asked
    // for.
    QTest::newRow("above range clamps") << 1.0 << 2000.0 << 1000.0 << QList<double>{1000.0};
    // -1 is cut to 0, which the box already holds, so clamping alone causes no signal.
    QTest::newRow("below range at minimum") << 0.0 << -1.0 << 0.0 << QList<double>{};
    // The seventh decimal is a 7, so 0.1234567 rounds up to 0.123457, and the signal carries the
    // rounded value too.
    QTest::newRow("rounded to six decimals") << 0.0 << 0.1234567 << 0.123457 << QList<double>{0.123457};
    // NaN compares as neither below nor above a limit, so clamping does not catch it; it has to be
    // refused on its own.
    QTest::newRow("NaN ignored") << 0.5 << std::nan("") << 0.5 << QList<double>{};
    QTest::newRow("infinity clamps") << 0.5 << HUGE_VAL << 1000.0 << QList<double>{1000.0};
    // 0.2500001 rounds to 0.250000 at six decimals, which equals the old value, so there is
    // nothing to report.
    QTest::newRow("difference below the decimals") << 0.25 << 0.2500001 << 0.25 << QList<double>{};
}

void TestWidgets::spinSetValue()
{
    QFETCH(double, start);
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(QList<double>, emitted);

    QComboDoubleSpinBox box;
    box.SetValue(start);
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);
    box.SetValue(value);
    // QCOMPARE allows doubles a relative difference of about one in 10^12. That absorbs binary
    // rounding but still notices a missing cut to six decimals.
    QCOMPARE(box.Value(), shown);
    QCOMPARE(spy.count(), emitted.size());
    for (int i = 0; i < emitted.size(); ++i)
        QCOMPARE(spy.at(i).at(0).toDouble(), emitted.at(i));
}

void TestWidgets::spinTypedValue()
{
    QComboDoubleSpinBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The keys go straight to the inner editor, found by its Qt class, while the signals are
    // watched on the outer box.
    auto* spin = box.findChild<QDoubleSpinBox*>();
    QVERIFY(spin);
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    // Selects the present text so that the typed characters replace it instead of being inserted
    // into it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("0.25"));
    QCOMPARE(spy.count(), 0); // not committed yet
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.25);
    QCOMPARE(box.Value(), 0.25);
}

// One arrow key step is 0.001, so three presses from 0.5 give 0.503. PageUp takes ten steps at
// once: 0.5 + 10 * 0.001 = 0.51.
void TestWidgets::spinArrowKeysStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected");

    QTest::newRow("Up once") << int(Qt::Key_Up) << 1 << 0.501;
    QTest::newRow("Up three times") << int(Qt::Key_Up) << 3 << 0.503;
    QTest::newRow("Down once") << int(Qt::Key_Down) << 1 << 0.499;
    QTest::newRow("PageUp is ten steps") << int(Qt::Key_PageUp) << 1 << 0.51;
}

void TestWidgets::spinArrowKeysStep()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(double, expected);

    QComboDoubleSpinBox box;
    box.SetValue(0.5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* spin = box.findChild<QDoubleSpinBox*>();
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(spin, Qt::Key(key));
    // One signal for each press, also for PageUp, whose ten steps count as a single change.
    QCOMPARE(spy.count(), presses);
    QCOMPARE(spy.last().at(0).toDouble(), expected);
    QCOMPARE(box.Value(), expected);
}

void TestWidgets::spinPresetChosenByMouse()
{
    QComboDoubleSpinBox box;
    box.SetValue(0.5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* button = box.findChild<QToolButton*>();
    QVERIFY(button);
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    QStringList texts;
    // The click blocks while the menu is open, so the handler has to read the entries and choose
    // one before the call can return.
    const bool opened =
        WithPopup<QMenu>([&] { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); },
                         [&](QMenu* menu) {
                             for (QAction* action : menu->actions())
                                 texts << action->text();
                             // Counted from zero, so this is the fourth entry: 0, 0.0001, 0.001,
                             // then 0.01.
                             QAction* pick = menu->actions().value(3);
                             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pick).center());
                         });
    QVERIFY(opened);
    // The entries use the short form of each number, not the six decimals of the editor.
    QCOMPARE(texts, (QStringList{"0", "0.0001", "0.001", "0.01", "0.1", "1"}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.01);
    QCOMPARE(box.Value(), 0.01);
}

void TestWidgets::spinPresetByKeyboard()
{
    QComboDoubleSpinBox box;
    // Replaces the default presets, so the menu has just these two entries, in this order.
    box.SetPresetValues({2.5, 7.0});
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* spin = box.findChild<QDoubleSpinBox*>();
    spin->setFocus();
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    const bool opened = WithPopup<QMenu>([&] { QTest::keyClick(spin, Qt::Key_Down, Qt::AltModifier); },
                                         [&](QMenu* menu) {
                                             // The first Down marks 2.5 and the second 7.0; Return
                                             // then takes the marked entry.
                                             QTest::keyClick(menu, Qt::Key_Down);
                                             QTest::keyClick(menu, Qt::Key_Down);
                                             QTest::keyClick(menu, Qt::Key_Return);
                                         });
    QVERIFY(opened);
    QCOMPARE(box.Value(), 7.0);
    // Moving over the entries changes nothing; the one signal comes from the confirmed choice.
    QCOMPARE(spy.count(), 1);
}

void TestWidgets::spinPresetOutsideRange()
{
    QComboDoubleSpinBox box;
    box.SetRange(0.005, 0.5);
    auto* menu = box.findChild<QToolButton*>()->menu();
    QVERIFY(menu);
    QList<bool> enabled;
    for (QAction* action : menu->actions())
        enabled << action->isEnabled();
    QCOMPARE(enabled, (QList<bool>{false, false, false, true, true, false}));
    // The box started at 0, below the new minimum, so setting the range has raised its value.
    QCOMPARE(box.Value(), 0.005);
}

void TestWidgets::spinFocusGoesToSpinBox()
{
    QWidget window;
    auto* box = new QComboDoubleSpinBox(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    box->setFocus();
    auto* spin = box->findChild<QDoubleSpinBox*>();
    QVERIFY(spin->hasFocus());
    // The proxy is what lets code that focuses the outer box end up in the editor, where typing
    // has an effect.
    QCOMPARE(box->focusProxy(), spin);

    // Tab from the line edit reaches the spin box as well.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(spin->hasFocus());
}

void TestWidgets::spinDisabled()
{
    QComboDoubleSpinBox box;
    box.SetValue(0.5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* spin = box.findChild<QDoubleSpinBox*>();
    auto* button = box.findChild<QToolButton*>();
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    // Disabling the outer box must reach both inner widgets, or the presets could still change the
    // value.
    box.setEnabled(false);
    QVERIFY(!spin->isEnabled());
    QVERIFY(!button->isEnabled());
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(box.Value(), 0.5);
    QCOMPARE(spy.count(), 0);

    box.setEnabled(true);
    QVERIFY(spin->isEnabled());
    QVERIFY(button->isEnabled());
    // The same key as before now takes a step, which shows that the earlier press failed because
    // of the disabled state.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(box.Value(), 0.501);
    QCOMPARE(spy.count(), 1);
}

// A screen reader meets the inner editor, not the outer box, so the editor must answer with the
// texts its owner was given. Name and description win over label and tooltip, which are the
// fallbacks.
void TestWidgets::spinFieldCarriesOwnersName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedDescription");

    const QString description = QStringLiteral("The tolerance of the hide-mesh edit mode.");
    QTest::newRow("the form's name and description") << "Tolerance" << description << "Tolerance of the edit mode"
                                                     << "Tolerance:"
                                                     << "Tolerance" << description;
    QTest::newRow("the owner's tooltip as description")
        << "Tolerance" << QString() << "Tolerance of the edit mode" << QString() << "Tolerance"
        << "Tolerance of the edit mode";
    // The label's ampersand disappears while its colon stays part of the name.
    QTest::newRow("named by the owner's label") << QString() << QString() << QString() << "&Tolerance:"
                                                << "Tolerance:" << QString();
    // With nothing given, both texts are empty; no made-up name may appear in their place.
    QTest::newRow("nothing given") << QString() << QString() << QString() << QString() << QString() << QString();
}

void TestWidgets::spinFieldCarriesOwnersName()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, tip);
    QFETCH(QString, label);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedDescription);

    QWidget window;
    auto* box = new QComboDoubleSpinBox(&window);
    AsInForm(box, label, name, description, tip);
    auto* spin = box->findChild<QDoubleSpinBox*>();
    QVERIFY(spin);

    QAccessibleInterface* iface = Accessible(spin);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), expectedName);
    QCOMPARE(iface->text(QAccessible::Description), expectedDescription);
    // The outer box stays in the accessible tree as the editor's parent.
    QCOMPARE(iface->parent()->object(), box);

    // A form translated later renames the owner; the spin box says the new name at once.
    box->setAccessibleName(QStringLiteral("Toleranz"));
    box->setAccessibleDescription(QStringLiteral("Die Toleranz des Bearbeitungsmodus."));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Toleranz"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Die Toleranz des Bearbeitungsmodus."));
}

void TestWidgets::spinFieldValue()
{
    QComboDoubleSpinBox box;
    box.SetRange(0.0, 2.0);
    box.SetValue(0.5);
    auto* spin = box.findChild<QDoubleSpinBox*>();
    QAccessibleInterface* iface = Accessible(spin);
    QVERIFY(iface);
    // The value is read as the editor shows it, padded to six decimals.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("0.500000"));
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 0.5);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 2.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.001);

    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);
    value->setCurrentValue(1.25);
    QCOMPARE(box.Value(), 1.25);
    // NaN and a text that is no number are both ignored: the value stays at 1.25 and the signal
    // count at 1.
    value->setCurrentValue(std::nan(""));
    value->setCurrentValue(QStringLiteral("not a number"));
    QCOMPARE(box.Value(), 1.25);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 1.25);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1.250000"));
}

// The spin box's text can be read and edited as in Qt's own spin box; an edit counts when committed.
void TestWidgets::spinFieldText()
{
    QComboDoubleSpinBox box;
    box.SetValue(0.5);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* spin = box.findChild<QDoubleSpinBox*>();
    QAccessibleInterface* iface = Accessible(spin);
    QVERIFY(iface);
    QAccessibleTextInterface* text = iface->textInterface();
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    QVERIFY(text && editable);

    // The text is "0.500000", eight characters with offsets 0 to 7; offset 8 is the cursor place
    // after the last one.
    QCOMPARE(text->characterCount(), 8);
    QCOMPARE(text->text(0, 8), QStringLiteral("0.500000"));
    // The end offset is not included: 2 to 4 covers the characters at 2 and 3, which are "50".
    QCOMPARE(text->text(2, 4), QStringLiteral("50"));
    text->setSelection(0, 2, 4);
    QCOMPARE(text->selectionCount(), 1);
    // Starts at -1 so that a call that leaves the variables untouched fails the comparison.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 4);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(3);
    QCOMPARE(text->cursorPosition(), 3);

    // Each character's rectangle lies where the editor draws it: a point in its first quarter is nearest to
    // the cursor place before it, in its last quarter to the one after it.
    const QRect field(spin->mapToGlobal(QPoint(0, 0)), spin->size());
    for (int i = 0; i < 8; ++i) {
        const QRect character = text->characterRect(i);
        QVERIFY2(!character.isEmpty() && field.contains(character), qPrintable(QString::number(i)));
        const int y = character.center().y();
        // For the character at 3, a point in its left part gives 3 and one in its right part gives
        // 4. This ties the two functions together: a shift in one of them breaks the match.
        QCOMPARE(text->offsetAtPoint(QPoint(character.left() + character.width() / 4, y)), i);
        QCOMPARE(text->offsetAtPoint(QPoint(character.right() - character.width() / 4, y)), i + 1);
    }
    // Offset 8 is a cursor place without a character, so its rectangle is empty.
    QCOMPARE(text->characterRect(8), QRect());

    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);
    // Replaces all eight characters in the editor. As with typing, the box reports nothing until
    // Return commits the text.
    editable->replaceText(0, 8, QStringLiteral("0.25"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("0.25"));
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(box.Value(), 0.25);
}

// The typed column is text entered but not committed before the first step. The enabled column
// also says whether the action should be on offer.
void TestWidgets::spinIncreaseActsAsUpKey_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("expected");

    QTest::newRow("Increase once") << 1000.0 << 0.5 << QString() << true << 1 << true << 0.501;
    QTest::newRow("Increase three times") << 1000.0 << 0.5 << QString() << true << 3 << true << 0.503;
    QTest::newRow("Decrease once") << 1000.0 << 0.5 << QString() << false << 1 << true << 0.499;
    // The value is at its limit, so the step changes nothing and no signal may follow; the action
    // itself stays available.
    QTest::newRow("Increase at the maximum") << 1.0 << 1.0 << QString() << true << 1 << true << 1.0;
    QTest::newRow("Decrease at the minimum") << 1.0 << 0.0 << QString() << false << 1 << true << 0.0;
    // The step starts from the 0.25 just typed and not from the 0.5 set before: 0.25 + 0.001 =
    // 0.251.
    QTest::newRow("a typed value is taken first") << 1000.0 << 0.5 << "0.25" << true << 1 << true << 0.251;
    QTest::newRow("disabled: no step") << 1000.0 << 0.5 << QString() << true << 1 << false << 0.5;
}

// The same presses once by key and once by action: the same values, the same signals.
void TestWidgets::spinIncreaseActsAsUpKey()
{
    QFETCH(double, maximum);
    QFETCH(double, start);
    QFETCH(QString, typed);
    QFETCH(bool, increase);
    QFETCH(int, presses);
    QFETCH(bool, enabled);
    QFETCH(double, expected);

    // Index 0 collects the signal values of the run by key, index 1 those of the run by action.
    QList<double> emitted[2];
    // Each run builds a new window and box, so the second starts from the same state as the first.
    for (int byAction = 0; byAction < 2; ++byAction) {
        QWidget window;
        // Qt hands a key press that a widget does not accept on to its parent. Watching the window
        // therefore catches a key that an action might send and the box does not use.
        KeyCounter keysAtWindow;
        window.installEventFilter(&keysAtWindow);
        auto* layout = new QVBoxLayout(&window);
        auto* boxInWindow = new QComboDoubleSpinBox(&window);
        layout->addWidget(boxInWindow);
        QComboDoubleSpinBox& box = *boxInWindow;
        box.SetRange(0.0, maximum);
        box.SetValue(start);
        box.setEnabled(enabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* spin = box.findChild<QDoubleSpinBox*>();
        QAccessibleActionInterface* actions = Accessible(spin)->actionInterface();
        QVERIFY(actions);
        const QString action =
            increase ? QAccessibleActionInterface::increaseAction() : QAccessibleActionInterface::decreaseAction();
        QCOMPARE(actions->actionNames().contains(action), enabled);
        // The matching key is reported in the disabled row as well.
        QCOMPARE(actions->keyBindingsForAction(action), QStringList{increase ? "Up" : "Down"});
        if (!typed.isEmpty()) {
            spin->selectAll();
            QTest::keyClicks(spin, typed);
        }
        // Created after the typing, so what the two runs compare are the signals caused by the
        // steps.
        QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);
        for (int i = 0; i < presses; ++i) {
            if (byAction)
                actions->doAction(action);
            else
                QTest::keyClick(spin, increase ? Qt::Key_Up : Qt::Key_Down);
        }
        QCOMPARE(box.Value(), expected);
        // An action on a box that takes no step sends no key elsewhere either.
        if (byAction)
            QCOMPARE(keysAtWindow.presses, 0);
        // Each item is the argument list of one signal, and its first argument is the new value.
        for (const QList<QVariant>& signal : spy)
            emitted[byAction] << signal.at(0).toDouble();
    }
    QCOMPARE(emitted[1], emitted[0]);
    // No signals are expected exactly where the value ends as it began and nothing was typed: at
    // both limits and when disabled.
    QCOMPARE(emitted[1].isEmpty(), expected == start && typed.isEmpty());
}

void TestWidgets::presetButtonAccessible()
{
    QComboDoubleSpinBox box;
    auto* button = box.findChild<QToolButton*>();
    QAccessibleInterface* iface = Accessible(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ButtonMenu);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Preset values"));
    const QString description = iface->text(QAccessible::Description);
    // The description must name both keys that open the menu, since the name alone does not tell
    // how to reach it from the editor.
    QVERIFY2(description.contains(QLatin1String("F4")) && description.contains(QLatin1String("Alt+Down")),
             qPrintable(description));
    QVERIFY(ActionNames(button).contains(QAccessibleActionInterface::showMenuAction()));

    // Another language, installed while the box is there, renames the button.
    OneTextTranslator german("QComboDoubleSpinBox", "Preset values", QStringLiteral("Voreinstellungen"));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QCoreApplication::processEvents(); // the windows hear of it through a posted event
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Voreinstellungen"));
    QCOMPARE(button->toolTip(), QStringLiteral("Voreinstellungen"));
    // Taken out while the box still exists, to see the name return to the source text as well.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QCoreApplication::processEvents();
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Preset values"));
}

// The library's interfaces are for its own widgets only.
void TestWidgets::qtWidgetsKeepTheirOwnInterfaces()
{
    // Plain Qt widgets, made next to none of the custom ones. The custom box's editor is found as
    // a QDoubleSpinBox too, so handing out interfaces by that class alone would change this one as
    // well.
    QDoubleSpinBox spin;
    QPushButton button(QStringLiteral("Go"));
    QCOMPARE(Accessible(&spin)->role(), QAccessible::SpinBox);
    // The increase action marks the library's own interface; Qt's spin box does not list it.
    QVERIFY(!ActionNames(&spin).contains(QAccessibleActionInterface::increaseAction()));
    QCOMPARE(Accessible(&button)->text(QAccessible::Name), QStringLiteral("Go"));
    QCOMPARE(Accessible(&button)->text(QAccessible::Description), QString());
}

// Each row names a test slot above, and the name goes to a new process as its argument, so it must
// be kept in step with renames. This test itself must not be listed: it would keep starting new
// processes.
void TestWidgets::interfacesFromTheFirstWidgetOn_data()
{
    QTest::addColumn<QString>("function");
    for (const char* function : {"colourButtonAccessible", "spinFieldCarriesOwnersName", "spinFieldText",
                                 "spinIncreaseActsAsUpKey", "presetButtonAccessible"})
        QTest::newRow(function) << QString::fromLatin1(function);
}

// In a program whose first widget of the library is the one asked about: no interface of Qt's may have
// been taken for it before the library's could be.
void TestWidgets::interfacesFromTheFirstWidgetOn()
{
    QFETCH(QString, function);

    // A separate process is needed because interfaces and their factories live for the whole
    // program, and by now earlier tests have created widgets of both kinds.
    QProcess alone;
    // Puts errors and normal output into one stream, so the message of a failed row contains both.
    alone.setProcessChannelMode(QProcess::MergedChannels);
    // Starts the same test program again. QtTest runs just the function named in the arguments,
    // together with the setup and cleanup slots.
    alone.start(QCoreApplication::applicationFilePath(), {function});
    QVERIFY(alone.waitForFinished(30000));
    const QByteArray output = alone.readAll();
    // A crash shows in the exit status and failed checks in the exit code, so both are tested; on
    // failure the output of the inner run is printed.
    QVERIFY2(alone.exitStatus() == QProcess::NormalExit && alone.exitCode() == 0, output.constData());
}

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
