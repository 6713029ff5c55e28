#pragma once

#include "domain/light_management/events/domain_event.h"
#include "domain/light_management/logical_device/button_state.h"

namespace domain {

class SwitchStateUpdated : public DomainEvent
{
public:
    SwitchStateUpdated(QString deviceId, ButtonState buttonState);

    ButtonState buttonState() const { return m_buttonState; }

    bool equals(const DomainEvent& other) const override;
    size_t hash(size_t seed = 0) const override;
    QString toString() const override;

private:
    ButtonState m_buttonState;
};

} // namespace domain
