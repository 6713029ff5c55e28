#include "domain/light_management/logical_device/motion_sensor.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace domain {

MotionSensor::MotionSensor(bool hasAssignedGroups, QString id, Name name, MotionDetection motionDetection,
    std::optional<QString> userDescription)
    : BasicSensor(std::move(id), std::move(name), SensorType::motionSensor, std::move(userDescription),
        hasAssignedGroups)
    , m_motionDetection(motionDetection)
{
}

LogicalDeviceValue MotionSensor::copyWithUserDescription(std::optional<QString> userDescription) const
{
    return MotionSensor(hasAssignedGroups(), id(), name(), m_motionDetection, std::move(userDescription));
}

QString MotionSensor::toString() const
{
    return foundation::TextForm(QStringLiteral("MotionSensor"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("sensorType"), sensorType())
        .field(QStringLiteral("motionDetection"), m_motionDetection)
        .field(QStringLiteral("userDescription"), userDescription())
        .field(QStringLiteral("hasAssignedGroups"), hasAssignedGroups())
        .toString();
}

bool MotionSensor::equals(const LogicalDevice& other) const
{
    const MotionSensor* sensor = sameClass(*this, other);
    return sensor && sameSensorValues(*sensor) && m_motionDetection == sensor->m_motionDetection;
}

size_t MotionSensor::hash(size_t seed) const
{
    return qHashMulti(seed, id(), name(), static_cast<int>(sensorType()), static_cast<int>(m_motionDetection),
        qHashOptional(userDescription()), hasAssignedGroups());
}

} // namespace domain
