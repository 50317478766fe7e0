// The two overlay colour buttons as the user and the host meet them: every colour change reaches the host
// as SetOverlayColor with the alpha fixed at 0.3, and the buttons' undo/redo functions call the host.

#include "host/widgets/QColorButton.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WarningGuard.h"

#include <QColor>
#include <QtTest>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The same handle is added as an avatar, made the current avatar and selected in EnterEditMode, so
// every test that enters the mode starts with the avatar itself selected.
constexpr ZD::ObjectHandle kAvatar = 7;
// The slot is the first argument of SetOverlayColor. Literal journal lines in the tests spell out
// 0 and 3 too, so a change to either constant must be made there as well.
constexpr int kClothSlot = 0;
constexpr int kAvatarSlot = 3;

// Gives the raw bit pattern of a float for an exact comparison: QCOMPARE on two floats is fuzzy
// and would let a last-bit rounding difference pass. 1.0f gives 0x3f800000 and 0.3f gives
// 0x3e99999a.
quint32 Bits(float value)
{
    quint32 bits;
    // The bytes are copied because reading a float through a quint32 pointer would break the
    // language's aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What the host must receive for a colour: the 8-bit channels over 255 in single precision, alpha 0.3.
QList<float> Overlay(const QColor& colour)
{
    // Each channel becomes a float before the division: as integers 128 / 255 would be 0, while
    // this gives 0.501960814. The colour's own alpha is not read, so a transparent colour yields
    // the same list as an opaque one.
    return {static_cast<float>(colour.red()) / 255.0f, static_cast<float>(colour.green()) / 255.0f,
            static_cast<float>(colour.blue()) / 255.0f, 0.3f};
}

// Builds the text of one call as fx.calls() lists it. Slot 3 with {0, 1, 0, 0.3f} becomes
// "SetOverlayColor(3, [0, 1, 0, 0.300000012])".
QString Line(int slot, const QList<float>& floats)
{
    QStringList parts;
    for (const float value : floats) {
        char buffer[32];
        // Nine significant digits are enough to tell two different floats apart, and %g drops
        // trailing zeros, so 1.0f prints as 1. Even with a sign and an exponent the text fits
        // easily into 32 bytes.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
        parts << QString::fromLatin1(buffer);
    }
    return QStringLiteral("SetOverlayColor(%1, [%2])").arg(slot).arg(parts.join(QStringLiteral(", ")));
}

bool IsAvatarButton(const QString& button)
{
    // The match is exact, and any other name counts as the cloth button, so callers must pass one
    // of the two real object names.
    return button == QLatin1String("qtAvatarColorButton");
}

// The avatar button's change reaches the host twice (the section's own slot, then the colour function),
// the cloth button's once.
QStringList ColourLines(const QString& button, const QColor& colour)
{
    const QString line = Line(IsAvatarButton(button) ? kAvatarSlot : kClothSlot, Overlay(colour));
    // Both avatar lines carry the same slot and floats, so a comparison with this list checks that
    // two calls came, but cannot tell which of the two was first.
    return IsAvatarButton(button) ? QStringList{line, line} : QStringList{line};
}

// The host call that each of the four undo/redo functions makes; empty for an unknown token.
QString HostCallOf(const QString& token)
{
    if (token == QLatin1String("first"))
        return QStringLiteral("UndoRedoFirst()");
    if (token == QLatin1String("second"))
        return QStringLiteral("UndoRedoSecond()");
    if (token == QLatin1String("third"))
        return QStringLiteral("RefreshDisplay(0)");
    if (token == QLatin1String("fourth"))
        return QStringLiteral("UndoRedoFourth(0)");
    // undoRedo relies on this empty result: it looks for an empty line among the expected ones and
    // fails the row, so a misspelt token in the table cannot pass unnoticed.
    return QString();
}

bool EnterEditMode(tq::ModuleFixture& fx)
{
    // The scene is filled before the start, so the avatar is already current and selected while
    // the module loads; the edit mode is then announced to the running module. The fixture must
    // not have been started before. On false the caller reports fx.lastError().
    fx.host.scene.AddAvatar(kAvatar);
    fx.host.scene.currentAvatar = kAvatar;
    fx.host.scene.selected = kAvatar;
    if (!fx.start())
        return false;
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    // Pending events run before the journal is cleared, so calls that they cause do not end up
    // among those of the test.
    fx.processEvents();
    // The start has already sent both starting colours, which would otherwise head the journal of
    // each test. Only the journal is emptied: the scene keeps the colours, and colourChange reads
    // them back for the slot it did not touch.
    fx.clearCalls();
    return true;
}

// The user's white, then the starting colour again: a history that an undo goes back into (to white) and a
// redo out of. Nothing is before the starting colour itself.
void GiveHistory(tq::ModuleFixture& fx, QColorButton* button)
{
    // The starting colour must not be white, or the first ApplyUserColor would be no change and
    // leave no step. With green the history becomes green, white, green, and the button stands on
    // the last: one undo shows white, a second shows green, and a third finds nothing.
    const QColor start = button->GetColor();
    button->ApplyUserColor(Qt::white);
    button->ApplyUserColor(start);
    fx.clearCalls();
}

// Checks the float arguments of every SetOverlayColor in the journal, bit for bit.
void VerifyOverlayCalls(const tq::ModuleFixture& fx, int slot, const QList<float>& expected, int count)
{
    // A failing QCOMPARE returns from this helper alone, not from the test that called it, so a
    // caller with further steps has to ask QTest::currentTestFailed(). The list in expected is
    // indexed from 0 to 3 without a check and must hold four floats.
    int seen = 0;
    for (const sim::HostCall& call : fx.host.journal().calls()) {
        if (call.name != QLatin1String("SetOverlayColor"))
            continue;
        ++seen;
        // The type is checked before the value because toInt() would also convert a double or a
        // numeric string. A missing argument gives an invalid QVariant here, which fails this
        // line.
        QCOMPARE(call.args.value(0).userType(), int(QMetaType::Int));
        QCOMPARE(call.args.value(0).toInt(), slot);
        const QVariantList floats = call.args.value(1).toList();
        // An argument that is not a list turns into an empty one, so this check must come before
        // the indexing below.
        QCOMPARE(floats.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // A double would convert to float silently and could then match bit for bit, so the
            // stored type has to be float itself.
            QCOMPARE(floats[i].userType(), int(QMetaType::Float));
            QCOMPARE(Bits(floats[i].value<float>()), Bits(expected[i]));
        }
    }
    // Without the count, a journal with no SetOverlayColor at all would pass, since the loop body
    // would never reach a comparison.
    QCOMPARE(seen, count);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and those with a _data partner
// once per row. Tests share no state: each builds its own ModuleFixture, in most cases brings it
// into the edit mode with an empty journal, acts on a button and compares the whole journal with
// the expected calls. A call too many therefore fails a test just as a missing one does.
class TestColors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startingColoursReachHost();
    void colourChange_data();
    void colourChange();
    void everyChannelValue();
    void sameColourSendsNothing_data();
    void sameColourSendsNothing();
    void colourSignalRunsWiredFunctions_data();
    void colourSignalRunsWiredFunctions();

    void startingColourIsTheOldest_data();
    void startingColourIsTheOldest();
    void undoRedo_data();
    void undoRedo();
    void undoRedoFunctionsDoNotDependOnButton_data();
    void undoRedoFunctionsDoNotDependOnButton();

private:
    // Runs one user action on the button; false for an unknown action.
    static bool Act(QColorButton* button, const QString& action);
    static void AddActionRows(bool perButton);
};

void TestColors::initTestCase()
{
    tq::installWarningGuard();
}

// Runs after each test function and each data row, so a warning is reported against the row that
// raised it and not at the end of the run.
void TestColors::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

// The section gives both buttons their colours after wiring them, so the host hears of both.
void TestColors::startingColoursReachHost()
{
    // The calls made by the start are the subject here, so this test starts the fixture directly:
    // EnterEditMode would clear them from the journal.
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));

    QStringList overlays;
    for (const QString& line : fx.calls()) {
        if (line.startsWith(QLatin1String("SetOverlayColor")))
            overlays << line;
    }
    // The order counts: the avatar's two calls come before the cloth's one. The lines are written
    // out and not built with Line(), so they do not depend on the helpers above.
    QCOMPARE(overlays, (QStringList{QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])"),
                                    QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])"),
                                    QStringLiteral("SetOverlayColor(0, [1, 0, 0, 0.300000012])")}));
    // The buttons themselves hold an opaque colour with alpha 255, although the host was sent 0.3.
    QCOMPARE(fx.widget<QColorButton>("qtAvatarColorButton")->GetColor(), QColor(0, 255, 0, 255));
    QCOMPARE(fx.widget<QColorButton>("qtClothColorButton")->GetColor(), QColor(255, 0, 0, 255));
}

// Where expectedLine is empty, colourChange builds the line from the floats in expected. The rows
// with a written-out line check the text independently of Line(). The column byProgram chooses
// between SetColor and ApplyUserColor, which must send the same calls.
void TestColors::colourChange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byProgram");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QList<float>>("expected");
    QTest::addColumn<QString>("expectedLine");

    const QString avatar = QStringLiteral("qtAvatarColorButton");
    const QString cloth = QStringLiteral("qtClothColorButton");
    // This is 0.501960814 and not 0.5, as the divisor is 255.
    const float half = static_cast<float>(128) / 255.0f;

    QTest::newRow("avatar white") << avatar << false << QColor(255, 255, 255) << QList<float>{1.0f, 1.0f, 1.0f, 0.3f}
                                  << QStringLiteral("SetOverlayColor(3, [1, 1, 1, 0.300000012])");
    QTest::newRow("avatar white by program")
        << avatar << true << QColor(255, 255, 255) << QList<float>{1.0f, 1.0f, 1.0f, 0.3f}
        << QStringLiteral("SetOverlayColor(3, [1, 1, 1, 0.300000012])");
    QTest::newRow("cloth 128 0 255") << cloth << false << QColor(128, 0, 255) << QList<float>{half, 0.0f, 1.0f, 0.3f}
                                     << QStringLiteral("SetOverlayColor(0, [0.501960814, 0, 1, 0.300000012])");
    QTest::newRow("cloth 128 0 255 by program")
        << cloth << true << QColor(128, 0, 255) << QList<float>{half, 0.0f, 1.0f, 0.3f}
        << QStringLiteral("SetOverlayColor(0, [0.501960814, 0, 1, 0.300000012])");
    QTest::newRow("avatar 128 0 255") << avatar << false << QColor(128, 0, 255) << QList<float>{half, 0.0f, 1.0f, 0.3f}
                                      << QStringLiteral("SetOverlayColor(3, [0.501960814, 0, 1, 0.300000012])");
    QTest::newRow("cloth black") << cloth << false << QColor(0, 0, 0) << QList<float>{0.0f, 0.0f, 0.0f, 0.3f}
                                 << QStringLiteral("SetOverlayColor(0, [0, 0, 0, 0.300000012])");
    QTest::newRow("avatar 1 2 3") << avatar << false << QColor(1, 2, 3)
                                  << QList<float>{1.0f / 255.0f, 2.0f / 255.0f, 3.0f / 255.0f, 0.3f} << QString();
    // The button's alpha never reaches the host.
    QTest::newRow("cloth alpha 10") << cloth << false << QColor(10, 20, 30, 10)
                                    << QList<float>{10.0f / 255.0f, 20.0f / 255.0f, 30.0f / 255.0f, 0.3f} << QString();
    QTest::newRow("avatar alpha 0") << avatar << false << QColor(255, 128, 1, 0)
                                    << QList<float>{1.0f, half, 1.0f / 255.0f, 0.3f} << QString();
    QTest::newRow("avatar alpha 254 by program")
        << avatar << true << QColor(200, 100, 50, 254)
        << QList<float>{200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 0.3f} << QString();
    // Only the alpha differs from the starting green: still a change, still sent with 0.3.
    QTest::newRow("avatar only alpha changes")
        << avatar << false << QColor(0, 255, 0, 128) << QList<float>{0.0f, 1.0f, 0.0f, 0.3f}
        << QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])");
    // The colour is stored as hue, saturation and value; hue 240 at full saturation and value is
    // pure blue, so the host must get 0, 0, 1.
    QTest::newRow("cloth chosen as hsv") << cloth << false << QColor::fromHsv(240, 255, 255)
                                         << QList<float>{0.0f, 0.0f, 1.0f, 0.3f}
                                         << QStringLiteral("SetOverlayColor(0, [0, 0, 1, 0.300000012])");
}

void TestColors::colourChange()
{
    QFETCH(QString, button);
    QFETCH(bool, byProgram);
    QFETCH(QColor, colour);
    QFETCH(QList<float>, expected);
    QFETCH(QString, expectedLine);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    // The temporary byte array from toLatin1() lives until the end of this statement, so the
    // pointer is valid during the lookup but must not be kept.
    QColorButton* colourButton = fx.widget<QColorButton>(button.toLatin1().constData());
    QVERIFY2(colourButton, qPrintable(fx.lastError()));

    if (byProgram)
        colourButton->SetColor(colour);
    else
        colourButton->ApplyUserColor(colour);

    const bool isAvatar = IsAvatarButton(button);
    const int count = isAvatar ? 2 : 1;
    const int slot = isAvatar ? kAvatarSlot : kClothSlot;
    const QString line = expectedLine.isEmpty() ? Line(slot, expected) : expectedLine;
    QStringList expectedLines;
    for (int i = 0; i < count; ++i)
        expectedLines << line;
    // The whole journal is compared, so a colour change may cause no other host call, such as one
    // of the undo/redo functions.
    QCOMPARE(fx.calls(), expectedLines);
    // The text comparison above cannot show whether an argument was a float or a double; this
    // checks types and bits.
    VerifyOverlayCalls(fx, slot, expected, count);
    if (QTest::currentTestFailed())
        return;
    // The host keeps the colour; the other slot is left as it was.
    QCOMPARE(fx.host.scene.overlayColors.count(slot), std::size_t(1));
    // Both slots were filled by the starting colours. The counts are checked first because at()
    // below throws on a missing key.
    QCOMPARE(fx.host.scene.overlayColors.count(isAvatar ? kClothSlot : kAvatarSlot), std::size_t(1));
    const std::array<float, 4> kept = fx.host.scene.overlayColors.at(slot);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Bits(kept[i]), Bits(expected[i]));
    const std::array<float, 4> other = fx.host.scene.overlayColors.at(isAvatar ? kClothSlot : kAvatarSlot);
    // A change on the avatar button must leave the cloth slot red, and a change on the cloth
    // button must leave the avatar slot green.
    const QList<float> otherStart =
        isAvatar ? QList<float>{1.0f, 0.0f, 0.0f, 0.3f} : QList<float>{0.0f, 1.0f, 0.0f, 0.3f};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Bits(other[i]), Bits(otherStart[i]));
}

// Each 8-bit value in each channel, divided by 255 in single precision (a multiplication by 1/255 is off
// for about half of them).
void TestColors::everyChannelValue()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QColorButton* cloth = fx.widget<QColorButton>("qtClothColorButton");
    QVERIFY(cloth);

    for (int value = 0; value < 256; ++value) {
        // As value runs from 0 to 255, so does red, green runs backwards, and blue also takes each
        // value once because 7 and 256 have no common factor; 37 gives 259 % 256 = 3. Neighbouring
        // colours differ, and the first, (0, 255, 0), differs from the starting red, so each step
        // is a real change and sends one call.
        const QColor colour(value, 255 - value, (value * 7) % 256);
        fx.clearCalls();
        cloth->ApplyUserColor(colour);
        VerifyOverlayCalls(fx, kClothSlot,
                           {static_cast<float>(value) / 255.0f, static_cast<float>(255 - value) / 255.0f,
                            static_cast<float>((value * 7) % 256) / 255.0f, 0.3f},
                           1);
        // The helper's failure does not leave this loop by itself. Stopping here also names the
        // value at which the first mismatch came.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at channel value %1").arg(value)));
    }
}

void TestColors::sameColourSendsNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byProgram");

    QTest::newRow("avatar, user") << QStringLiteral("qtAvatarColorButton") << false;
    QTest::newRow("avatar, program") << QStringLiteral("qtAvatarColorButton") << true;
    QTest::newRow("cloth, user") << QStringLiteral("qtClothColorButton") << false;
    QTest::newRow("cloth, program") << QStringLiteral("qtClothColorButton") << true;
}

void TestColors::sameColourSendsNothing()
{
    QFETCH(QString, button);
    QFETCH(bool, byProgram);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QColorButton* colourButton = fx.widget<QColorButton>(button.toLatin1().constData());
    QVERIFY(colourButton);
    const QColor chosen(12, 34, 56);
    // The first choice differs from both starting colours and must reach the host. This shows that
    // the button is connected, so the empty journal at the end means that the repeated colour was
    // held back.
    colourButton->ApplyUserColor(chosen);
    QCOMPARE(fx.calls(), ColourLines(button, chosen));
    fx.clearCalls();

    if (byProgram)
        colourButton->SetColor(chosen);
    else
        colourButton->ApplyUserColor(chosen);

    QCOMPARE(fx.calls(), QStringList{});
}

void TestColors::colourSignalRunsWiredFunctions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");

    // Each function reads its own button: the colour shown, whatever emitted.
    QTest::newRow("18+19 avatar") << QStringLiteral("qtAvatarColorButton")
                                  << QStringList{QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])"),
                                                 QStringLiteral("SetOverlayColor(3, [0, 1, 0, 0.300000012])")};
    QTest::newRow("20 cloth") << QStringLiteral("qtClothColorButton")
                              << QStringList{QStringLiteral("SetOverlayColor(0, [1, 0, 0, 0.300000012])")};
}

// ColorChanged as the button emits it: the host has heard by the time the emission returns.
void TestColors::colourSignalRunsWiredFunctions()
{
    QFETCH(QString, button);
    QFETCH(QStringList, expected);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QColorButton* colourButton = fx.widget<QColorButton>(button.toLatin1().constData());
    QVERIFY(colourButton);

    // The signal is emitted without a colour change, so the starting colour is expected. No events
    // are processed before the comparison, so a queued connection would fail here.
    emit colourButton->ColorChanged();

    QCOMPARE(fx.calls(), expected);
}

// Actions: undo, redo, ctrl+z, ctrl+y, ctrl+shift+z, clear, set #rrggbb (the user's choice).
// Expected tokens: first, second, third, fourth (the host calls the four functions make) and
// "colour start|#rrggbb" (what a change to that colour sends; start is the button's starting colour).
void TestColors::AddActionRows(bool perButton)
{
    // With perButton each row is added once for each button, 28 rows in all; without it the 14
    // rows have an empty button name, because that test goes through both buttons itself.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("expected");

    // Each row starts from the history that GiveHistory leaves. An undo that finds a step gives
    // "first", the colour, "third"; a redo gives "second", the colour, "third". "fourth" comes
    // when redo steps are dropped, before the new colour, or when a history is cleared. Actions
    // with nothing to do add no token, as with the second clear.
    const struct {
        const char* name;
        QStringList actions;
        QStringList expected;
    } rows[] = {
        {"undo", {"undo"}, {"first", "colour #ffffff", "third"}},
        {"undo then redo", {"undo", "redo"}, {"first", "colour #ffffff", "third", "second", "colour start", "third"}},
        {"redo with nothing to redo", {"redo"}, {}},
        {"undo past the oldest colour",
         {"undo", "undo", "undo"},
         {"first", "colour #ffffff", "third", "first", "colour start", "third"}},
        {"change after undo drops the redo step",
         {"undo", "set #0000ff"},
         {"first", "colour #ffffff", "third", "fourth", "colour #0000ff"}},
        {"redo after the redo step was dropped",
         {"undo", "set #0000ff", "redo"},
         {"first", "colour #ffffff", "third", "fourth", "colour #0000ff"}},
        {"same colour after undo keeps the redo step",
         {"undo", "set #ffffff", "redo"},
         {"first", "colour #ffffff", "third", "second", "colour start", "third"}},
        {"change with nothing to redo", {"set #0000ff"}, {"colour #0000ff"}},
        {"undo the user's change", {"set #0000ff", "undo"}, {"colour #0000ff", "first", "colour start", "third"}},
        {"clear history", {"clear"}, {"fourth"}},
        {"clear twice", {"clear", "clear"}, {"fourth"}},
        {"undo after clear", {"clear", "undo"}, {"fourth"}},
        {"ctrl+z then ctrl+y",
         {"ctrl+z", "ctrl+y"},
         {"first", "colour #ffffff", "third", "second", "colour start", "third"}},
        {"ctrl+z then ctrl+shift+z",
         {"ctrl+z", "ctrl+shift+z"},
         {"first", "colour #ffffff", "third", "second", "colour start", "third"}},
    };
    if (!perButton) {
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString() << row.actions << row.expected;
        return;
    }
    for (const char* button : {"qtAvatarColorButton", "qtClothColorButton"}) {
        // The offset skips the "qt" prefix, so a row is called "AvatarColorButton: undo".
        for (const auto& row : rows)
            QTest::addRow("%s: %s", button + 2, row.name) << QString::fromLatin1(button) << row.actions << row.expected;
    }
}

bool TestColors::Act(QColorButton* button, const QString& action)
{
    // The ctrl actions go through key events on the button, while the plain ones call its methods.
    // "set #0000ff" passes on the text from position 4, which is "#0000ff".
    if (action == QLatin1String("undo"))
        button->Undo();
    else if (action == QLatin1String("redo"))
        button->Redo();
    else if (action == QLatin1String("clear"))
        button->ClearHistory();
    else if (action == QLatin1String("ctrl+z"))
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    else if (action == QLatin1String("ctrl+y"))
        QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
    else if (action == QLatin1String("ctrl+shift+z"))
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else if (action.startsWith(QLatin1String("set ")))
        button->ApplyUserColor(QColor(action.mid(4)));
    else
        return false;
    // True means that the action was known, not that it had an effect: a redo with nothing to redo
    // also ends here.
    return true;
}

void TestColors::startingColourIsTheOldest_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    for (const char* button : {"qtAvatarColorButton", "qtClothColorButton"}) {
        for (const char* action : {"undo", "ctrl+z"})
            QTest::addRow("%s: %s", button + 2, action) << QString::fromLatin1(button) << QString::fromLatin1(action);
    }
}

// The colour the section starts the button with is the oldest: an undo there changes nothing and asks nothing.
void TestColors::startingColourIsTheOldest()
{
    QFETCH(QString, button);
    QFETCH(QString, action);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QColorButton* colourButton = fx.widget<QColorButton>(button.toLatin1().constData());
    QVERIFY(colourButton);
    // GiveHistory is left out on purpose, so the history holds nothing older than the starting
    // colour.
    const QColor start = colourButton->GetColor();
    colourButton->setFocus();
    QVERIFY(Act(colourButton, action));
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(colourButton->GetColor(), start);
    QVERIFY(!colourButton->CanUndo());
}

void TestColors::undoRedo_data()
{
    AddActionRows(true);
}

void TestColors::undoRedo()
{
    QFETCH(QString, button);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QColorButton* colourButton = fx.widget<QColorButton>(button.toLatin1().constData());
    QVERIFY(colourButton);
    const QColor start = colourButton->GetColor();
    GiveHistory(fx, colourButton);
    colourButton->setFocus();

    for (const QString& action : actions)
        QVERIFY2(Act(colourButton, action), qPrintable(action));

    // Turns the tokens into journal lines. For "undo" the avatar button expects four lines,
    // UndoRedoFirst(), two white SetOverlayColor lines and RefreshDisplay(0); the cloth button
    // expects three. The colour text starts at position 7, after "colour ".
    QStringList expectedLines;
    for (const QString& token : expected) {
        if (!token.startsWith(QLatin1String("colour")))
            expectedLines << HostCallOf(token);
        else if (token == QLatin1String("colour start"))
            expectedLines << ColourLines(button, start);
        else if (token.startsWith(QLatin1String("colour #")))
            expectedLines << ColourLines(button, QColor(token.mid(7)));
        else
            QFAIL(qPrintable(token));
    }
    QVERIFY2(!expectedLines.contains(QString()), qPrintable(expected.join(' ')));
    QCOMPARE(fx.calls(), expectedLines);
    // The journal text shows 0 for either call, but not the type behind it; the host must receive
    // an int.
    for (const sim::HostCall& call : fx.host.journal().calls()) {
        if (call.name == QLatin1String("RefreshDisplay") || call.name == QLatin1String("UndoRedoFourth")) {
            QCOMPARE(call.args.value(0).userType(), int(QMetaType::Int));
            QCOMPARE(call.args.value(0).toInt(), 0);
        }
    }
}

void TestColors::undoRedoFunctionsDoNotDependOnButton_data()
{
    AddActionRows(false);
}

// The same history on either button makes the same undo/redo calls; only the colour calls differ.
void TestColors::undoRedoFunctionsDoNotDependOnButton()
{
    QFETCH(QString, button);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);

    QStringList perButton[2];
    const char* buttons[] = {"qtAvatarColorButton", "qtClothColorButton"};
    for (int i = 0; i < 2; ++i) {
        // A new fixture for each button keeps the history and journal of the first out of the
        // second.
        tq::ModuleFixture fx;
        QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
        QColorButton* colourButton = fx.widget<QColorButton>(buttons[i]);
        QVERIFY(colourButton);
        // Both histories have the same shape.
        GiveHistory(fx, colourButton);
        colourButton->setFocus();
        for (const QString& action : actions)
            QVERIFY(Act(colourButton, action));
        for (const QString& line : fx.calls()) {
            if (!line.startsWith(QLatin1String("SetOverlayColor")))
                perButton[i] << line;
        }
    }
    // Equal lists alone could both be wrong or empty, so they are then compared with the table
    // too. The colour tokens are skipped there to match the lines filtered out above; "undo"
    // leaves UndoRedoFirst() and RefreshDisplay(0).
    QCOMPARE(perButton[0], perButton[1]);
    QStringList expectedCalls;
    for (const QString& token : expected) {
        if (!token.startsWith(QLatin1String("colour")))
            expectedCalls << HostCallOf(token);
    }
    QCOMPARE(perButton[0], expectedCalls);
    Q_UNUSED(button);
}

// Supplies main() with the application object that widgets and key clicks need. The moc file has
// to be included after the class, because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestColors)
#include "tst_colors.moc"
