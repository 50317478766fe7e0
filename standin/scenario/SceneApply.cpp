// Putting a scene document into the simulated host.

#include "standin/scenario/SceneDocument.h"

#include "standin/simhost/SimulatedHost.h"

namespace standin {

// Copies a parsed scene into the host's scene field by field instead of assigning it whole, so
// what is not named here survives a load. The has flags, set by ParseScene, tell a value the file
// gave from a mere default.
void ApplyScene(sim::SimulatedHost& host, const SceneDocument& document)
{
    const sim::Scene& from = document.scene;
    sim::Scene& to = host.scene;
    to.objects = from.objects;
    to.currentAvatar = from.currentAvatar;
    to.selected = from.selected;
    to.objectList = from.objectList;
    to.pick = from.pick;
    to.shownGroup = from.shownGroup;
    if (document.hasDialogMode)
        to.dialogMode = from.dialogMode;
    if (document.hasPlaying)
        to.playing = from.playing;
    if (document.hasBackface)
        to.backfaceVisible = from.backfaceVisible;
    if (document.hasTolerance)
        to.tolerance = from.tolerance;
}

} // namespace standin
