#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/device_information/device_information.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/sensors/sensor_extended_technology_info.h"
#include "infrastructure/rest_api/dto/sensors/sensor_technology_info.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// One logical sensor (a presence or light-measuring function), as listed and as its own answer.
struct Sensor
{
    QString id {};
    QString type {};
    QList<QString> tagList {};
    std::optional<QString> name {};
    std::optional<QString> url {};
    std::optional<QString> urlTech {};
    std::optional<SensorTechnologyInfo> technologyInfo {};
    std::optional<DeviceInformation> deviceInformation {};
    std::optional<SensorExtendedTechnologyInfo> extendedTechnologyInfo {};

    foundation::OrderedMap<QString, Tag> tags() const { return Tag::getMap(tagList); }
    std::optional<QString> userDescription() const;
    std::optional<QString> interfaceId() const;
    // The same sensor whose "UserDescription" tag holds `text` (empty for none); other tags stay.
    Sensor setUserDescription(const std::optional<QString>& text) const;
    // Not given keeps a field; an explicit empty optional clears the extended information.
    Sensor copyWith(std::optional<QList<QString>> newTagList,
        std::optional<std::optional<SensorExtendedTechnologyInfo>> newExtendedTechnologyInfo
        = std::nullopt) const;

    // The "motionDetected" bool of a sensor answer's text; throws when it is no JSON object or the key
    // holds no bool.
    static bool motionDetected(const QString& body);

    static constexpr std::string_view recordName = "Sensor";
    static auto fields()
    {
        return std::tuple {
            required("id", &Sensor::id),
            required("type", &Sensor::type),
            defaulted("tags", &Sensor::tagList).named("tagList"),
            nullable("name", &Sensor::name),
            nullable("url", &Sensor::url),
            nullable("urlTech", &Sensor::urlTech),
            nullable("technologyInfo", &Sensor::technologyInfo).whenSet(),
            nullable("deviceInformation", &Sensor::deviceInformation).whenSet(),
            nullable("extendedTechnologyInfo", &Sensor::extendedTechnologyInfo).whenSet(),
        };
    }
};

} // namespace dto
