// CAutoHideMeshSection: the two overlay colour buttons, their undo and redo, and the colours sent.

#include "host/CZendralInterface.h"
#include "host/widgets/QColorButton.h"
#include "section/CAutoHideMeshSection.h"

namespace ZD {

void CAutoHideMeshSection::ConnectColorButton(QColorButton* button, std::function<void()> colorFunction)
{
    if (!button)
        return;
    // The button is the context: the function runs inside the emission and goes with the button.
    connect(
        button, &QColorButton::ColorChanged, button, [colorFunction] { colorFunction(); }, Qt::DirectConnection);

    button->SetUndoRedoFunctions([this] { Edit()->UndoRedoFirst(); }, [this] { Edit()->UndoRedoSecond(); },
                                 [this] { Edit()->RefreshDisplay(0); }, [this] { Edit()->UndoRedoFourth(0); });
}

// Channels as floats over 255 in single precision; the alpha is the overlay's own, never the button's.
void CAutoHideMeshSection::SendOverlayColor(QWidget* buttonWidget, std::int32_t slot, float alpha)
{
    const QColorButton* const button = qobject_cast<QColorButton*>(buttonWidget);
    if (!button)
        return;
    const QRgb rgb = button->GetColor().rgb();
    const float colour[4] = {static_cast<float>(qRed(rgb)) / 255.0f, static_cast<float>(qGreen(rgb)) / 255.0f,
                             static_cast<float>(qBlue(rgb)) / 255.0f, alpha};
    Edit()->SetOverlayColor(slot, colour);
}

void CAutoHideMeshSection::ApplyAvatarColor()
{
    SendOverlayColor(m_ui.qtAvatarColorButton, kAvatarColorSlot, DefaultAvatarColor.alpha);
}

void CAutoHideMeshSection::ApplyClothColor()
{
    SendOverlayColor(m_ui.qtClothColorButton, kClothColorSlot, DefaultClothColor.alpha);
}

void CAutoHideMeshSection::OnAvatarColorChanged()
{
    constexpr float kOverlayAlpha = 0.3f;
    SendOverlayColor(m_ui.qtAvatarColorButton, kAvatarColorSlot, kOverlayAlpha);
}

} // namespace ZD
