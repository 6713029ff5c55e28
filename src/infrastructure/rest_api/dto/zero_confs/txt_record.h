#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// One TXT entry of an mDNS announcement.
struct TxtRecord
{
    QString key {};
    QString value {};

    static constexpr std::string_view recordName = "TxtRecord";
    static auto fields()
    {
        return std::tuple {
            required("key", &TxtRecord::key),
            required("value", &TxtRecord::value),
        };
    }
};

} // namespace dto
