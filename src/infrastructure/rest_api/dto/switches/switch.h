/*
 * Represents a push-button input with its last reported state and, where present, its technology
 * and device details. Only id and type are required; url, the broadcast flag and the button state
 * are defaulted to the values set on the members. An empty name is still written as null, but the
 * two nested records are left out when unset.
 */
#pragma once

#include "infrastructure/rest_api/dto/device_information/switch_device_information.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/switches/button_state.h"
#include "infrastructure/rest_api/dto/switches/switch_technology_info.h"

#include <QString>

#include <optional>

namespace dto {

// One push-button input, as listed and as its own answer.
struct Switch
{
    QString id {};
    QString type {};
    std::optional<QString> name {};
    QString url {};
    bool broadcastConnectionEnabled = false;
    // Starts as released, the same value that buttonStateFromString() gives for unknown text.
    ButtonState buttonState = ButtonState::released;
    std::optional<SwitchTechnologyInfo> technologyInfo {};
    std::optional<SwitchDeviceInformation> deviceInformation {};

    static constexpr std::string_view recordName = "Switch";
    static auto fields()
    {
        return std::tuple {
            required("id", &Switch::id),
            required("type", &Switch::type),
            nullable("name", &Switch::name),
            defaulted("url", &Switch::url),
            defaulted("broadcastConnectionEnabled", &Switch::broadcastConnectionEnabled),
            defaulted("buttonState", &Switch::buttonState),
            nullable("technologyInfo", &Switch::technologyInfo).whenSet(),
            nullable("deviceInformation", &Switch::deviceInformation).whenSet(),
        };
    }
};

} // namespace dto
