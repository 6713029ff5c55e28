/*
 * Holds the part that sensor classes share: the sensor type picks the device features handed to
 * the base, and one comparison covers the common fields.
 */
#include "domain/light_management/logical_device/basic_sensor.h"

namespace domain {

BasicSensor::BasicSensor(QString id, Name name, SensorType sensorType, std::optional<QString> userDescription,
    bool hasAssignedGroups)
    : LogicalDevice(std::move(id), std::move(name), toDeviceFeatures(sensorType))
    , m_sensorType(sensorType)
    , m_userDescription(std::move(userDescription))
    , m_hasAssignedGroups(hasAssignedGroups)
{
}

bool BasicSensor::sameSensorValues(const BasicSensor& other) const
{
    // Features are not compared here, since they follow from the sensor type.
    return sameIdAndName(other) && m_sensorType == other.m_sensorType
        && m_userDescription == other.m_userDescription && m_hasAssignedGroups == other.m_hasAssignedGroups;
}

} // namespace domain
