/*
 * Implements the brightness sensor on top of the shared sensor fields, with the sensor type fixed
 * to lightSensor. Equality and hash take in the measured brightness, so a sensor with a new
 * reading is unequal to its earlier value.
 */
#include "domain/light_management/logical_device/light_sensor.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace domain {

LightSensor::LightSensor(Brightness brightness, bool hasAssignedGroups, QString id,
    LightSensorType lightSensorType, Name name, std::optional<QString> userDescription)
    : BasicSensor(std::move(id), std::move(name), SensorType::lightSensor, std::move(userDescription),
        hasAssignedGroups)
    , m_brightness(brightness)
    , m_lightSensorType(lightSensorType)
{
}

LogicalDeviceValue LightSensor::copyWithUserDescription(std::optional<QString> userDescription) const
{
    // Carries over the other fields, the last brightness included; nullopt leaves the copy without
    // a description.
    return LightSensor(
        m_brightness, hasAssignedGroups(), id(), m_lightSensorType, name(), std::move(userDescription));
}

QString LightSensor::toString() const
{
    return foundation::TextForm(QStringLiteral("LightSensor"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("sensorType"), sensorType())
        .field(QStringLiteral("brightness"), m_brightness)
        .field(QStringLiteral("userDescription"), userDescription())
        .field(QStringLiteral("hasAssignedGroups"), hasAssignedGroups())
        .field(QStringLiteral("lightSensorType"), m_lightSensorType)
        .toString();
}

bool LightSensor::equals(const LogicalDevice& other) const
{
    const LightSensor* sensor = sameClass(*this, other);
    // The base comparison covers id, name, sensor type, description and group assignment, which
    // leaves the two fields of this class.
    return sensor && sameSensorValues(*sensor) && m_brightness == sensor->m_brightness
        && m_lightSensorType == sensor->m_lightSensorType;
}

size_t LightSensor::hash(size_t seed) const
{
    // Each value hashed here is also compared in equals; hashing one that is not compared could
    // give equal sensors different hashes.
    return qHashMulti(seed, id(), name(), static_cast<int>(sensorType()), m_brightness,
        qHashOptional(userDescription()), hasAssignedGroups(), static_cast<int>(m_lightSensorType));
}

} // namespace domain
