/*
 * Fills the gate lazily: setOpen() acts only on a change, so repeated states cost nothing, and the
 * builder runs no more than once as long as it returns a widget.
 */
#include "presentation/quorvane_session/dashboard_page/gates/dashboard_gate.h"

#include <QVBoxLayout>

namespace ui {

DashboardGate::DashboardGate(Builder child, QWidget* parent)
    : QWidget(parent)
    , m_builder(std::move(child))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void DashboardGate::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    if (open && !m_child) {
        m_child = m_builder(this);
        layout()->addWidget(m_child);
    }
    if (m_child)
        m_child->setVisible(open);
}

} // namespace ui
