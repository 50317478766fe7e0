// The maker's two custom widgets as a user and the section meet them: the colour button with its
// history and undo/redo functions, and the spin box with its preset drop-down.

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "tests/support/WarningGuard.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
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

void DropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (g_guardHandler)
        g_guardHandler(type, context, message);
}

void InstallGuards()
{
    tq::installWarningGuard();
    QtMessageHandler previous = qInstallMessageHandler(DropPlatformLimitations);
    if (previous != DropPlatformLimitations)
        g_guardHandler = previous;
}

QString Hex(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// Records the four functions and every ColorChanged, each with the colour shown at that moment.
struct HistoryLog {
    QStringList entries;

    void Install(QColorButton& button)
    {
        QColorButton* b = &button;
        button.SetUndoRedoFunctions([this, b] { entries << QStringLiteral("first ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("second ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("third ") + Hex(b->GetColor()); },
                                    [this, b] { entries << QStringLiteral("fourth ") + Hex(b->GetColor()); });
        QObject::connect(&button, &QColorButton::ColorChanged, &button,
                         [this, b] { entries << QStringLiteral("changed ") + Hex(b->GetColor()); });
    }
};

// Ops: "set #argb", "user #argb", "undo", "redo", "clear".
void RunOps(QColorButton& button, const QStringList& ops)
{
    for (const QString& op : ops) {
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
    int triesLeft = 300;
    std::function<void()> poll = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            T* popup = qobject_cast<T*>(widget);
            if (popup && popup->isVisible()) {
                found = true;
                handle(popup);
                return;
            }
        }
        if (--triesLeft > 0)
            QTimer::singleShot(10, &context, poll);
    };
    QTimer::singleShot(0, &context, poll);
    action();
    return found;
}

QColor CentrePixel(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallGuards(); }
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
    void acceptedDialogIsUserChoice();
    void paintsSwatch();
    void paintsCheckerboardUnderTranslucentColour();
    void paintsFocusFrame();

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
};

void TestWidgets::colourButtonDefaults()
{
    QColorButton button;
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    QVERIFY(button.GetColor().isValid());
    QVERIFY(!button.CanUndo());
    QVERIFY(!button.CanRedo());
    QVERIFY(!button.sizeHint().isEmpty());
    QVERIFY(!button.minimumSizeHint().isEmpty());
}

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
        QTest::addRow("%s: same rgba as HSV", who)
            << byUser << QColor(255, 0, 0) << QColor::fromHsv(0, 255, 255) << 0 << QColor(255, 0, 0);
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
    QSignalSpy spy(&button, &QColorButton::ColorChanged);
    if (byUser)
        button.ApplyUserColor(next);
    else
        button.SetColor(next);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(button.GetColor().rgba(), shown.rgba());
}

void TestWidgets::undoRedoRestoreColours()
{
    QColorButton button;
    const QColor initial = button.GetColor();
    button.SetColor(Qt::red);
    button.ApplyUserColor(Qt::green);
    QSignalSpy spy(&button, &QColorButton::ColorChanged);

    button.Undo();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(button.GetColor(), QColor(Qt::red));
    button.Undo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(button.GetColor(), initial);
    QVERIFY(!button.CanUndo());
    button.Undo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(button.GetColor(), initial);

    button.Redo();
    QCOMPARE(button.GetColor(), QColor(Qt::red));
    button.Redo();
    QCOMPARE(button.GetColor(), QColor(Qt::green));
    QCOMPARE(spy.count(), 4);
    QVERIFY(!button.CanRedo());
    button.Redo();
    QCOMPARE(spy.count(), 4);
    QCOMPARE(button.GetColor(), QColor(Qt::green));
}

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

void TestWidgets::undoRedoFunctionsOrder_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected");

    const QString white = QStringLiteral("#ffffffff");
    const QString red = QStringLiteral("#ffff0000");
    const QString green = QStringLiteral("#ff00ff00");
    const QString blue = QStringLiteral("#ff0000ff");
    const auto set = [](const QString& c) { return QStringLiteral("set ") + c; };
    const auto user = [](const QString& c) { return QStringLiteral("user ") + c; };
    const auto changed = [](const QString& c) { return QStringLiteral("changed ") + c; };
    const auto first = [](const QString& c) { return QStringLiteral("first ") + c; };
    const auto second = [](const QString& c) { return QStringLiteral("second ") + c; };
    const auto third = [](const QString& c) { return QStringLiteral("third ") + c; };
    const auto fourth = [](const QString& c) { return QStringLiteral("fourth ") + c; };

    QTest::newRow("undo with nothing to undo") << QStringList{} << QStringList{"undo"} << QStringList{};
    QTest::newRow("redo with nothing to redo") << QStringList{set(red)} << QStringList{"redo"} << QStringList{};
    QTest::newRow("changes call none") << QStringList{} << QStringList{set(red), user(green)}
                                       << QStringList{changed(red), changed(green)};
    QTest::newRow("undo: first before, third after the signal")
        << QStringList{set(red)} << QStringList{"undo"} << QStringList{first(red), changed(white), third(white)};
    QTest::newRow("redo: second before, third after the signal")
        << QStringList{set(red)} << QStringList{"undo", "redo"}
        << QStringList{first(red), changed(white), third(white), second(white), changed(red), third(red)};
    QTest::newRow("SetColor after undo drops redo: fourth before the change")
        << QStringList{set(red), set(green)} << QStringList{"undo", set(blue)}
        << QStringList{first(green), changed(red), third(red), fourth(red), changed(blue)};
    QTest::newRow("user choice after undo drops redo")
        << QStringList{set(red)} << QStringList{"undo", user(blue)}
        << QStringList{first(red), changed(white), third(white), fourth(white), changed(blue)};
    QTest::newRow("same colour after undo drops nothing")
        << QStringList{set(red)} << QStringList{"undo", set(white), "redo"}
        << QStringList{first(red), changed(white), third(white), second(white), changed(red), third(red)};
    QTest::newRow("change after redo to the end drops nothing")
        << QStringList{set(red)} << QStringList{"undo", "redo", set(blue)}
        << QStringList{first(red),   changed(white), third(white), second(white),
                       changed(red), third(red),     changed(blue)};
    QTest::newRow("clear drops history") << QStringList{set(red)} << QStringList{"clear", "undo"}
                                         << QStringList{fourth(red)};
    QTest::newRow("clear keeps the colour and drops redo too")
        << QStringList{set(red), set(green)} << QStringList{"undo", "clear", "redo", "undo"}
        << QStringList{first(green), changed(red), third(red), fourth(red)};
    QTest::newRow("clear with no history calls none") << QStringList{} << QStringList{"clear"} << QStringList{};
    QTest::newRow("second clear calls none")
        << QStringList{set(red)} << QStringList{"clear", "clear"} << QStringList{fourth(red)};
}

void TestWidgets::undoRedoFunctionsOrder()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);

    QColorButton button;
    QCOMPARE(Hex(button.GetColor()), QStringLiteral("#ffffffff"));
    RunOps(button, setup);
    HistoryLog log;
    log.Install(button);
    RunOps(button, ops);
    QCOMPARE(log.entries, expected);
}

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
    QCOMPARE(calls, (QStringList{"second", "fourth"}));
    QCOMPARE(button.GetColor(), QColor(Qt::blue));
}

// A slot that deletes the button must not leave the button running on freed memory.
void TestWidgets::buttonDestroyedInsideColorChanged()
{
    QPointer<QColorButton> button = new QColorButton;
    int thirdCalls = 0;
    button->SetUndoRedoFunctions({}, {}, [&thirdCalls] { ++thirdCalls; }, {});
    button->SetColor(Qt::red);
    QObject::connect(button.data(), &QColorButton::ColorChanged, [&button] { delete button.data(); });
    button->Undo();
    QVERIFY(button.isNull());
    QCOMPARE(thirdCalls, 0);
}

void TestWidgets::historyShortcuts_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("modifiers");
    QTest::addColumn<QColor>("shown");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Z undoes") << QList<int>{Qt::Key_Z} << QList<int>{ctrl} << QColor(Qt::red);
    QTest::newRow("Ctrl+Z twice") << QList<int>{Qt::Key_Z, Qt::Key_Z} << QList<int>{ctrl, ctrl} << QColor(Qt::white);
    QTest::newRow("Ctrl+Y redoes") << QList<int>{Qt::Key_Z, Qt::Key_Y} << QList<int>{ctrl, ctrl} << QColor(Qt::green);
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
    button->setFocus();
    for (int i = 0; i < keys.size(); ++i)
        QTest::keyClick(button, Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
    QCOMPARE(button->GetColor(), shown);
}

// A host window usually has Undo/Redo actions on the same keys; the focused button keeps its keys.
void TestWidgets::shortcutsWinOverWindowActions()
{
    QWidget window;
    auto* button = new QColorButton(&window);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(other);
    int windowUndos = 0;
    auto* undo = new QAction(&window);
    undo->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Z));
    undo->setShortcutContext(Qt::WindowShortcut);
    window.addAction(undo);
    QObject::connect(undo, &QAction::triggered, [&windowUndos] { ++windowUndos; });
    button->SetColor(Qt::red);

    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(button->GetColor(), QColor(Qt::white));
    QCOMPARE(windowUndos, 0);

    // Elsewhere in the window the action gets the key.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(windowUndos, 1);
    QCOMPARE(button->GetColor(), QColor(Qt::white));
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
    button->resize(60, 24);
    button->SetColor(QColor(10, 20, 30));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QSignalSpy spy(button, &QColorButton::ColorChanged);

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
            dialog->setCurrentColor(Qt::magenta);
            dialog->reject();
        });
    QVERIFY(opened);
    QCOMPARE(offered, QColor(10, 20, 30));
    QVERIFY(nonNative);
    QVERIFY(modal);
    QVERIFY(alpha);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button->GetColor(), QColor(10, 20, 30));
}

void TestWidgets::acceptedDialogIsUserChoice()
{
    QColorButton button;
    button.resize(60, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.SetColor(Qt::red);
    button.SetColor(Qt::green);
    button.Undo();
    HistoryLog log;
    log.Install(button);

    const bool opened = WithPopup<QColorDialog>([&] { button.ChooseColor(); },
                                                [](QColorDialog* dialog) {
                                                    dialog->setCurrentColor(QColor(0, 0, 255, 128));
                                                    dialog->accept();
                                                });
    QVERIFY(opened);
    QCOMPARE(log.entries, (QStringList{"fourth #ffff0000", "changed #800000ff"}));
    QCOMPARE(button.GetColor(), QColor(0, 0, 255, 128));
    QVERIFY(!button.CanRedo());
    QVERIFY(button.CanUndo());
}

void TestWidgets::paintsSwatch()
{
    QWidget window;
    auto* button = new QColorButton(&window);
    button->resize(60, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    button->SetColor(QColor(200, 40, 90));
    QCOMPARE(CentrePixel(*button), QColor(200, 40, 90));
    button->SetColor(QColor(10, 180, 30));
    QCOMPARE(CentrePixel(*button), QColor(10, 180, 30));

    window.setEnabled(false);
    const QColor disabled = CentrePixel(*button);
    QVERIFY2(disabled != QColor(10, 180, 30), qPrintable(Hex(disabled)));
    QCOMPARE(disabled.red(), disabled.green());
    QCOMPARE(disabled.green(), disabled.blue());

    window.setEnabled(true);
    QCOMPARE(CentrePixel(*button), QColor(10, 180, 30));
}

void TestWidgets::paintsCheckerboardUnderTranslucentColour()
{
    QColorButton button;
    button.resize(80, 40);
    button.SetColor(QColor(0, 0, 0, 128));
    const QImage image = button.grab().toImage();
    const QPoint centre(image.width() / 2, image.height() / 2);
    // Neighbouring checker cells show through in different shades.
    QSet<QRgb> shades;
    for (int dx = -8; dx <= 8; ++dx)
        shades.insert(image.pixel(centre + QPoint(dx, 0)));
    QVERIFY2(shades.size() >= 2, "no checkerboard under the translucent colour");
    for (QRgb shade : shades) {
        QVERIFY(qRed(shade) > 0 && qRed(shade) < 255);
        QCOMPARE(qRed(shade), qBlue(shade));
    }
}

// The style draws the frame once focus has moved by keyboard, as on its own buttons.
void TestWidgets::paintsFocusFrame()
{
    QWidget window;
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
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    QTest::keyClick(button, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
    const QImage unfocused = button->grab().toImage();
    QVERIFY(focused != unfocused);
    QCOMPARE(CentrePixel(*button), QColor(Qt::blue));
}

void TestWidgets::spinDefaults()
{
    QComboDoubleSpinBox box;
    QCOMPARE(box.Value(), 0.0);
    QCOMPARE(box.Minimum(), 0.0);
    QCOMPARE(box.Maximum(), 1000.0);
    QCOMPARE(box.Decimals(), 6);
    QCOMPARE(box.PresetValues(), (QList<double>{0.0, 0.0001, 0.001, 0.01, 0.1, 1.0}));
}

void TestWidgets::spinSetValue_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QList<double>>("emitted");

    QTest::newRow("new value") << 0.0 << 0.5 << 0.5 << QList<double>{0.5};
    QTest::newRow("same value") << 0.5 << 0.5 << 0.5 << QList<double>{};
    QTest::newRow("zero unchanged") << 0.0 << 0.0 << 0.0 << QList<double>{};
    QTest::newRow("above range clamps") << 1.0 << 2000.0 << 1000.0 << QList<double>{1000.0};
    QTest::newRow("below range at minimum") << 0.0 << -1.0 << 0.0 << QList<double>{};
    QTest::newRow("rounded to six decimals") << 0.0 << 0.1234567 << 0.123457 << QList<double>{0.123457};
    QTest::newRow("NaN ignored") << 0.5 << std::nan("") << 0.5 << QList<double>{};
    QTest::newRow("infinity clamps") << 0.5 << HUGE_VAL << 1000.0 << QList<double>{1000.0};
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
    auto* spin = box.findChild<QDoubleSpinBox*>();
    QVERIFY(spin);
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("0.25"));
    QCOMPARE(spy.count(), 0); // not committed yet
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.25);
    QCOMPARE(box.Value(), 0.25);
}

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
    const bool opened =
        WithPopup<QMenu>([&] { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); },
                         [&](QMenu* menu) {
                             for (QAction* action : menu->actions())
                                 texts << action->text();
                             QAction* pick = menu->actions().value(3);
                             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pick).center());
                         });
    QVERIFY(opened);
    QCOMPARE(texts, (QStringList{"0", "0.0001", "0.001", "0.01", "0.1", "1"}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.01);
    QCOMPARE(box.Value(), 0.01);
}

void TestWidgets::spinPresetByKeyboard()
{
    QComboDoubleSpinBox box;
    box.SetPresetValues({2.5, 7.0});
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* spin = box.findChild<QDoubleSpinBox*>();
    spin->setFocus();
    QSignalSpy spy(&box, &QComboDoubleSpinBox::ValueChanged);

    const bool opened = WithPopup<QMenu>([&] { QTest::keyClick(spin, Qt::Key_Down, Qt::AltModifier); },
                                         [&](QMenu* menu) {
                                             QTest::keyClick(menu, Qt::Key_Down);
                                             QTest::keyClick(menu, Qt::Key_Down);
                                             QTest::keyClick(menu, Qt::Key_Return);
                                         });
    QVERIFY(opened);
    QCOMPARE(box.Value(), 7.0);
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

    box.setEnabled(false);
    QVERIFY(!spin->isEnabled());
    QVERIFY(!button->isEnabled());
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(box.Value(), 0.5);
    QCOMPARE(spy.count(), 0);

    box.setEnabled(true);
    QVERIFY(spin->isEnabled());
    QVERIFY(button->isEnabled());
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(box.Value(), 0.501);
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
