#pragma once

#include "infrastructure/rest_api/dto/device_information/dali_address.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// The DALI data of one device entry of a line: address, reachability, serial number, GTIN (the key is
// "GTIN" here) and, when the device reports one, a lamp failure.
struct DaliDeviceInformation
{
    DaliAddress daliAddress {};
    bool deviceIsReachable = false;
    QString serialNumber {};
    QString gtin {};
    std::optional<bool> lampFailure {};

    static constexpr std::string_view recordName = "DaliDeviceInformation";
    static auto fields()
    {
        using R = DaliDeviceInformation;
        return std::tuple {
            required("daliAddress", &R::daliAddress),
            required("deviceIsReachable", &R::deviceIsReachable),
            required("serialNumber", &R::serialNumber),
            required("GTIN", &R::gtin).named("gtin"),
            nullable("lampFailure", &R::lampFailure).whenSet(),
        };
    }
};

} // namespace dto
