#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One entry of the controller's group list; every key is required. Not the domain group.
struct Group
{
    QString id {};
    QString name {};
    QString url {};
    QString type {};
    qint64 deviceCount = 0;

    static constexpr std::string_view recordName = "Group";
    static auto fields()
    {
        return std::tuple {
            required("id", &Group::id),
            required("name", &Group::name),
            required("url", &Group::url),
            required("type", &Group::type),
            required("deviceCount", &Group::deviceCount),
        };
    }
};

} // namespace dto
