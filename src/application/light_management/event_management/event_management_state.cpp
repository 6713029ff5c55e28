/*
 * Turns a state into readable text. `toString` visits the held alternative, and overload
 * resolution picks the `variantText` made for its type, so a new alternative needs an overload of
 * its own here. Alternatives without fields give a fixed text; the others list their field by
 * name.
 */
#include "application/light_management/event_management/event_management_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const EventManagementState::Initial&)
{
    return QStringLiteral("EventManagementInitial()");
}

QString variantText(const EventManagementState::ObservablesSubscribed& state)
{
    // Only the ids go into the text, in the order the set yields them, not the whole devices. An
    // empty set gives an empty list.
    QStringList ids;
    for (const domain::LogicalDeviceValue& input : state.observables)
        ids.append(input->id());
    return foundation::TextForm(QStringLiteral("EventManagementObservablesSubscribed"))
        .field(QStringLiteral("observables"), ids)
        .toString();
}

QString variantText(const EventManagementState::ObservableUpdated& state)
{
    return foundation::TextForm(QStringLiteral("EventManagementObservableUpdated"))
        .field(QStringLiteral("event"), state.event)
        .toString();
}

QString variantText(const EventManagementState::ObservablesUnsubscribed&)
{
    return QStringLiteral("EventManagementObservablesUnsubscribed()");
}

QString variantText(const EventManagementState::Failure& state)
{
    return foundation::TextForm(QStringLiteral("EventManagementFailure"))
        .field(QStringLiteral("error"), state.error)
        .toString();
}

} // namespace

EventManagementState::EventManagementState(Variant value)
    : m_value(std::move(value))
{
}

QString EventManagementState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
