/*
 * Joins a spin box and a drop-down button of preset numbers into one field with a single value.
 * The spin box holds the value, range and decimals; typing, stepping, a picked preset and SetValue
 * all end there, and its valueChanged is passed on as ValueChanged. The menu is only a view of the
 * stored preset list: a new list, range, number of decimals or locale goes through
 * SetPresetValues, which builds it afresh. Focus stays with the spin box, so an event filter there
 * opens the menu from the keyboard.
 */
#include "host/widgets/QComboDoubleSpinBox.h"

#include "standin/widgets/WidgetsPrivate.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace {

// Shortest text for a preset: the spin box's decimals without trailing zeros.
QString PresetText(const QLocale& locale, double value, int decimals)
{
    // With 6 decimals, 0.001 starts as "0.001000" and ends as "0.001", while 1.0 passes through
    // "1." and ends as "1". With 0 decimals there is no point, so the zeros of "100" stay.
    QString text = locale.toString(value, 'f', decimals);
    const QChar point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

// Alt+Down and F4 in the spin box open the presets, as they open a combo box's list.
class PresetKeyFilter : public QObject {
public:
    PresetKeyFilter(QToolButton* button, QObject* parent) : QObject(parent), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* keyEvent = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
            const bool open = (keyEvent->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
                              (keyEvent->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
            // An empty preset list disables the button, and the key then goes on to the spin box.
            // Once the menu has been shown, returning true keeps the key from reaching the spin
            // box as well.
            if (open && m_button->isEnabled()) {
                m_button->showMenu();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton* m_button;
};

} // namespace

// The pointers are to children of the widget, which Qt deletes with it. The presets are kept as
// given, so the menu can be rebuilt from them.
struct QComboDoubleSpinBox::Private {
    krwidgets::ComboSpinBoxField* spinBox = nullptr;
    QToolButton* presetButton = nullptr;
    QMenu* presetMenu = nullptr;
    QList<double> presets{0.0, 0.0001, 0.001, 0.01, 0.1, 1.0};

    void Translate()
    {
        presetButton->setToolTip(tr("Preset values"));
        presetButton->setAccessibleName(tr("Preset values"));
        presetButton->setAccessibleDescription(tr("Opens the list of preset values (F4 or Alt+Down in the box)."));
    }
};

QComboDoubleSpinBox::QComboDoubleSpinBox(QWidget* parent) : QWidget(parent), d(new Private)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    d->spinBox = new krwidgets::ComboSpinBoxField(this);
    d->spinBox->setObjectName(QStringLiteral("qt_combodoublespinbox_spinbox"));
    d->spinBox->setRange(0.0, 1000.0);
    d->spinBox->setDecimals(6);
    d->spinBox->setSingleStep(0.001);
    d->spinBox->setValue(0.0);
    // A typed value counts once, when it is committed, not at every keystroke.
    d->spinBox->setKeyboardTracking(false);
    d->spinBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(d->spinBox);

    d->presetMenu = new QMenu(this);
    d->presetMenu->setObjectName(QStringLiteral("qt_combodoublespinbox_menu"));

    d->presetButton = new QToolButton(this);
    d->presetButton->setObjectName(QStringLiteral("qt_combodoublespinbox_presets"));
    d->presetButton->setArrowType(Qt::DownArrow);
    d->presetButton->setPopupMode(QToolButton::InstantPopup);
    d->presetButton->setMenu(d->presetMenu);
    d->presetButton->setFocusPolicy(Qt::NoFocus);
    d->Translate();
    d->presetButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(d->presetButton);

    setFocusProxy(d->spinBox);
    setFocusPolicy(d->spinBox->focusPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->spinBox->installEventFilter(new PresetKeyFilter(d->presetButton, this));

    connect(d->spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &QComboDoubleSpinBox::ValueChanged);
    connect(d->presetMenu, &QMenu::triggered, this, [this](QAction* action) { SetValue(action->data().toDouble()); });

    // Comes last, since filling the menu needs the menu, the button and the spin box's range and
    // decimals.
    SetPresetValues(d->presets);
}

QComboDoubleSpinBox::~QComboDoubleSpinBox() = default;

// While typed text is not yet committed, this is still the value from before the typing.
double QComboDoubleSpinBox::Value() const
{
    return d->spinBox->value();
}

// The spin box rounds to its decimals and clamps to its range; an unchanged result emits nothing.
// NaN is no value: the spin box would clamp it to the maximum.
void QComboDoubleSpinBox::SetValue(double value)
{
    if (std::isnan(value))
        return;
    d->spinBox->setValue(value);
}

void QComboDoubleSpinBox::SetRange(double minimum, double maximum)
{
    d->spinBox->setRange(minimum, maximum);
    SetPresetValues(d->presets);
}

double QComboDoubleSpinBox::Minimum() const
{
    return d->spinBox->minimum();
}

double QComboDoubleSpinBox::Maximum() const
{
    return d->spinBox->maximum();
}

// The spin box may round its range and value to the new decimals, so the menu is rebuilt only
// afterwards.
void QComboDoubleSpinBox::SetDecimals(int decimals)
{
    d->spinBox->setDecimals(decimals);
    SetPresetValues(d->presets);
}

int QComboDoubleSpinBox::Decimals() const
{
    return d->spinBox->decimals();
}

// Neither the labels nor the enabled state of the presets depend on the step, so the menu stays as
// it is.
void QComboDoubleSpinBox::SetSingleStep(double step)
{
    d->spinBox->setSingleStep(step);
}

// Presets outside the range stay listed but cannot be picked.
void QComboDoubleSpinBox::SetPresetValues(const QList<double>& values)
{
    // The argument can be d->presets itself, as in the call from SetRange; assigning a QList to
    // itself leaves it unchanged.
    d->presets = values;
    d->presetMenu->clear();
    for (double value : values) {
        QAction* action = d->presetMenu->addAction(PresetText(locale(), value, d->spinBox->decimals()));
        // The action carries the number itself, so a pick does not depend on reading the rounded,
        // localised label back.
        action->setData(value);
        // Both ends count as inside. After SetRange(0.005, 0.5), only 0.01 and 0.1 of the starting
        // presets can be picked.
        action->setEnabled(value >= d->spinBox->minimum() && value <= d->spinBox->maximum());
    }
    d->presetButton->setEnabled(!values.isEmpty());
}

QList<double> QComboDoubleSpinBox::PresetValues() const
{
    return d->presets;
}

void QComboDoubleSpinBox::changeEvent(QEvent* event)
{
    // The spin box follows the locale by itself; the preset texts are ours.
    if (event->type() == QEvent::LocaleChange)
        SetPresetValues(d->presets);
    else if (event->type() == QEvent::LanguageChange)
        d->Translate();
    QWidget::changeEvent(event);
}
