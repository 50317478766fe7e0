#pragma once

#include <QAccessible>

class QAbstractButton;
class QListWidget;

namespace ZD {

// What assistive technology meets on the panel, made to be what the panel does. Qt's own accessible Toggle on
// a checkable button only flips its state; on the panel's checkable controls (Auto Hide Mesh, the two mode
// radio buttons, Cull back faces) it is their click instead, so it runs the same handler, with the same host
// calls, as a person's click. Rows say whether the avatar holds
// their group, and two rows of one name tell each other apart.
class CPanelAccessibility : public QAccessible::ActivationObserver {
public:
    // Made before the form's widgets, which assistive technology may ask for as soon as they are made.
    CPanelAccessibility();
    ~CPanelAccessibility() override;

    CPanelAccessibility(const CPanelAccessibility&) = delete;
    CPanelAccessibility& operator=(const CPanelAccessibility&) = delete;

    // The lists whose rows are described once assistive technology is about: once it asks for a list, or once
    // it becomes active.
    void Bind(QListWidget* general, QListWidget* semi);
    // The rows' accessible descriptions and, for texts that more than one row shows, their names ("Arm, 1 of 2").
    // Only once assistive technology is about: a refill without it pays nothing for them.
    void DescribeRows(QListWidget* list);

    void accessibilityActiveChanged(bool active) override;

private:
    friend QAccessibleInterface* PanelFactory(const QString&, QObject*);
    void ListAsked();

    QListWidget* m_lists[2] = {nullptr, nullptr};
    bool m_described = false;
};

} // namespace ZD
