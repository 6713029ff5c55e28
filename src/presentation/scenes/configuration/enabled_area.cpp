/*
 * Wraps one child without margins and ties its enabled state and its opacity to a single active
 * flag.
 */
#include "presentation/scenes/configuration/enabled_area.h"

#include "presentation/utils/om_widgets/om_fade_effect.h"
#include "presentation/utils/styles/om_opacity.h"

#include <QVBoxLayout>

namespace ui {

EnabledArea::EnabledArea(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_effect(new OmFadeEffect(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The effect sits on the wrapper, so it fades the child along with it, and setActive only has
    // to change the opacity.
    setGraphicsEffect(m_effect);
    m_effect->setOpacity(opacity());
}

void EnabledArea::setActive(bool active)
{
    m_active = active;
    m_child->setEnabled(active);
    m_effect->setOpacity(opacity());
}

double EnabledArea::opacity() const
{
    return opacityOf(m_active ? OmOpacity::active : OmOpacity::inactive);
}

} // namespace ui
