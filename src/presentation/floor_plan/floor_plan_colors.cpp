#include "presentation/floor_plan/floor_plan_colors.h"

#include "presentation/utils/styles/om_theme.h"

namespace ui {

FloorPlanColors FloorPlanColors::of(const OmTheme& theme)
{
    const QColor primary = theme.scheme(SchemeColor::primary);
    if (theme.isDark)
        return FloorPlanColors { Qt::white, Qt::black, Qt::black, QColor(0xFFE5E5E5u), Qt::black, primary };
    return FloorPlanColors { Qt::black, Qt::white, QColor(0xFFE5E5E5u), QColor(0xFF888888u),
        QColor(0xFFE5E5E5u), primary };
}

} // namespace ui
