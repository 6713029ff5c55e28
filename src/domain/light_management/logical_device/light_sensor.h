/*
 * Declares a sensor value that adds the measured brightness and the way of measuring to the common
 * sensor fields. Both are set by the constructor and have no setter, so a new reading needs a new
 * object.
 */
#pragma once

#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/light_sensor_type.h"

namespace domain {

// A sensor that measures brightness; `brightness` is the last measured value.
class LightSensor : public BasicSensor
{
public:
    // Takes no SensorType, because the constructor itself passes lightSensor to the base.
    LightSensor(Brightness brightness, bool hasAssignedGroups, QString id, LightSensorType lightSensorType,
        Name name, std::optional<QString> userDescription);

    Brightness brightness() const { return m_brightness; }
    LightSensorType lightSensorType() const { return m_lightSensorType; }

    LogicalDeviceValue copyWithUserDescription(std::optional<QString> userDescription) const override;

    QString toString() const override;

protected:
    bool equals(const LogicalDevice& other) const override;
    size_t hash(size_t seed) const override;

private:
    Brightness m_brightness;
    LightSensorType m_lightSensorType;
};

} // namespace domain
