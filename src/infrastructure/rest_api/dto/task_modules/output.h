#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// A light group that a task module acts on.
struct Output
{
    QString id {};
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "Output";
    static auto fields()
    {
        return std::tuple {
            required("id", &Output::id),
            required("name", &Output::name),
            required("url", &Output::url),
        };
    }
};

} // namespace dto
