/*
 * Turns the three floor-plan enums into text through one shared helper. Each table lists its names
 * in the order of the enumerators, so an enumerator that is added or moved needs the same change
 * in its table.
 */
#include "application/floor_plan/floor_plan_modes.h"

#include "domain/enum_text.h"

namespace app {

QString toText(FloorPlanRenderMode mode)
{
    static constexpr std::array<QStringView, 4> names { u"normal", u"lightValues", u"groupOverview",
        u"multiSelect" };
    return domain::enumText(u"FloorPlanRenderMode", names, mode);
}

QString toText(FloorPlanGestureMode mode)
{
    static constexpr std::array<QStringView, 3> names { u"idle", u"selecting", u"moving" };
    return domain::enumText(u"FloorPlanGestureMode", names, mode);
}

QString toText(FloorPlanGesture gesture)
{
    static constexpr std::array<QStringView, 3> names { u"tap", u"update", u"end" };
    return domain::enumText(u"FloorPlanGesture", names, gesture);
}

} // namespace app
