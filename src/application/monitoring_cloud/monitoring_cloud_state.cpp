#include "application/monitoring_cloud/monitoring_cloud_state.h"

#include "domain/enum_text.h"

namespace app {

QString toText(MonitoringCloudState state)
{
    static constexpr std::array<QStringView, 6> names { u"active", u"inactive", u"activating",
        u"notRegistered", u"error", u"alreadyRegistered" };
    return domain::enumText(u"MonitoringCloudState", names, state) + QStringLiteral("()");
}

} // namespace app
