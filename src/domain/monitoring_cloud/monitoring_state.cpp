/*
 * Gives each monitoring state its text; the names stand in the enum's declaration order and must
 * change together with it.
 */
#include "domain/monitoring_cloud/monitoring_state.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(MonitoringState state)
{
    static constexpr std::array<QStringView, 5> names { u"quorvaneAlreadyRegistered",
        u"quorvaneNotRegistered", u"monitoringInactive", u"monitoringActive", u"error" };
    return enumText(u"MonitoringState", names, state);
}

} // namespace domain
