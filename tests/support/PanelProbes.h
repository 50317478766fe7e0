#pragma once

#include <QString>

namespace tq {

class ModuleFixture;

// What the section keeps for later, read back through what it later shows.

// The category the section restores when it fills its combo box again: the host leaves and enters the
// hide-mesh edit mode, which refills the combo box, and its current text is read ("Arm", the first
// category, when no choice was ever made). Leaves the section in the edit mode; the round trip's host calls
// stay in the journal.
QString RestoredCategory(ModuleFixture& fx);

} // namespace tq
