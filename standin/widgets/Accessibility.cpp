// What assistive technology sees of the library's widgets: the colour button as a push button whose
// description carries its colour, and the tolerance box's spin box under its owner's name, stepped by
// Increase and Decrease as by its arrow keys.

#include "standin/widgets/WidgetsPrivate.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace krwidgets {

QString ColourName(const QColor& colour, const QLocale& locale)
{
    const QString hex = colour.name(QColor::HexRgb);
    if (colour.alpha() == 255)
        return hex;
    const int percent = qRound(colour.alphaF() * 100.0);
    return QCoreApplication::translate("QColorButton", "%1, %2 % opaque").arg(hex, locale.toString(percent));
}

namespace {

QString KeyName(Qt::Key key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

class ColourButtonAccessible : public QAccessibleWidget {
public:
    explicit ColourButtonAccessible(QColorButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Value && t != QAccessible::Description)
            return own;
        const QString colour = ColourName(Button()->GetColor(), Button()->locale());
        if (t == QAccessible::Value || own.isEmpty())
            return colour;
        return QCoreApplication::translate("QColorButton", "%1. %2", "the colour, then the button's description")
            .arg(colour, own);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (Button()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    // Later, as Qt's own buttons click: the dialog is modal, and the caller (an assistive technology's
    // request) must not wait for it to close.
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QColorButton* button = Button();
        if (button->isEnabled())
            QTimer::singleShot(0, button, [button] { button->ChooseColor(); });
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {KeyName(Qt::Key_Space)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QColorButton* Button() const { return static_cast<QColorButton*>(widget()); }
};

// Qt's own spin box interface, built on public ground, with the name and description of the
// QComboDoubleSpinBox around it (read when asked, so a retranslated form is read as it is now) and the
// Increase and Decrease actions, which press the arrow keys.
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit SpinFieldAccessible(ComboSpinBoxField* field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Value)
            return Field()->textFromValue(Field()->value());
        if (text.isEmpty() && (t == QAccessible::Name || t == QAccessible::Description)) {
            if (QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(Owner()))
                text = owner->text(t);
        }
        return text;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
        }
    }

    // Actions
    QStringList actionNames() const override
    {
        QStringList names;
        if (Steppable())
            names << increaseAction() << decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == increaseAction())
            PressKey(Qt::Key_Up);
        else if (actionName == decreaseAction())
            PressKey(Qt::Key_Down);
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == increaseAction())
            return {KeyName(Qt::Key_Up)};
        if (actionName == decreaseAction())
            return {KeyName(Qt::Key_Down)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return Field()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok && !std::isnan(number))
            Field()->setValue(number);
    }
    QVariant maximumValue() const override { return Field()->maximum(); }
    QVariant minimumValue() const override { return Field()->minimum(); }
    QVariant minimumStepSize() const override { return Field()->singleStep(); }

    // QAccessibleTextInterface: the editor's text, prefix and suffix included, as Qt's spin box gives it.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Editor()->hasSelectedText())
            return;
        *startOffset = Editor()->selectionStart();
        *endOffset = *startOffset + Editor()->selectedText().size();
    }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Editor()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Editor()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override { Editor()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Editor()->text();
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
            return QString();
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return Editor()->text().size(); }

    // From the cursor's rectangle (the cursor in its middle), which the editor gives with its scrolling and
    // alignment applied.
    QRect characterRect(int offset) const override
    {
        const QLineEdit* editor = Editor();
        const QString all = editor->text();
        if (offset < 0 || offset >= all.size())
            return QRect();
        const QRect cursor = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(editor->font());
        const int origin =
            cursor.x() + cursor.width() / 2 - metrics.horizontalAdvance(all.left(editor->cursorPosition()));
        const QRect local(origin + metrics.horizontalAdvance(all.left(offset)), cursor.y(),
                          metrics.horizontalAdvance(all.at(offset)), cursor.height());
        return QRect(editor->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Editor()->cursorPositionAt(Editor()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { Editor()->setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // QAccessibleEditableTextInterface: an edit as typing makes it, committed as a typed value is.
    void deleteText(int startOffset, int endOffset) override
    {
        Edit([&](QString& all) { all.remove(startOffset, endOffset - startOffset); });
    }
    void insertText(int offset, const QString& text) override
    {
        Edit([&](QString& all) { all.insert(offset, text); });
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        Edit([&](QString& all) { all.replace(startOffset, endOffset - startOffset, text); });
    }

private:
    ComboSpinBoxField* Field() const { return static_cast<ComboSpinBoxField*>(widget()); }
    QLineEdit* Editor() const { return Field()->Editor(); }
    QComboDoubleSpinBox* Owner() const { return qobject_cast<QComboDoubleSpinBox*>(Field()->parentWidget()); }

    bool Steppable() const { return Field()->isEnabled() && !Field()->isReadOnly(); }

    // The key itself, so the step is the key's in every respect (a typed value taken first, the range).
    void PressKey(Qt::Key key)
    {
        if (!Steppable())
            return;
        QPointer<ComboSpinBoxField> field(Field());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        if (!field)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &release);
    }

    template <class Change>
    void Edit(Change change)
    {
        if (Field()->isReadOnly())
            return;
        QString all = Editor()->text();
        change(all);
        Editor()->setText(all);
    }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(QColorButton::staticMetaObject.className()))
        return new ColourButtonAccessible(static_cast<QColorButton*>(object));
    if (className == QLatin1String(ComboSpinBoxField::staticMetaObject.className()))
        return new SpinFieldAccessible(static_cast<ComboSpinBoxField*>(object));
    return nullptr;
}

// Installed when the library is loaded, before any widget of it can exist, and removed again when it goes,
// so no factory of an unloaded library stays behind.
struct FactoryInstallation {
    FactoryInstallation() { QAccessible::installFactory(CreateAccessible); }
    ~FactoryInstallation() { QAccessible::removeFactory(CreateAccessible); }
    FactoryInstallation(const FactoryInstallation&) = delete;
    FactoryInstallation& operator=(const FactoryInstallation&) = delete;
};

const FactoryInstallation installation;

} // namespace

} // namespace krwidgets
