#include "section/CPanelAccessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

namespace ZD {

namespace {


// A checkable control of the panel as assistive technology sees it: Qt's own view of a button, with Toggle
// and Press doing the person's click.
class ClickingButtonAccessible : public QAccessibleWidget {
public:
    explicit ClickingButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, RoleOf(button))
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    // Read when asked: the form may make a button checkable after it was first seen.
    QAccessible::Role role() const override { return RoleOf(button()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? StripMnemonic(button()->text()) : name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if ((action == toggleAction() || action == pressAction())) {
            if (widget()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == toggleAction() || action == pressAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    // As Qt names its own buttons: radio buttons by their exclusiveness, every other checkable one a check box.
    static QAccessible::Role RoleOf(const QAbstractButton* button)
    {
        if (!button->isCheckable())
            return QAccessible::Button;
        return button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    static QString StripMnemonic(QString text)
    {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return text;
    }
};

// The sections that live, each with its lists; one factory serves them all.
QList<CPanelAccessibility*>& Sections()
{
    static QList<CPanelAccessibility*> sections;
    return sections;
}

} // namespace

// Asked once for each object, when assistive technology first reaches it: a question about a list tells that
// someone reads the rows. Qt's own interfaces serve everything but the checkable controls.
QAccessibleInterface* PanelFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    for (CPanelAccessibility* const section : Sections()) {
        if (object == section->m_lists[0] || object == section->m_lists[1])
            section->ListAsked();
    }
    // Known by name: assistive technology may ask while the form is still being built, before anything else
    // about the control is set.
    static const QStringList checkable = {QStringLiteral("qtAutoHideMeshPushButton"),
                                          QStringLiteral("qtDefaultHideGroupRadioButton"),
                                          QStringLiteral("qtCustomHideGroupRadioButton"),
                                          QStringLiteral("qtCullBackfaceCheckBox")};
    QAbstractButton* const button = qobject_cast<QAbstractButton*>(object);
    if (!button || !checkable.contains(button->objectName()))
        return nullptr;
    return new ClickingButtonAccessible(button);
}

CPanelAccessibility::CPanelAccessibility()
{
    if (Sections().isEmpty())
        QAccessible::installFactory(PanelFactory);
    Sections().append(this);
    QAccessible::installActivationObserver(this);
}

CPanelAccessibility::~CPanelAccessibility()
{
    QAccessible::removeActivationObserver(this);
    Sections().removeOne(this);
    if (Sections().isEmpty())
        QAccessible::removeFactory(PanelFactory);
}

void CPanelAccessibility::Bind(QListWidget* general, QListWidget* semi)
{
    m_lists[0] = general;
    m_lists[1] = semi;
    if (QAccessible::isActive())
        ListAsked();
}

void CPanelAccessibility::ListAsked()
{
    if (m_described)
        return;
    m_described = true;
    for (QListWidget* const list : m_lists)
        DescribeRows(list);
}

void CPanelAccessibility::DescribeRows(QListWidget* list)
{
    if (!list || !m_described)
        return;
    const int count = list->count();
    QHash<QString, int> shown;
    shown.reserve(count);
    for (int row = 0; row < count; ++row)
        ++shown[list->item(row)->text()];
    QHash<QString, int> seen;
    const QLocale locale;
    const QString held = QCoreApplication::translate("TQAutoHideMeshSection", "Held by the avatar",
                                                     "accessible description of a group row");
    const QString notHeld = QCoreApplication::translate("TQAutoHideMeshSection", "Not held by the avatar",
                                                        "accessible description of a group row");
    for (int row = 0; row < count; ++row) {
        QListWidgetItem* const item = list->item(row);
        const QString text = item->text();
        // A change of a row's data would reset the text of an editor open on it.
        if (list->itemWidget(item)) {
            ++seen[text];
            continue;
        }
        // The rows the avatar holds are the green ones.
        item->setData(Qt::AccessibleDescriptionRole, item->data(Qt::ForegroundRole).isValid() ? held : notHeld);
        const int of = shown.value(text);
        // One arg() for all three: a group name holding "%1" stays the name it is.
        item->setData(Qt::AccessibleTextRole,
                      of < 2 ? QVariant()
                             : QVariant(QCoreApplication::translate("TQAutoHideMeshSection", "%1, %2 of %3",
                                                                    "accessible name of one of the rows of one name")
                                            .arg(text, locale.toString(++seen[text]), locale.toString(of))));
    }
}

void CPanelAccessibility::accessibilityActiveChanged(bool active)
{
    if (active)
        ListAsked();
}

} // namespace ZD
