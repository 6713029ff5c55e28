/*
 * Holds one published step of the live input events: the initial one, inputs subscribed, one
 * event, subscriptions ended, or a failure. The alternatives are plain value types in a variant,
 * and `is` and `as` tell which one is held. Two states are equal when they hold the same
 * alternative with equal contents.
 */
#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/events/domain_event.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <memory>
#include <variant>

namespace app {

// What the live input events of the screens' inputs last brought.
class EventManagementState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    // The inputs one subscription call newly subscribed.
    struct ObservablesSubscribed
    {
        foundation::OrderedSet<domain::LogicalDeviceValue> observables;

        friend bool operator==(const ObservablesSubscribed&, const ObservablesSubscribed&) = default;
    };
    // One event of a subscribed input; events compare by value.
    struct ObservableUpdated
    {
        std::shared_ptr<const domain::DomainEvent> event;

        friend bool operator==(const ObservableUpdated& a, const ObservableUpdated& b)
        {
            // The same object, or null on both sides, is equal at once. The contents are compared
            // only when both pointers are set, so a null is not dereferenced.
            return a.event == b.event || (a.event && b.event && *a.event == *b.event);
        }
    };
    struct ObservablesUnsubscribed
    {
        friend bool operator==(const ObservablesUnsubscribed&, const ObservablesUnsubscribed&) = default;
    };
    struct Failure
    {
        domain::DomainError error;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant
        = std::variant<Initial, ObservablesSubscribed, ObservableUpdated, ObservablesUnsubscribed, Failure>;

    // Not explicit; `EventManagementState(Failure { error })` works because the alternative first
    // converts to the variant.
    EventManagementState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    // Null when another alternative is held. The pointer points into this state and must not
    // outlive it.
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const EventManagementState&, const EventManagementState&) = default;

private:
    Variant m_value;
};

} // namespace app
