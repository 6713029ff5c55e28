#include "presentation/utils/styles/spacing_scale.h"

#include "presentation/utils/styles/om_responsive_widget.h"

namespace ui {

SpacingScale::SpacingScale(Source source)
    : m_source(std::move(source))
{
}

double SpacingScale::scale()
{
    if (m_scale)
        return *m_scale;
    const auto recorded = m_source();
    if (!recorded)
        return 1.0;
    m_scale = recorded->isPhone ? 0.8 : 1.0;
    return *m_scale;
}

double SpacingScale::wrapPadding()
{
    if (m_wrapPadding)
        return *m_wrapPadding;
    const auto recorded = m_source();
    if (!recorded)
        return 180;
    m_wrapPadding = recorded->isPhone ? 50 : (recorded->isLandscape ? 180 : 150);
    return *m_wrapPadding;
}

SpacingScale& SpacingScale::global()
{
    static SpacingScale instance([] { return OmResponsiveWidget::recorded(); });
    return instance;
}

} // namespace ui
