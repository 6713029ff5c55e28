#pragma once

#include "infrastructure/rest_api/dto/lights/interval.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// How the controller repeats one kind of action on the DALI lines.
struct ActionResend
{
    bool active = false;
    QString type {};
    Interval interval {};

    static constexpr std::string_view recordName = "ActionResend";
    static auto fields()
    {
        return std::tuple {
            required("active", &ActionResend::active),
            required("type", &ActionResend::type),
            required("interval", &ActionResend::interval),
        };
    }
};

} // namespace dto
