/*
 * Holds the lights together with the settings for repeating actions. actionResend and deviceCount
 * are required, while a missing "devices" key gives an empty list, so deviceCount may be above
 * zero with no devices present.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/lights/action_resend.h"
#include "infrastructure/rest_api/dto/lights/light.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/lights".
struct LightList
{
    QList<ActionResend> actionResend {};
    qint64 deviceCount = 0;
    QList<Light> devices {};
    std::optional<QString> disabledActionResendUntil {};
    std::optional<EventSupport> eventSupport {};

    // Returns a changed copy and leaves this object as it is. Not given keeps the present devices;
    // a given empty list removes them. deviceCount is not adjusted: cutting 5 devices to 3 leaves
    // it at 5.
    LightList copyWith(std::optional<QList<Light>> newDevices) const
    {
        LightList copy = *this;
        if (newDevices)
            copy.devices = *newDevices;
        return copy;
    }

    static constexpr std::string_view recordName = "LightList";
    static auto fields()
    {
        using R = LightList;
        return std::tuple {
            required("actionResend", &R::actionResend),
            required("deviceCount", &R::deviceCount),
            defaulted("devices", &R::devices),
            nullable("disabledActionResendUntil", &R::disabledActionResendUntil).whenSet(),
            nullable("eventSupport", &R::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
