#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// Another task module that this one is linked with.
struct Link
{
    QString id {};
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "Link";
    static auto fields()
    {
        return std::tuple { required("id", &Link::id), required("name", &Link::name),
            required("url", &Link::url) };
    }
};

} // namespace dto
