/*
 * Fills a scene with a file object, an avatar and a cloth, brings the panel into the hide-mesh
 * edit mode, and sends it keys, double-clicks and drags. EnterPanel() does the whole set-up and
 * ends with an empty journal, so what a test reads afterwards comes from its own actions.
 * ShowGroupCalls() and RenameCalls() build the journal lines to compare with; they contain the
 * handles 5, 7 and 20 as text and must change together with the constants in the header.
 */
#include "tests/support/PanelScene.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tq {

void BuildPanelScene(sim::Scene& scene, const QStringList& defaults, const QStringList& avatarGroups)
{
    scene.AddAvatar(kPanelFile, defaults);
    scene.AddAvatar(kPanelAvatar, avatarGroups);
    scene.AddObject(kPanelCloth, sim::ObjectKind::Cloth);
    // Replaces the whole list; the file object is not in it, although it is the selected one.
    scene.objectList = {kPanelCloth, kPanelAvatar};
    scene.currentAvatar = kPanelAvatar;
    scene.selected = kPanelFile;
}

bool EnterPanel(ModuleFixture& fx, const QStringList& defaults, const QStringList& avatarGroups, bool custom)
{
    if (!fx.start())
        return false;
    // The scene is complete before the load and the mode change are announced, so the module
    // reacts to its final contents.
    BuildPanelScene(fx.host.scene, defaults, avatarGroups);
    fx.host.LoadFile(ZD::FT_Avatar);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    if (!ActivatePanel(fx))
        return false;
    if (custom && !fx.clickButton("qtCustomHideGroupRadioButton"))
        return false;
    fx.clearCalls();
    return true;
}

bool ActivatePanel(ModuleFixture& fx)
{
    QWidget* panel = fx.panel();
    if (!panel)
        return false;
    // QApplication::focusWidget() is null while no widget of the application has the focus, so
    // PressKey() depends on an active panel.
    panel->activateWindow();
    return QTest::qWaitForWindowActive(panel);
}

bool PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    ModuleFixture::processEvents();
    return true;
}

namespace {

// The middle of the row of the list whose text is text, in the panel window's coordinates; false when the panel,
// the list or the row is missing.
bool RowPoint(ModuleFixture& fx, const char* list, const QString& text, QPoint& at)
{
    QWidget* panel = fx.panel();
    QListWidget* rows = fx.widget<QListWidget>(list);
    if (!panel || !rows)
        return false;
    // value(0) gives null when nothing matches; among rows with equal text the first is taken.
    QListWidgetItem* item = rows->findItems(text, Qt::MatchExactly).value(0);
    if (!item)
        return false;
    // visualItemRect() is in viewport coordinates. The row has to be scrolled into view already,
    // or the point falls outside the viewport.
    at = rows->viewport()->mapTo(panel, rows->visualItemRect(item).center());
    return true;
}

} // namespace

bool DoubleClickRow(ModuleFixture& fx, const char* list, const QString& text)
{
    QPoint at;
    if (!RowPoint(fx, list, text, at))
        return false;
    QTest::mouseDClick(fx.panel()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    ModuleFixture::processEvents();
    return true;
}

bool DragRow(ModuleFixture& fx, const char* list, const QString& from, const QString& to)
{
    QPoint start;
    QPoint end;
    // Both points are found before the press, so a missing row never leaves the button held down.
    if (!RowPoint(fx, list, from, start) || !RowPoint(fx, list, to, end))
        return false;
    QWindow* window = fx.panel()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // The window system's moves carry the held button.
    constexpr int kSteps = 4;
    // Moves in equal parts: an offset of 40 pixels gives 10, 20, 30 and 40, so the last move is
    // exactly at end.
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(window, start + (end - start) * step / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    ModuleFixture::processEvents();
    return true;
}

QString FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
}

QString BaseName(const QString& name)
{
    // "Arm_Semi" has the marker at 3 and gives "Arm"; a name that starts with the marker gives an
    // empty string.
    const int marker = name.indexOf(QLatin1String("_Semi"));
    return marker < 0 ? name : name.left(marker);
}

QStringList ShowGroupCalls(const QString& text, bool custom, bool semiTab)
{
    QStringList calls{QStringLiteral("GetObjectList([], true)"), QStringLiteral("GetSelectedObject()")};
    if (!custom)
        calls << QStringLiteral("GetCurrentAvatar(0)") << QStringLiteral("GetHideGroupNames(7, [])");
    // On the semi tab "Arm_Semi" is shown as "Arm" on object 5 but hidden as "Arm_Semi" on the
    // cloth, 20.
    const QString shown = semiTab ? BaseName(text) : text;
    calls << QStringLiteral("ShowHideGroup(5, \"%1\", true)").arg(shown)
          << QStringLiteral("ShowHideGroup(20, \"%1\", false)").arg(text) << QStringLiteral("RefreshDisplay(0)");
    return calls;
}

QStringList RenameCalls(const QString& old, const QString& renamed)
{
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    // The order counts in a list comparison: the old name is hidden and removed before the new one
    // is set.
    return {QStringLiteral("GetCurrentAvatar(0)"), QStringLiteral("GetHideGroupNames(7, [])"),
            QStringLiteral("ShowHideGroup(7, %1, false)").arg(quoted(old)),
            QStringLiteral("RemoveHideGroup(7, %1, false, false)").arg(quoted(old)),
            QStringLiteral("SetHideGroup(%1, false, true)").arg(quoted(renamed))};
}

} // namespace tq
