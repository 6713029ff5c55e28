#include "domain/light_management/events/motion_sensor_detection_updated.h"

#include "foundation/text/text_form.h"

#include <typeinfo>

namespace domain {

MotionSensorDetectionUpdated::MotionSensorDetectionUpdated(QString deviceId, bool motionDetected)
    : DomainEvent(std::move(deviceId))
    , m_motionDetected(motionDetected)
{
}

bool MotionSensorDetectionUpdated::equals(const DomainEvent& other) const
{
    const auto* event = dynamic_cast<const MotionSensorDetectionUpdated*>(&other);
    return event && typeid(*event) == typeid(*this) && event->deviceId() == deviceId()
        && event->m_motionDetected == m_motionDetected;
}

size_t MotionSensorDetectionUpdated::hash(size_t seed) const
{
    return qHashMulti(seed, deviceId(), m_motionDetected);
}

QString MotionSensorDetectionUpdated::toString() const
{
    return foundation::TextForm(QStringLiteral("MotionSensorDetectionUpdated"))
        .field(QStringLiteral("deviceId"), deviceId())
        .field(QStringLiteral("motionDetected"), m_motionDetected)
        .toString();
}

} // namespace domain
