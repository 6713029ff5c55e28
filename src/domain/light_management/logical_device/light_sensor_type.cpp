/*
 * Gives light sensor types their text from a name table in the order of the enumerators.
 */
#include "domain/light_management/logical_device/light_sensor_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(LightSensorType value)
{
    static constexpr std::array<QStringView, 3> names { u"normal", u"spot", u"diffuse" };
    return enumText(u"LightSensorType", names, value);
}

} // namespace domain
