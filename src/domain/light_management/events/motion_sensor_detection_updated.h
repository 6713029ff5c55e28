#pragma once

#include "domain/light_management/events/domain_event.h"

namespace domain {

class MotionSensorDetectionUpdated : public DomainEvent
{
public:
    MotionSensorDetectionUpdated(QString deviceId, bool motionDetected);

    bool motionDetected() const { return m_motionDetected; }

    bool equals(const DomainEvent& other) const override;
    size_t hash(size_t seed = 0) const override;
    QString toString() const override;

private:
    bool m_motionDetected;
};

} // namespace domain
