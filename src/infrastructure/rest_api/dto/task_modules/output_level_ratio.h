#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The share of the regulated level that one output gets.
struct OutputLevelRatio
{
    QString id {};
    qint64 ratio = 0;

    static constexpr std::string_view recordName = "OutputLevelRatio";
    static auto fields()
    {
        return std::tuple { required("id", &OutputLevelRatio::id),
            required("ratio", &OutputLevelRatio::ratio) };
    }
};

} // namespace dto
