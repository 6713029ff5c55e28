#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Product data of a sensor as the controller reports it.
struct DeviceInformation
{
    QString gtin {};
    QString manufacturerName {};
    QString serialNumber {};
    std::optional<QString> productName {};

    static constexpr std::string_view recordName = "DeviceInformation";
    static auto fields()
    {
        return std::tuple {
            required("gtin", &DeviceInformation::gtin),
            required("manufacturerName", &DeviceInformation::manufacturerName),
            required("serialNumber", &DeviceInformation::serialNumber),
            nullable("productName", &DeviceInformation::productName).whenSet(),
        };
    }
};

} // namespace dto
