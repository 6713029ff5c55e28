/*
 * Describes a sensor's physical device as a record in which every member is optional. The table in
 * fields() ties each JSON key to its member, and each entry is nullable with whenSet(), so a
 * member without a value is left out on writing instead of appearing as null. Code that uses the
 * record has to test each optional before reading it.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Product data and the public paths of the measuring functions of a sensor's physical device.
struct SensorExtendedTechnologyInfo
{
    std::optional<QString> gtin {};
    std::optional<QString> daliVersion {};
    // No value means that reachability was not given, which is different from false.
    std::optional<bool> deviceIsReachable {};
    std::optional<QString> eventFilter {};
    std::optional<QString> quorVaneDaliProductType {};
    std::optional<QString> productName {};
    std::optional<QString> publicBrightnessSensorUrl {};
    std::optional<QString> publicMovementSensorUrl {};
    std::optional<QString> publicBrightnessSensorDiffuseUrl {};
    std::optional<QString> publicBrightnessSensorSpotUrl {};
    std::optional<QString> serialNumber {};

    static constexpr std::string_view recordName = "SensorExtendedTechnologyInfo";
    static auto fields()
    {
        using R = SensorExtendedTechnologyInfo;
        // The JSON key is the upper-case "GTIN" while the member is gtin, so named() adds the
        // member's spelling beside the key.
        return std::tuple {
            nullable("GTIN", &R::gtin).whenSet().named("gtin"),
            nullable("daliVersion", &R::daliVersion).whenSet(),
            nullable("deviceIsReachable", &R::deviceIsReachable).whenSet(),
            nullable("eventFilter", &R::eventFilter).whenSet(),
            nullable("quorVaneDaliProductType", &R::quorVaneDaliProductType).whenSet(),
            nullable("productName", &R::productName).whenSet(),
            nullable("publicBrightnessSensorUrl", &R::publicBrightnessSensorUrl).whenSet(),
            nullable("publicMovementSensorUrl", &R::publicMovementSensorUrl).whenSet(),
            nullable("publicBrightnessSensorDiffuseUrl", &R::publicBrightnessSensorDiffuseUrl).whenSet(),
            nullable("publicBrightnessSensorSpotUrl", &R::publicBrightnessSensorSpotUrl).whenSet(),
            nullable("serialNumber", &R::serialNumber).whenSet(),
        };
    }
};

} // namespace dto
