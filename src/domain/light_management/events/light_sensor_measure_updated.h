#pragma once

#include "domain/light_management/events/domain_event.h"

namespace domain {

class LightSensorMeasureUpdated : public DomainEvent
{
public:
    LightSensorMeasureUpdated(QString deviceId, int measureValue);

    int measureValue() const { return m_measureValue; }

    bool equals(const DomainEvent& other) const override;
    size_t hash(size_t seed = 0) const override;
    QString toString() const override;

private:
    int m_measureValue;
};

} // namespace domain
