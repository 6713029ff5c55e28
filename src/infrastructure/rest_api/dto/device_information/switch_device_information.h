#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Product data of a switch as the controller reports it.
struct SwitchDeviceInformation
{
    QString gtin {};
    QString manufacturerName {};
    QString serialNumber {};
    std::optional<QString> productName {};

    static constexpr std::string_view recordName = "SwitchDeviceInformation";
    static auto fields()
    {
        return std::tuple {
            required("gtin", &SwitchDeviceInformation::gtin),
            required("manufacturerName", &SwitchDeviceInformation::manufacturerName),
            required("serialNumber", &SwitchDeviceInformation::serialNumber),
            nullable("productName", &SwitchDeviceInformation::productName).whenSet(),
        };
    }
};

} // namespace dto
