#include "domain/light_management/logical_device/sensor_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(SensorType value)
{
    static constexpr std::array<QStringView, 3> names { u"motionSensor", u"lightSensor", u"unknown" };
    return enumText(u"SensorType", names, value);
}

FeatureSet toDeviceFeatures(SensorType type)
{
    switch (type) {
    case SensorType::motionSensor:
        return { DeviceFeature::motionSensing };
    case SensorType::lightSensor:
        return { DeviceFeature::lightSensing };
    case SensorType::unknown:
        break;
    }
    return {};
}

SensorType sensorTypeFromText(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == u"identifiablemotionsensor")
        return SensorType::motionSensor;
    if (lower == u"identifiablelightsensor")
        return SensorType::lightSensor;
    return SensorType::unknown;
}

} // namespace domain
