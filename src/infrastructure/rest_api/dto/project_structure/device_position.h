#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dto {

// A device position of a room as the controller stores it: place and mounting height in metres, the
// number of its planned device type, and the REST paths of the logical devices mounted there.
struct DevicePosition
{
    QString id {};
    double positionx = 0;
    double positiony = 0;
    double positionz = 0;
    double rotationx = 0;
    double rotationy = 0;
    double rotationz = 0;
    qint64 typesId = 0;
    QList<QString> devices {};

    // The device ids of `devices`: each path's text after its last "/" (a text without "/" whole).
    QStringList deviceIds() const;

    static constexpr std::string_view recordName = "DevicePosition";
    static auto fields()
    {
        return std::tuple { required("id", &DevicePosition::id),
            required("positionx", &DevicePosition::positionx),
            required("positiony", &DevicePosition::positiony),
            required("positionz", &DevicePosition::positionz),
            required("rotationx", &DevicePosition::rotationx),
            required("rotationy", &DevicePosition::rotationy),
            required("rotationz", &DevicePosition::rotationz), defaulted("typesId", &DevicePosition::typesId),
            defaulted("devices", &DevicePosition::devices) };
    }
};

} // namespace dto
