#include "standin/app/Look.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolTip>

namespace standin {

namespace {

// Fusion draws a checked button only a shade darker than the others, which the dark greys all but hide; the
// highlight marks it, so a button that shows a mode (Auto Hide Mesh) is seen down.
class DarkStyle : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == PE_PanelButtonCommand && button && (button->state & State_On)) {
            QStyleOptionButton marked(*button);
            // Fusion lightens a button's colour before it fills; a deeper blue keeps the label readable on it.
            marked.palette.setColor(QPalette::Button, marked.palette.color(QPalette::Highlight).darker(125));
            QProxyStyle::drawPrimitive(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

QPalette DarkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor button(0x3c, 0x3c, 0x3c);
    const QColor base(0x25, 0x25, 0x25);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor dimText(0x8c, 0x8c, 0x8c);
    const QColor disabledText(0x80, 0x80, 0x80);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::ToolTipBase, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x46, 0x46, 0x46));
    palette.setColor(QPalette::Mid, dimText); // notes drawn in "palette(mid)" stay readable
    palette.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    // Deep enough that Qt::green and white both stand out on it.
    palette.setColor(QPalette::Highlight, QColor(0x2d, 0x5a, 0x8c));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6a, 0xb0, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb4, 0x8c, 0xff));

    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x48, 0x48, 0x48));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

void ApplyLook(QApplication& app, Look look)
{
    if (look == Look::Light)
        return;
    app.setStyle(new DarkStyle); // the application owns it
    const QPalette palette = DarkPalette();
    app.setPalette(palette);
    QToolTip::setPalette(palette);
}

} // namespace standin
