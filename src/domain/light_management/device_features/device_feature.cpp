#include "domain/light_management/device_features/device_feature.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceFeature feature)
{
    static constexpr std::array<QStringView, 6> names { u"onoff", u"dimmable", u"wwcw", u"emergency",
        u"motionSensing", u"lightSensing" };
    return enumText(u"DeviceFeature", names, feature);
}

} // namespace domain
