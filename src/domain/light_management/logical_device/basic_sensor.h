#pragma once

#include "domain/light_management/events/observable_object.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/sensor_type.h"

#include <optional>

namespace domain {

// One sensor input; its features are those of its kind. The user description is the user's free text,
// stored on the controller as a tag.
class BasicSensor : public LogicalDevice, public ObservableObject
{
public:
    SensorType sensorType() const { return m_sensorType; }
    const std::optional<QString>& userDescription() const { return m_userDescription; }
    // Some sensor group on the controller contains this sensor.
    bool hasAssignedGroups() const { return m_hasAssignedGroups; }

    // The only change the application makes to a sensor: the same sensor with another description.
    virtual LogicalDeviceValue copyWithUserDescription(std::optional<QString> userDescription) const = 0;

protected:
    BasicSensor(QString id, Name name, SensorType sensorType, std::optional<QString> userDescription,
        bool hasAssignedGroups);

    bool sameSensorValues(const BasicSensor& other) const;

private:
    SensorType m_sensorType;
    std::optional<QString> m_userDescription;
    bool m_hasAssignedGroups;
};

} // namespace domain
