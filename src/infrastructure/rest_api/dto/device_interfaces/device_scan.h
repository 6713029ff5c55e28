#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/item.h"
#include "infrastructure/rest_api/dto/device_interfaces/specific_device_count.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/devicescan": the running DALI searches, one item per line.
struct DeviceScan
{
    bool active = false;
    qint64 itemCount = 0;
    QList<Item> items {};
    QString mode {};
    QString order {};
    SpecificDeviceCount specificDeviceCount {};
    std::optional<EventSupport> eventSupport {};
    std::optional<bool> unresolvedDoubleAddressingDetected {};

    static constexpr std::string_view recordName = "DeviceScan";
    static auto fields()
    {
        using R = DeviceScan;
        return std::tuple {
            required("active", &R::active),
            required("itemCount", &R::itemCount),
            required("items", &R::items),
            required("mode", &R::mode),
            required("order", &R::order),
            required("specificDeviceCount", &R::specificDeviceCount),
            nullable("eventSupport", &R::eventSupport).whenSet(),
            nullable("unresolvedDoubleAddressingDetected", &R::unresolvedDoubleAddressingDetected).whenSet(),
        };
    }
};

} // namespace dto
