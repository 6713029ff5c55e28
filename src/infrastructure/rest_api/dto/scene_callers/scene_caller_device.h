/*
 * Field table for one device entry with all four texts required: readField treats an absent key
 * and a null alike as missing, so one incomplete device fails the read of its whole caller.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// A device (push-button) that triggers a switch caller.
struct SceneCallerDevice
{
    QString id {};
    QString type {};
    QString name {};
    QString url {};

    static constexpr std::string_view recordName = "SceneCallerDevice";
    static auto fields()
    {
        return std::tuple {
            required("id", &SceneCallerDevice::id),
            required("type", &SceneCallerDevice::type),
            required("name", &SceneCallerDevice::name),
            required("url", &SceneCallerDevice::url),
        };
    }
};

} // namespace dto
