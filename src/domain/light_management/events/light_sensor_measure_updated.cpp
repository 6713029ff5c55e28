#include "domain/light_management/events/light_sensor_measure_updated.h"

#include "foundation/text/text_form.h"

#include <typeinfo>

namespace domain {

LightSensorMeasureUpdated::LightSensorMeasureUpdated(QString deviceId, int measureValue)
    : DomainEvent(std::move(deviceId))
    , m_measureValue(measureValue)
{
}

bool LightSensorMeasureUpdated::equals(const DomainEvent& other) const
{
    const auto* event = dynamic_cast<const LightSensorMeasureUpdated*>(&other);
    return event && typeid(*event) == typeid(*this) && event->deviceId() == deviceId()
        && event->m_measureValue == m_measureValue;
}

size_t LightSensorMeasureUpdated::hash(size_t seed) const
{
    return qHashMulti(seed, deviceId(), m_measureValue);
}

QString LightSensorMeasureUpdated::toString() const
{
    return foundation::TextForm(QStringLiteral("LightSensorMeasureUpdated"))
        .field(QStringLiteral("deviceId"), deviceId())
        .field(QStringLiteral("measureValue"), m_measureValue)
        .toString();
}

} // namespace domain
