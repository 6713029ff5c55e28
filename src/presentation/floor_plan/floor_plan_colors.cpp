#include "presentation/floor_plan/floor_plan_colors.h"

#include "presentation/utils/styles/om_theme.h"

namespace ui {

FloorPlanColors FloorPlanColors::of(const OmTheme& theme)
{
    return FloorPlanColors { theme.color(OmColorExtension::floorPlanForeground),
        theme.color(OmColorExtension::floorPlanBackground),
        theme.color(OmColorExtension::floorPlanEmptyPosition),
        theme.color(OmColorExtension::floorPlanNoGroup), theme.color(OmColorExtension::floorPlanIcon),
        theme.scheme(SchemeColor::primary) };
}

} // namespace ui
