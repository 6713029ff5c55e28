#pragma once

#include "infrastructure/rest_api/dto/device_interfaces/specific_device_count.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// Answer of GET "rest/mods/dali/interfaces/" + line id + "/busscan": the DALI search state of one line.
// Only the exact mode "partialscan" is a partial search.
struct InterfaceDeviceScan
{
    bool active = false;
    qint64 foundDevices = 0;
    QString mode {};
    qint64 progress = 0;
    SpecificDeviceCount specificDeviceCount {};
    bool doubleAddressingDetected = false;
    bool doubleAddressingDetection = false;

    static constexpr std::string_view recordName = "InterfaceDeviceScan";
    static auto fields()
    {
        using R = InterfaceDeviceScan;
        return std::tuple {
            required("active", &R::active),
            required("foundDevices", &R::foundDevices),
            required("mode", &R::mode),
            required("progress", &R::progress),
            required("specificDeviceCount", &R::specificDeviceCount),
            required("doubleAddressingDetected", &R::doubleAddressingDetected),
            required("doubleAddressingDetection", &R::doubleAddressingDetection),
        };
    }
};

} // namespace dto
