#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// The DALI search of one line within the controller's scan overview; segment 4 of `url` is the line id.
struct Item
{
    QString id {};
    bool isStarted = false;
    qint64 progress = 0;
    QString url {};
    qint64 busScanTime = 0;

    static constexpr std::string_view recordName = "Item";
    static auto fields()
    {
        using R = Item;
        return std::tuple {
            required("id", &R::id),
            required("isStarted", &R::isStarted),
            required("progress", &R::progress),
            required("url", &R::url),
            defaulted("busScanTime", &R::busScanTime),
        };
    }
};

} // namespace dto
