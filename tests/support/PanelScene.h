#pragma once

#include "tests/support/ModuleFixture.h"

#include <QStringList>

// The scene of the panel tests (keys, filter, long lists): a file object whose groups become the default
// names, an avatar with groups of its own, a cloth first in the object list. The file object stays
// selected, so in default mode Delete follows what the avatar holds.
namespace tq {

constexpr ZD::ObjectHandle kPanelFile = 5;
constexpr ZD::ObjectHandle kPanelAvatar = 7;
constexpr ZD::ObjectHandle kPanelCloth = 20;

// Adds the file object (its groups the default names to be), the avatar and the cloth, and makes the avatar
// current and the file object selected. Loads nothing.
void BuildPanelScene(sim::Scene& scene, const QStringList& defaults, const QStringList& avatarGroups);

// Starts the module, loads the file and lets the host enter the hide-mesh edit mode, then makes the panel
// the active window (so that key presses take the road a person's do, shortcut overrides included) and
// clears the journal. With custom, the custom-mode radio button is clicked before the journal is cleared.
bool EnterPanel(ModuleFixture& fx, const QStringList& defaults, const QStringList& avatarGroups, bool custom = false);

// Makes the panel the active window.
bool ActivatePanel(ModuleFixture& fx);

// A key press and release at the widget that has the focus, as the keyboard sends it; then processes events.
// False when nothing has the focus.
bool PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A double-click on the row of the list whose text is text, through the window system (which makes the second
// press of a quick pair a double-click); then processes events. False when the panel, the list or the row is
// missing.
bool DoubleClickRow(ModuleFixture& fx, const char* list, const QString& text);

// A press with the left button on the row of the list whose text is from, a drag with the button held to the
// row whose text is to, and the release there, through the window system; then processes events. The press and
// the release land on different rows, so the list sees no click. False when the panel, the list or a row is
// missing.
bool DragRow(ModuleFixture& fx, const char* list, const QString& from, const QString& to);

// The object name of the widget that has the focus ("" for none, the class name for an unnamed one).
QString FocusName();

// The name without its semi marker: what comes before the first "_Semi", or the whole name when it has none.
QString BaseName(const QString& name);

// The host calls with which a row of the current tab's list is shown (a click on it): default mode asks for
// the avatar's names, which the custom mode does not; the semi tab shows the base name on the selected object.
QStringList ShowGroupCalls(const QString& text, bool custom, bool semiTab = false);

// The host calls of a finished edit of the avatar's group old into renamed: the avatar and its names, then the
// three calls of the rename.
QStringList RenameCalls(const QString& old, const QString& renamed);

} // namespace tq
