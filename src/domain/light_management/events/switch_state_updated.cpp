#include "domain/light_management/events/switch_state_updated.h"

#include <typeinfo>

namespace domain {

SwitchStateUpdated::SwitchStateUpdated(QString deviceId, ButtonState buttonState)
    : DomainEvent(std::move(deviceId))
    , m_buttonState(buttonState)
{
}

bool SwitchStateUpdated::equals(const DomainEvent& other) const
{
    const auto* event = dynamic_cast<const SwitchStateUpdated*>(&other);
    return event && typeid(*event) == typeid(*this) && event->deviceId() == deviceId() && event->m_buttonState == m_buttonState;
}

size_t SwitchStateUpdated::hash(size_t seed) const
{
    return qHashMulti(seed, deviceId(), static_cast<int>(m_buttonState));
}

QString SwitchStateUpdated::toString() const
{
    return QStringLiteral("SwitchStateUpdated(deviceId: %1, buttonState: %2)").arg(deviceId(), toText(m_buttonState));
}

} // namespace domain
