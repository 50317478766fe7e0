// CAutoHideMeshSection: the selection tools and the edit settings (back-face culling, tolerance).

#include "host/CZendralInterface.h"
#include "host/ElementSelection.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "rules/PanelRules.h"
#include "section/CAutoHideMeshSection.h"

#include <limits>
#include <new>

namespace ZD {

void CAutoHideMeshSection::OnGrowClicked()
{
    Edit()->GrowSelection();
    Edit()->RefreshDisplay(0);
}

void CAutoHideMeshSection::OnShrinkClicked()
{
    Edit()->ShrinkSelection();
    Edit()->RefreshDisplay(0);
}

void CAutoHideMeshSection::OnMirrorClicked()
{
    Edit()->MirrorSelection();
    Edit()->RefreshDisplay(0);
}

void CAutoHideMeshSection::OnSelectNotConformClicked()
{
    SelectNotConform();
}

// A checked box culls back faces: the host's flag is the inverse.
void CAutoHideMeshSection::OnCullBackfaceClicked(bool checked)
{
    Edit()->SetBackfaceVisible(!checked);
}

void CAutoHideMeshSection::OnToleranceChanged(double)
{
    QComboDoubleSpinBox* const tolerance = ToleranceSpinBox();
    if (!tolerance)
        return;
    Edit()->SetTolerance(static_cast<float>(tolerance->Value()));
}

KR::Result CAutoHideMeshSection::SelectNotConform()
{
    const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
    if (avatar == 0)
        return KR::kNoCurrentAvatar;

    ObjectHandleList meshes;
    const KR::Result meshesResult = Scene()->GetAvatarMeshes(avatar, meshes);
    if (meshesResult.Failed())
        return meshesResult;
    if (meshes.empty())
        return KR::kAvatarWithoutMeshes;

    const ObjectHandle mesh = meshes.front();
    std::vector<float> values;
    const KR::Result valuesResult = Scene()->GetConformValues(mesh, values);
    if (valuesResult.Failed())
        return valuesResult;

    ElementSelectionMap selection;
    ElementIndexSet* indices = nullptr;
    try {
        indices = &selection[mesh];
    } catch (const std::bad_alloc&) {
        return KR::kOutOfMemory;
    }

    // Element indices are 32-bit: a mesh can name no more elements than that.
    const std::size_t count =
        std::min<std::size_t>(values.size(), std::size_t(std::numeric_limits<ElementIndex>::max()) + 1);

    // Sized once, so the set never holds more than it needs; without the room the inserts still try.
    std::size_t qualifying = 0;
    for (std::size_t i = 0; i < count; ++i)
        qualifying += IsNotConform(values[i]) ? 1 : 0;
    try {
        indices->reserve(qualifying);
    } catch (const std::bad_alloc&) {
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (!IsNotConform(values[i]))
            continue;
        try {
            indices->insert(static_cast<ElementIndex>(i));
        } catch (const std::bad_alloc&) {
            // Skipped: the rest of the mesh is still examined.
        }
    }

    const KR::Result selectResult = Edit()->SelectElements(selection, 2);
    if (selectResult.Failed())
        return selectResult;
    Edit()->RefreshDisplay(0);
    return KR::kOk;
}

} // namespace ZD
