/*
 * Switches the simulated host out of the hide-mesh edit mode and back, then reads the combo box
 * text that results.
 */
#include "tests/support/PanelProbes.h"

#include "tests/support/ModuleFixture.h"

#include <QComboBox>

namespace tq {

QString RestoredCategory(ModuleFixture& fx)
{
    fx.host.AnnounceDialogMode(ZD::DM_None);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    const QComboBox* const combo = fx.widget<QComboBox>("qtSortComboBox");
    return combo ? combo->currentText() : QStringLiteral("<no combo box>");
}

} // namespace tq
