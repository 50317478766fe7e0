/*
 * Carries out user actions on Qt widgets, mostly as synthesized mouse and key events, and reports
 * each as a Result that is either done or refused with a reason. Checks come before input: Reach
 * turns away null, hidden and, when asked, disabled widgets, and the key actions go on through
 * TakeFocus, which activates the window and hands back the widget that really holds the focus.
 * Keys are sent to that focus widget, which need not be the target. The combo, colour and
 * tolerance value actions call the widget's own methods or signals instead of sending events.
 * Nothing is kept between calls.
 */
#include "standin/input/Actions.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/input/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <vector>

namespace userinput {

namespace {

// An object without a name comes out as a bare pair of quotes; Named falls back to the class for
// that case.
QString NameOf(const QObject* object)
{
    return Quoted(object->objectName());
}

// The shared refusal for a null pointer, returned before anything dereferences the widget.
Result NoWidget()
{
    return Result::Refused(QStringLiteral("there is no such widget"));
}

// A window manager activates a window at once; a loaded machine may take a moment.
constexpr int kActivationWaitMs = 5000;

// A widget as a message names it: by its object name, else by its class.
QString Named(const QWidget* widget)
{
    // QMetaObject's class name is used unquoted, so a reader can tell it from an object name,
    // which NameOf puts in quotes.
    return widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className()) : NameOf(widget);
}

// Gives the widget the keyboard focus in the active window, as a person's click or Tab does, after checking that
// it can be reached. Its keys then go where the window system sends them, to the application's focus widget: the
// widget, or the one it hands its focus to.
Result TakeFocus(QWidget* target, QWidget*& focused)
{
    // Reach also refuses null, so target can be used freely below. Enabled is required because a
    // disabled widget cannot hold the focus.
    if (Result reached = Reach(target, true); !reached)
        return reached;
    // Activation must come before setFocus: in an inactive window Qt only remembers which widget
    // is to get the focus later, and the application's focus widget would stay elsewhere.
    if (Result active = ActivateWindow(target); !active)
        return active;
    target->setFocus(Qt::OtherFocusReason);
    // Read back rather than assumed to be target, since setFocus passes the focus on to a focus
    // proxy when the widget has one.
    focused = QApplication::focusWidget();
    // hasFocus follows the focus proxy, so a target that hands its focus on still passes, with
    // focused pointing at the proxy. A widget that refuses focus fails here, before any key is
    // sent.
    if (focused && target->hasFocus())
        return Result::Done();
    return Result::Refused(QStringLiteral("%1 does not take the keyboard focus (it is on %2), so its keys would go "
                                          "elsewhere")
                               .arg(NameOf(target), focused ? Named(focused) : QStringLiteral("no widget")));
}

// Replaces the whole text of a line edit or spin box with text as typed, then confirms it with Return.
template <class Edit>
Result RetypeAndConfirm(Edit* edit, const QString& text)
{
    // A template because QLineEdit and QAbstractSpinBox both have selectAll but share no base
    // class that declares it.
    QWidget* focused = nullptr;
    if (Result taken = TakeFocus(edit, focused); !taken)
        return taken;
    edit->selectAll();
    // Backspace deletes the selection as a step of its own, so an empty text still clears the
    // field. Without it, typing nothing would leave the old text standing and Return would confirm
    // that.
    QTest::keyClick(focused, Qt::Key_Backspace);
    TypeText(focused, text);
    // Return comes last, and neither edit nor focused is used after it, because confirming ends
    // the life of an item editor.
    QTest::keyClick(focused, Qt::Key_Return);
    return Result::Done();
}

// Edits (insertions, deletions, substitutions) from one name to the other, ignoring letter case.
int EditDistance(const QString& from, const QString& to)
{
    const QString a = from.toLower();
    const QString b = to.toLower();
    // Holds one row of the edit-distance table: after i rounds, row[j] is the distance between the
    // first i letters of a and the first j of b. The extra entry stands for the empty prefix, so
    // row.back() is valid even when b is empty.
    std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's value from one column to the left, which the single row is
        // about to overwrite.
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const int above = row[at];
            // The three candidates are dropping a letter of a, adding a letter of b, and keeping
            // or replacing one. From "ab" to "b" the row starts as {0, 1}, becomes {1, 1} after
            // "a" and {2, 1} after "b", so the distance is 1.
            row[at] = std::min({above + 1, row[at - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// The panel's object names a mistyped name could have meant, nearest first: of the wanted class when one is
// given, leaving out the parts Qt's widgets make for themselves ("qt_..."). A class with few objects lists them
// all; otherwise the few names within a third of the name's length in edits, or the three nearest.
QStringList NamesMeant(QWidget* panel, const QString& name, const QMetaObject* wanted)
{
    // Serves twice: up to this many candidates are listed without looking at their distance, and
    // beyond that it caps the near ones.
    constexpr int kAll = 5;
    QList<QObject*> objects = panel->findChildren<QObject*>();
    // findChildren returns descendants only, but FindObject accepts the panel's own name too, so
    // the panel has to be a candidate.
    objects.prepend(panel);
    QVector<QPair<int, QString>> scored;
    for (const QObject* object : objects) {
        const QString candidate = object->objectName();
        if (candidate.isEmpty() || candidate.startsWith(QLatin1String("qt_")) ||
            (wanted && !object->metaObject()->inherits(wanted)))
            continue;
        scored.append({EditDistance(name, candidate), candidate});
    }
    // Pairs sort by distance and then by name, so equally near names come in a stable order and
    // the message does not vary between runs.
    std::sort(scored.begin(), scored.end());
    QStringList meant;
    // A name of 15 characters allows 5 edits; one of 6 would allow only 2 and is raised to 3.
    const int near = std::max(3, static_cast<int>(name.size()) / 3);
    for (const auto& entry : scored) {
        if (scored.size() <= kAll || (entry.first <= near && meant.size() < kAll))
            meant.append(entry.second);
    }
    // With candidates present, this is reached only when there are more than five and none is near
    // enough. With no candidates the loop does nothing and the list stays empty, which FindObject
    // checks for.
    if (meant.isEmpty()) {
        for (int i = 0; i < std::min(3, static_cast<int>(scored.size())); ++i)
            meant.append(scored[i].second);
    }
    return meant;
}

} // namespace

// Sizes count UTF-16 units. A text of 200 comes back whole; one of 250 becomes its first 200 and
// "... (250 characters)", or its first 199 when the cut would split a surrogate pair.
QString Elided(const QString& text)
{
    constexpr int kShown = 200;
    if (text.size() <= kShown)
        return text;
    // Never half of a surrogate pair.
    const int shown = text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return QStringLiteral("%1... (%2 characters)").arg(text.left(shown)).arg(text.size());
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + Elided(text) + QLatin1Char('"');
}

QString Listed(const QStringList& values)
{
    // A list of a host's groups may hold hundreds of thousands of names.
    constexpr int kListed = 20;
    QStringList shown;
    for (int i = 0; i < values.size() && i < kListed; ++i)
        shown.append(Elided(values[i]));
    // 25 values give the first 20 followed by "and 5 more", which is joined with a comma like the
    // others.
    if (values.size() > kListed)
        shown.append(QStringLiteral("and %1 more").arg(values.size() - kListed));
    return shown.join(QStringLiteral(", "));
}

// The error is written only on failure. The wanted class merely narrows the suggestions and is not
// checked against the object found; Find does that with its cast.
QObject* FindObject(QWidget* panel, const QString& name, QString& error, const QMetaObject* wanted)
{
    if (!panel) {
        error = QStringLiteral("there is no panel");
        return nullptr;
    }
    // The panel is compared first because findChild looks at descendants only.
    QObject* found = panel->objectName() == name ? panel : panel->findChild<QObject*>(name);
    if (!found) {
        error = QStringLiteral("no object named %1 in the panel").arg(Quoted(name));
        const QStringList meant = NamesMeant(panel, name, wanted);
        if (!meant.isEmpty()) {
            QStringList quoted;
            for (const QString& candidate : meant)
                quoted.append(Quoted(candidate));
            // The last name is taken off so that it can be joined with "or": three names read as
            // "a", "b" or "c", and a single one stands alone.
            const QString last = quoted.takeLast();
            error +=
                QStringLiteral("; did you mean %1?")
                    .arg(quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
        }
    }
    return found;
}

Result Reach(const QWidget* widget, bool needEnabled)
{
    if (!widget)
        return NoWidget();
    // isVisible also needs every ancestor to be shown, so a widget on a tab page that is not
    // current is refused. It does not tell whether the widget is scrolled out of sight;
    // ClickListRow checks that for its rows.
    if (!widget->isVisible())
        return Result::Refused(QStringLiteral("%1 is not visible, so it cannot be reached").arg(NameOf(widget)));
    // A widget inside a disabled parent counts as disabled as well.
    if (needEnabled && !widget->isEnabled())
        return Result::Refused(QStringLiteral("%1 is disabled").arg(NameOf(widget)));
    return Result::Done();
}

Result ActivateWindow(QWidget* widget)
{
    if (!widget)
        return NoWidget();
    QWidget* window = widget->window();
    // Returning early spares the usual case a needless activation request and wait.
    if (window->isActiveWindow())
        return Result::Done();
    window->activateWindow();
    // Activation is confirmed by an event from the window system, so the wait has to keep the
    // event loop running while it polls.
    if (QTest::qWaitFor([window] { return window->isActiveWindow(); }, kActivationWaitMs))
        return Result::Done();
    return Result::Refused(QStringLiteral("the window of %1 did not become active within %2 s, so no input reaches it")
                               .arg(NameOf(widget))
                               .arg(kActivationWaitMs / 1000));
}

Result ClickButton(QWidget* target)
{
    if (!target)
        return NoWidget();
    // Checked before Reach and before any click: a modal dialog runs its own event loop, so the
    // click would not return until somebody closed it.
    if (qobject_cast<QColorButton*>(target))
        return Result::Refused(
            QStringLiteral("%1 is a colour button: its click opens a dialog; use \"color\"").arg(NameOf(target)));
    // Enabled is not asked for, which lets the click through to a disabled button.
    if (Result reached = Reach(target, false); !reached)
        return reached;
    // A disabled widget gets the click all the same and, as for a person, nothing happens.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, ClickPoint(target));
    return Result::Done();
}

Result ClickListRow(QListWidget* list, int row, bool twice)
{
    if (Result reached = Reach(list, true); !reached)
        return reached;
    // Checked before item(row) is used, which returns null for a row outside the list. Rows count
    // from 0, so a list of 3 accepts 0 to 2.
    if (row < 0 || row >= list->count())
        return Result::Refused(
            QStringLiteral("%1 has no row %2 (%3 rows)").arg(NameOf(list)).arg(row).arg(list->count()));
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    // Lets pending layout and scrolling take effect before the row's position is read; a stale
    // rectangle would aim the click at another row.
    QCoreApplication::processEvents();
    const QRect rect = list->visualItemRect(item);
    // A hidden row has no valid rectangle. Only the middle must lie in the viewport, so a row that
    // is partly cut off can still be clicked.
    if (!rect.isValid() || !list->viewport()->rect().contains(rect.center()))
        return Result::Refused(QStringLiteral("row %1 of %2 cannot be seen").arg(row).arg(NameOf(list)));
    // Sent to the viewport, since visualItemRect is in its coordinates and the view takes its
    // mouse events there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    if (twice) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    return Result::Done();
}

Result ClickListItem(QListWidget* list, const QString& text, bool twice)
{
    // ClickListRow checks this again, but the list is already read here to look for the text.
    if (Result reached = Reach(list, true); !reached)
        return reached;
    for (int row = 0; row < list->count(); ++row) {
        // The comparison is exact and respects letter case. With duplicate texts the topmost row
        // gets the click.
        if (list->item(row)->text() == text)
            return ClickListRow(list, row, twice);
    }
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return Result::Refused(
        QStringLiteral("%1 has no row %2 (rows: %3)")
            .arg(NameOf(list), Quoted(text), rows.isEmpty() ? QStringLiteral("none") : Listed(rows)));
}

Result PressKey(QWidget* target, const QString& key)
{
    if (Result reached = Reach(target, true); !reached)
        return reached;
    // The key is parsed before the focus is taken, so a text that is no key leaves focus and
    // window as they were.
    const QKeySequence sequence(key);
    // A sequence may hold several key presses: "Ctrl+K, Ctrl+C" parses with a count of 2 and is
    // refused, since this action presses one key.
    if (key.isEmpty() || sequence.count() != 1 || sequence[0] == Qt::Key_unknown)
        return Result::Refused(
            QStringLiteral("%1 is not a key (e.g. \"Down\", \"Up\", \"F2\", \"Ctrl+A\")").arg(Quoted(key)));
    const int combined = sequence[0];
    QWidget* focused = nullptr;
    if (Result taken = TakeFocus(target, focused); !taken)
        return taken;
    // The sequence packs key and modifiers into one number, while keyClick wants them apart.
    // "Ctrl+A" splits into Key_A and ControlModifier by masking.
    QTest::keyClick(focused, static_cast<Qt::Key>(combined & ~Qt::KeyboardModifierMask),
                    static_cast<Qt::KeyboardModifiers>(combined & Qt::KeyboardModifierMask));
    return Result::Done();
}

Result TypeInto(QWidget* target, const QString& text)
{
    QWidget* focused = nullptr;
    if (Result taken = TakeFocus(target, focused); !taken)
        return taken;
    // No Reach call is needed in this method because TakeFocus makes it.
    TypeText(focused, text);
    return Result::Done();
}

Result ChooseTab(QTabWidget* tabs, int index)
{
    if (Result reached = Reach(tabs, true); !reached)
        return reached;
    QTabBar* bar = tabs->tabBar();
    if (index < 0 || index >= bar->count())
        return Result::Refused(
            QStringLiteral("%1 has no tab %2 (%3 tabs)").arg(NameOf(tabs)).arg(index).arg(bar->count()));
    // A tab widget can be visible while its bar is hidden, so Reach on the widget does not cover
    // this.
    if (!bar->isVisible())
        return Result::Refused(
            QStringLiteral("the tab bar of %1 is hidden, so no tab can be chosen").arg(NameOf(tabs)));
    if (!bar->isTabEnabled(index))
        return Result::Refused(QStringLiteral("tab %1 is disabled").arg(index));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    // The click itself reports nothing, so the index is read back to turn a click that did not
    // switch tabs into a refusal.
    if (tabs->currentIndex() != index)
        return Result::Refused(QStringLiteral("tab %1 did not become current").arg(index));
    return Result::Done();
}

Result ChooseComboItem(QComboBox* combo, const QString& text)
{
    if (Result reached = Reach(combo, true); !reached)
        return reached;
    // The first match wins when several items share the text; a difference in letter case alone is
    // no match.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return Result::Refused(
            QStringLiteral("%1 has no item %2 (items: %3)").arg(NameOf(combo), Quoted(text), Listed(items)));
    }
    // What a choice in the drop-down does: the current item changes, then the activation is reported.
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit these signals by itself; Qt keeps them for choices by the
    // user. They go out even when the item was already current, and only after the index is set,
    // so that slots reading the combo box see the new choice.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    return Result::Done();
}

Result CommitEditor(QWidget* panel, const QString& text)
{
    // OpenItemEditor returns null for a null panel too, so that case is refused with the same
    // message.
    QLineEdit* editor = OpenItemEditor(panel);
    if (!editor)
        return Result::Refused(QStringLiteral("no item editor is open"));
    return RetypeAndConfirm(editor, text);
}

Result CancelEditor(QWidget* panel)
{
    QLineEdit* editor = OpenItemEditor(panel);
    if (!editor)
        return Result::Refused(QStringLiteral("no item editor is open"));
    QWidget* focused = nullptr;
    if (Result taken = TakeFocus(editor, focused); !taken)
        return taken;
    // Escape makes the view drop the editor without committing, so whatever was typed into it is
    // lost.
    QTest::keyClick(focused, Qt::Key_Escape);
    return Result::Done();
}

Result ChooseColor(QColorButton* button, const QColor& colour)
{
    if (Result reached = Reach(button, true); !reached)
        return reached;
    // A default-constructed QColor is invalid, and so is the one QColorDialog::getColor returns
    // when it is cancelled.
    if (!colour.isValid())
        return Result::Refused(QStringLiteral("no colour dialog accepts an invalid colour"));
    // What an accepted colour dialog does.
    button->ApplyUserColor(colour);
    return Result::Done();
}

Result UndoColor(QColorButton* button)
{
    if (Result reached = Reach(button, true); !reached)
        return reached;
    // Done says only that the call was made, not that there was a colour to go back to.
    button->Undo();
    return Result::Done();
}

Result RedoColor(QColorButton* button)
{
    if (Result reached = Reach(button, true); !reached)
        return reached;
    button->Redo();
    return Result::Done();
}

Result SetTolerance(QComboDoubleSpinBox* box, double value)
{
    if (Result reached = Reach(box, true); !reached)
        return reached;
    // The value is handed over as it is; no range is checked here.
    box->SetValue(value);
    return Result::Done();
}

Result TypeTolerance(QComboDoubleSpinBox* box, const QString& text)
{
    if (Result reached = Reach(box, true); !reached)
        return reached;
    // The keys need the spin box inside the composite widget. Reach comes first because findChild
    // needs a box that is not null; the spin box gets its own check in TakeFocus.
    auto* spin = box->findChild<QDoubleSpinBox*>();
    if (!spin)
        return Result::Refused(QStringLiteral("the tolerance box has no spin box to type into"));
    return RetypeAndConfirm(spin, text);
}

} // namespace userinput
