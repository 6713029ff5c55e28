#include "domain/light_management/events/switch_state_updated.h"

#include "foundation/text/text_form.h"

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
    return event && typeid(*event) == typeid(*this) && event->deviceId() == deviceId()
        && event->m_buttonState == m_buttonState;
}

size_t SwitchStateUpdated::hash(size_t seed) const
{
    return qHashMulti(seed, deviceId(), static_cast<int>(m_buttonState));
}

QString SwitchStateUpdated::toString() const
{
    return foundation::TextForm(QStringLiteral("SwitchStateUpdated"))
        .field(QStringLiteral("deviceId"), deviceId())
        .field(QStringLiteral("buttonState"), m_buttonState)
        .toString();
}

} // namespace domain
