// The stand-in application's dark look as the panel's widgets get it: the module's green marks, the current
// row, labels and buttons read well, and disabled text reads but stays dimmer than enabled text.

#include "standin/app/Look.h"
#include "tests/support/WarningGuard.h"

#include <QApplication>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them (1 to 21).
double Luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the button's inside is drawn in.
QColor ButtonFill(QPushButton& button)
{
    button.resize(160, 40);
    const QImage image = button.grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    return QColor(most);
}

} // namespace

Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tq::installWarningGuard();
        standin::ApplyLook(*qApp, standin::Look::Dark);
    }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void widgetsAreDrawnInFusion()
    {
        QListWidget list;
        const auto* proxy = qobject_cast<const QProxyStyle*>(list.style());
        QVERIFY(proxy);
        QCOMPARE(proxy->baseStyle()->objectName(), QStringLiteral("fusion"));
    }

    void checkedButtonStandsOut();

    void colourPairsRead_data();
    void colourPairsRead();
};

void TestLook::colourPairsRead_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QColor>("fixed"); // the foreground when it is no palette colour (the module's marks)
    QTest::addColumn<QPalette::ColorRole>("foreground");
    QTest::addColumn<QPalette::ColorRole>("background");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    const QColor none;
    const QColor green(Qt::green);
    const auto active = QPalette::Active;
    const auto disabled = QPalette::Disabled;
    QTest::newRow("green mark on a list") << active << green << QPalette::Text << QPalette::Base << 7.0 << 21.0;
    QTest::newRow("green mark on an alternate row")
        << active << green << QPalette::Text << QPalette::AlternateBase << 7.0 << 21.0;
    QTest::newRow("green mark on the highlight")
        << active << green << QPalette::Text << QPalette::Highlight << 4.5 << 21.0;
    QTest::newRow("current row's text") << active << none << QPalette::HighlightedText << QPalette::Highlight << 4.5
                                        << 21.0;
    QTest::newRow("list text") << active << none << QPalette::Text << QPalette::Base << 7.0 << 21.0;
    QTest::newRow("label text") << active << none << QPalette::WindowText << QPalette::Window << 7.0 << 21.0;
    QTest::newRow("button text") << active << none << QPalette::ButtonText << QPalette::Button << 7.0 << 21.0;
    QTest::newRow("tooltip text") << active << none << QPalette::ToolTipText << QPalette::ToolTipBase << 7.0 << 21.0;
    QTest::newRow("a note in the mid colour") << active << none << QPalette::Mid << QPalette::Window << 3.0 << 21.0;
    // Readable, yet plainly dimmer than the enabled text beside it.
    QTest::newRow("disabled button text")
        << disabled << none << QPalette::ButtonText << QPalette::Button << 2.5 << 4.5;
    QTest::newRow("disabled label text")
        << disabled << none << QPalette::WindowText << QPalette::Window << 2.5 << 4.5;
    QTest::newRow("disabled list text") << disabled << none << QPalette::Text << QPalette::Base << 2.5 << 4.5;
}

// Measured on the palette a list and a button are given, so the look must have reached the widgets.
void TestLook::colourPairsRead()
{
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QColor, fixed);
    QFETCH(QPalette::ColorRole, foreground);
    QFETCH(QPalette::ColorRole, background);
    QFETCH(double, least);
    QFETCH(double, most);

    QListWidget list;
    QPushButton button;
    const bool onButton = background == QPalette::Button;
    const QPalette palette = onButton ? button.palette() : list.palette();
    const QColor back = palette.color(group, background);
    QVERIFY2(back.lightness() < 100, qPrintable(back.name()));
    const QColor fore = fixed.isValid() ? fixed : palette.color(group, foreground);
    const double contrast = Contrast(fore, back);
    QVERIFY2(contrast >= least && contrast <= most,
             qPrintable(QStringLiteral("%1 on %2: %3").arg(fore.name(), back.name()).arg(contrast, 0, 'f', 2)));
}

// A button that shows a mode (Auto Hide Mesh while the edit mode is on) is seen down at a glance, not a shade
// darker than its neighbours.
void TestLook::checkedButtonStandsOut()
{
    QPushButton up(QStringLiteral("Assign"));
    QPushButton down(QStringLiteral("Auto Hide Mesh"));
    down.setCheckable(true);
    down.setChecked(true);
    const QColor upFill = ButtonFill(up);
    const QColor downFill = ButtonFill(down);
    // Grey beside a clear blue: told apart by hue even where their lightness is alike.
    QVERIFY2(upFill.saturation() < 20, qPrintable(upFill.name()));
    QVERIFY2(downFill.saturation() > 80 && downFill.blue() > downFill.red() + 40, qPrintable(downFill.name()));
    QVERIFY2(Contrast(downFill, down.palette().color(QPalette::ButtonText)) >= 4.5, qPrintable(downFill.name()));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
