#include "section/CGroupHint.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>

namespace ZD {

namespace {

// Long enough to read a sentence.
constexpr int kShownMilliseconds = 5000;

} // namespace

void CGroupHint::Bind(QWidget* panel)
{
    m_panel = panel;
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, panel, [this] { Hide(); });
}

void CGroupHint::Show(QListWidget* list, QListWidgetItem* item, const QString& text)
{
    if (!m_panel || !list || !item)
        return;
    Hide();
    if (!m_label) {
        // A tooltip window: shown without being activated, so the focus stays where the person left it.
        m_label = new QLabel(m_panel, Qt::ToolTip | Qt::FramelessWindowHint);
        m_label->setObjectName(QStringLiteral("qtGroupHintLabel"));
        m_label->setAttribute(Qt::WA_ShowWithoutActivating);
        m_label->setFocusPolicy(Qt::NoFocus);
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(m_label->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, m_label) + 2);
    }
    m_list = list;
    m_item = item;
    m_itemDescription = item->data(Qt::AccessibleDescriptionRole);
    item->setData(Qt::AccessibleDescriptionRole, text);
    m_label->setText(text);
    m_label->adjustSize();
    // Under the row, at its left edge, as a tooltip of the row stands.
    const QRect row = list->visualItemRect(item);
    m_label->move(list->viewport()->mapToGlobal(row.bottomLeft() + QPoint(0, 2)));
    m_label->show();
    m_timer.start();
}

void CGroupHint::Hide()
{
    m_timer.stop();
    if (m_label)
        m_label->hide();
    if (!m_list || !m_item) {
        m_list = nullptr;
        m_item = nullptr;
        return;
    }
    // A change of the row's data would reset the text of an editor open on it: its own description comes back
    // once the editor is gone.
    if (m_list->itemWidget(m_item))
        return;
    m_item->setData(Qt::AccessibleDescriptionRole, m_itemDescription);
    m_list = nullptr;
    m_item = nullptr;
}

// The note belongs to a row: it goes with the rows.
void CGroupHint::RowsDropped(const QListWidget* list)
{
    if (m_list != list)
        return;
    m_item = nullptr;
    Hide();
}

} // namespace ZD
