/*
 * Describes a sensor group as one of three records, told apart by the "type" key through the
 * UnionTable at the end. Each record's field table then covers the shared identity, the device
 * list and whatever belongs to the light or motion kind alone. The plain kind needs its own codec
 * because its discriminator "default" has no entry in the SensorGroupType table. In each record
 * only deviceCount, id and name are required.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group_enums.h"
#include "infrastructure/rest_api/dto/sensors/sensor_device.h"

#include <QList>
#include <QString>

#include <array>
#include <variant>

namespace dto {

// The "type" of a plain sensor group: its discriminator "default" reads as the enum's default and is
// what the group writes back, so that it reads again as a plain group.
struct PlainSensorGroupTypeCodec : Codec<SensorGroupType>
{
    static SensorGroupType read(const Json& value, const ReadPath& at)
    {
        // The string check must come first, because get_ref throws its own type error on any other
        // JSON type. Everything except "default" goes on to the base codec with the same path, so
        // a failure there can still name this field.
        if (value.is_string() && value.get_ref<const std::string&>() == "default")
            return SensorGroupType::lightsensorgroup;
        return Codec<SensorGroupType>::read(value, at);
    }
    // Ignores the enum value: even a plain group holding motionsensorgroup is written as
    // "default".
    static Json write(SensorGroupType) { return "default"; }
};

// A sensor group whose kind this system does not handle.
struct PlainSensorGroup
{
    qint64 deviceCount = 0;
    QString id {};
    QString name {};
    QString url {};
    // After reading "default" this holds lightsensorgroup, so the field alone does not tell a
    // plain group from a light one; the variant's alternative does.
    SensorGroupType type = SensorGroupType::lightsensorgroup;
    QList<SensorDevice> devices {};

    static constexpr std::string_view recordName = "SensorGroup";
    static auto fields()
    {
        using R = PlainSensorGroup;
        return std::tuple {
            required("deviceCount", &R::deviceCount),
            required("id", &R::id),
            required("name", &R::name),
            defaulted("url", &R::url),
            defaulted("type", &R::type).codec<PlainSensorGroupTypeCodec>(),
            defaulted("devices", &R::devices),
        };
    }
};

// Combines measured brightness values into one.
struct LightSensorGroup
{
    qint64 deviceCount = 0;
    QString id {};
    QString name {};
    SensorGroupType type = SensorGroupType::lightsensorgroup;
    MeasureType measureType = MeasureType::lux;
    MeasureOperation measureOperation = MeasureOperation::arithmeticAverage;
    QString url {};
    // Stays -1 when the key is absent or null, unlike a reported 0.
    qint64 measureValue = -1;
    QList<SensorDevice> devices {};

    static constexpr std::string_view recordName = "SensorGroup.lightsensorgroup";
    static auto fields()
    {
        using R = LightSensorGroup;
        return std::tuple {
            required("deviceCount", &R::deviceCount),
            required("id", &R::id),
            required("name", &R::name),
            defaulted("type", &R::type),
            defaulted("measureType", &R::measureType),
            defaulted("measureOperation", &R::measureOperation),
            defaulted("url", &R::url),
            defaulted("measureValue", &R::measureValue),
            defaulted("devices", &R::devices),
        };
    }
};

// Combines presence detections into one.
struct MotionSensorGroup
{
    qint64 deviceCount = 0;
    QString id {};
    QString name {};
    // Starts as this record's own kind, so a group built in code without setting it does not carry
    // the light group's type.
    SensorGroupType type = SensorGroupType::motionsensorgroup;
    QString url {};
    bool motionDetected = false;
    MotionOperation motionOperation = MotionOperation::single;
    QList<SensorDevice> devices {};

    static constexpr std::string_view recordName = "SensorGroup.motionsensorgroup";
    static auto fields()
    {
        using R = MotionSensorGroup;
        return std::tuple {
            required("deviceCount", &R::deviceCount),
            required("id", &R::id),
            required("name", &R::name),
            defaulted("type", &R::type),
            defaulted("url", &R::url),
            defaulted("motionDetected", &R::motionDetected),
            defaulted("motionOperation", &R::motionOperation),
            defaulted("devices", &R::devices),
        };
    }
};

using SensorGroup = std::variant<PlainSensorGroup, LightSensorGroup, MotionSensorGroup>;

} // namespace dto

template <> struct dto::UnionTable<dto::SensorGroup>
{
    static constexpr std::string_view name = "SensorGroup";
    static constexpr std::string_view key = "type";
    // No alternative takes unlisted values, so "default" is a tag to be matched like the other
    // two.
    static constexpr bool hasFallback = false;
    // The order must follow the variant's alternatives: index 1 pairs "lightsensorgroup" with
    // LightSensorGroup. WireUnion compares only the number of tags, so swapped ones would still
    // compile.
    static constexpr std::array<std::string_view, 3> tags { "default", "lightsensorgroup",
        "motionsensorgroup" };
};
