#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// A scene that a threshold control switches on or off.
struct NameAndUrl
{
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "NameAndUrl";
    static auto fields()
    {
        return std::tuple { required("name", &NameAndUrl::name), required("url", &NameAndUrl::url) };
    }
};

} // namespace dto
