/*
 * Holds the sensor listing with its count and offers a filtered view of it. The JSON key "devices"
 * belongs to the member deviceList, whereas the method devices() builds a new list without the
 * entries that isBroadcast() recognises, so the two can differ in length.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/sensors/sensor.h"

#include <QList>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/controls/sensors".
struct SensorList
{
    // The start value -1 cannot be a real count, so it stays distinct from 0, the count of an
    // empty listing.
    qint64 deviceCount = -1;
    QList<Sensor> deviceList {};
    std::optional<EventSupport> eventSupport {};

    // The sensors without the controller's own broadcast sensor, which no user configures.
    QList<Sensor> devices() const
    {
        QList<Sensor> sensors;
        for (const Sensor& sensor : deviceList) {
            if (!isBroadcast(sensor))
                sensors.append(sensor);
        }
        return sensors;
    }
    static bool isBroadcast(const Sensor& sensor)
    {
        // The comparison is exact and case-sensitive: a sensor named "dali broadcast sensor" stays
        // in the list.
        return sensor.name == QStringLiteral("DALI broadcast sensor");
    }

    static constexpr std::string_view recordName = "SensorList";
    static auto fields()
    {
        return std::tuple {
            defaulted("deviceCount", &SensorList::deviceCount),
            defaulted("devices", &SensorList::deviceList).named("deviceList"),
            nullable("eventSupport", &SensorList::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
