#include "presentation/scenes/configuration/enabled_area.h"

#include "presentation/utils/styles/om_opacity.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace ui {

EnabledArea::EnabledArea(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_effect(new QGraphicsOpacityEffect(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setGraphicsEffect(m_effect);
    m_effect->setEnabled(false);
}

void EnabledArea::setActive(bool active)
{
    m_active = active;
    m_child->setEnabled(active);
    m_effect->setOpacity(opacity());
    // A fully opaque part needs no offscreen pass.
    m_effect->setEnabled(!active);
}

double EnabledArea::opacity() const
{
    return opacityOf(m_active ? OmOpacity::active : OmOpacity::inactive);
}

} // namespace ui
