#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One action of a light group.
struct Action
{
    QString type {};
    QString url {};

    static constexpr std::string_view recordName = "Action";
    static auto fields()
    {
        return std::tuple {
            required("type", &Action::type),
            required("url", &Action::url),
        };
    }
};

} // namespace dto
