#pragma once

#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/motion_detection.h"

namespace domain {

// A sensor that detects presence.
class MotionSensor : public BasicSensor
{
public:
    MotionSensor(bool hasAssignedGroups, QString id, Name name, MotionDetection motionDetection,
        std::optional<QString> userDescription);

    MotionDetection motionDetection() const { return m_motionDetection; }

    LogicalDeviceValue copyWithUserDescription(std::optional<QString> userDescription) const override;

    QString toString() const override;

protected:
    bool equals(const LogicalDevice& other) const override;
    size_t hash(size_t seed) const override;

private:
    MotionDetection m_motionDetection;
};

} // namespace domain
