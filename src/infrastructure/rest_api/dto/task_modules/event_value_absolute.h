#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// An absolute field of an event (minute, hour, day of week or year); "*" in a day means every day.
struct EventValueAbsolute
{
    QString value {};
    std::optional<qint64> minimum {};
    std::optional<qint64> maximum {};

    static constexpr std::string_view recordName = "EventValueAbsolute";
    static auto fields()
    {
        using R = EventValueAbsolute;
        return std::tuple {
            required("value", &R::value),
            nullable("minimum", &R::minimum).whenSet(),
            nullable("maximum", &R::maximum).whenSet(),
        };
    }
};

} // namespace dto
