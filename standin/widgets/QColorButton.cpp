#include "host/widgets/QColorButton.h"

#include "standin/widgets/WidgetsPrivate.h"

#include <QAccessible>
#include <QColorDialog>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <vector>

namespace {

// The swatch sits this far inside the button's bevel.
constexpr int kSwatchInset = 4;
constexpr int kCheckerSize = 4;

enum class HistoryKey { None, Undo, Redo };

HistoryKey HistoryKeyOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Z && modifiers == Qt::ControlModifier)
        return HistoryKey::Undo;
    if (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
        return HistoryKey::Redo;
    if (event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return HistoryKey::Redo;
    if (event->matches(QKeySequence::Undo))
        return HistoryKey::Undo;
    if (event->matches(QKeySequence::Redo))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

bool IsActivationKey(const QKeyEvent* event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

// While the button has focus its undo and redo keys win over application shortcuts with the same keys.
// Its tooltip is the one it was given (by the form, say) with the colour below it.
class ButtonEventFilter : public QObject {
public:
    explicit ButtonEventFilter(QColorButton* button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (HistoryKeyOf(keyEvent) != HistoryKey::None || IsActivationKey(keyEvent)) {
                keyEvent->accept();
                return true;
            }
        } else if (event->type() == QEvent::ToolTip && watched == m_button) {
            const QString colour = krwidgets::ColourName(m_button->GetColor(), m_button->locale());
            const QString given = m_button->toolTip();
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               given.isEmpty() ? colour : given + QLatin1Char('\n') + colour, m_button, QRect(),
                               m_button->toolTipDuration());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QColorButton* m_button;
};

// By value: the function may install new functions on the button while it runs.
void Call(std::function<void()> function)
{
    if (function)
        function();
}

} // namespace

struct QColorButton::Private {
    // history[cursor] is the colour shown; entries before it can be undone, entries after it redone.
    // Neighbouring entries always differ, since only real changes are recorded.
    std::vector<QColor> history{QColor(Qt::white)};
    std::size_t cursor = 0;
    // Until a colour is given, the white is a stand-in that no undo goes back to.
    bool given = false;
    std::function<void()> first;
    std::function<void()> second;
    std::function<void()> third;
    std::function<void()> fourth;
    bool pressed = false;
    bool dialogOpen = false;

    const QColor& Current() const { return history[cursor]; }
};

namespace {

// Whatever shows the colour follows a change of it.
void ShowChange(QColorButton* button)
{
    button->update();
    QAccessibleEvent event(button, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

QColorButton::QColorButton(QWidget* parent) : QWidget(parent), d(new Private)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    installEventFilter(new ButtonEventFilter(this));
}

QColorButton::~QColorButton() = default;

QColor QColorButton::GetColor() const
{
    return d->Current();
}

// A change by the program is recorded like the user's, so it can be undone as well; the first colour
// given takes the place of the starting white.
void QColorButton::SetColor(const QColor& colour)
{
    if (d->given || !colour.isValid()) {
        ApplyUserColor(colour);
        return;
    }
    d->given = true;
    if (colour.rgba() == d->Current().rgba())
        return;
    d->history.assign(1, colour.toRgb());
    d->cursor = 0;
    ShowChange(this);
    emit ColorChanged();
}

void QColorButton::SetUndoRedoFunctions(std::function<void()> first, std::function<void()> second,
                                        std::function<void()> third, std::function<void()> fourth)
{
    d->first = std::move(first);
    d->second = std::move(second);
    d->third = std::move(third);
    d->fourth = std::move(fourth);
}

bool QColorButton::CanUndo() const
{
    return d->cursor > 0;
}

bool QColorButton::CanRedo() const
{
    return d->cursor + 1 < d->history.size();
}

void QColorButton::Undo()
{
    if (!CanUndo())
        return;
    QPointer<QColorButton> alive(this);
    Call(d->first);
    // The function may have destroyed the button or changed its history; look again.
    if (!alive || !CanUndo())
        return;
    --d->cursor;
    ShowChange(this);
    emit ColorChanged();
    if (alive)
        Call(d->third);
}

void QColorButton::Redo()
{
    if (!CanRedo())
        return;
    QPointer<QColorButton> alive(this);
    Call(d->second);
    if (!alive || !CanRedo())
        return;
    ++d->cursor;
    ShowChange(this);
    emit ColorChanged();
    if (alive)
        Call(d->third);
}

void QColorButton::ClearHistory()
{
    if (!CanUndo() && !CanRedo())
        return;
    const QColor current = d->Current();
    d->history.assign(1, current);
    d->cursor = 0;
    Call(d->fourth);
}

void QColorButton::ChooseColor()
{
    if (d->dialogOpen)
        return;
    // On the heap and guarded: the button (the dialog's parent) may go while the dialog runs.
    // No alpha channel (the dialog then offers the colour opaque): the choice is the colour, its alpha stays
    // the button's.
    QPointer<QColorDialog> dialog = new QColorDialog(d->Current(), this);
    dialog->setOptions(QColorDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(tr("Select Color"));
    QPointer<QColorButton> alive(this);
    d->dialogOpen = true;
    update();
    const int result = dialog->exec();
    if (!alive)
        return;
    d->dialogOpen = false;
    update();
    if (!dialog)
        return;
    QColor chosen = dialog->selectedColor();
    delete dialog;
    if (chosen.isValid())
        chosen.setAlpha(d->Current().alpha());
    if (result == QDialog::Accepted)
        ApplyUserColor(chosen);
}

void QColorButton::ApplyUserColor(const QColor& colour)
{
    // An invalid colour (a cancelled choice) is no colour at all.
    if (!colour.isValid() || colour.rgba() == d->Current().rgba())
        return;
    d->given = true;
    const bool droppedRedo = CanRedo();
    d->history.resize(d->cursor + 1);
    if (droppedRedo) {
        QPointer<QColorButton> alive(this);
        Call(d->fourth);
        if (!alive)
            return;
    }
    d->history.push_back(colour.toRgb());
    d->cursor = d->history.size() - 1;
    ShowChange(this);
    emit ColorChanged();
}

QSize QColorButton::sizeHint() const
{
    const int height = qMax(fontMetrics().height() + 2 * kSwatchInset + 2, 22);
    return QSize(qMax(height * 2, 44), height);
}

QSize QColorButton::minimumSizeHint() const
{
    return QSize(2 * kSwatchInset + 8, 2 * kSwatchInset + 8);
}

void QColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (d->pressed || d->dialogOpen)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    const QRect swatch = rect().adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
    if (swatch.isValid()) {
        QColor shown = d->Current();
        if (!isEnabled()) {
            // Grey, so a disabled button cannot be mistaken for a live colour.
            const int grey = qGray(shown.rgb());
            shown = QColor(grey, grey, grey, shown.alpha());
        }
        if (shown.alpha() < 255) {
            const QColor light = isEnabled() ? QColor(255, 255, 255) : QColor(220, 220, 220);
            const QColor dark = isEnabled() ? QColor(204, 204, 204) : QColor(170, 170, 170);
            painter.fillRect(swatch, light);
            for (int y = swatch.top(); y <= swatch.bottom(); y += kCheckerSize) {
                for (int x = swatch.left(); x <= swatch.right(); x += kCheckerSize) {
                    if (((x - swatch.left()) / kCheckerSize + (y - swatch.top()) / kCheckerSize) % 2 == 1)
                        painter.fillRect(QRect(x, y, kCheckerSize, kCheckerSize) & swatch, dark);
                }
            }
        }
        painter.fillRect(swatch, shown);
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(palette().color(group, QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void QColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    d->pressed = true;
    update();
    event->accept();
}

// Like a push button: the dialog opens when the press is released over the button.
void QColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !d->pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    d->pressed = false;
    update();
    event->accept();
    if (rect().contains(event->pos()))
        ChooseColor();
}

void QColorButton::keyPressEvent(QKeyEvent* event)
{
    switch (HistoryKeyOf(event)) {
    case HistoryKey::Undo:
        event->accept();
        Undo();
        return;
    case HistoryKey::Redo:
        event->accept();
        Redo();
        return;
    case HistoryKey::None:
        break;
    }
    if (IsActivationKey(event)) {
        event->accept();
        ChooseColor();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QColorButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            d->pressed = false;
        update();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}
