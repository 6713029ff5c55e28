#pragma once

#include "domain/acceptance_protocol/color_temperature_setting.h"
#include "domain/acceptance_protocol/dim_setting.h"
#include "domain/acceptance_protocol/motion_control_setting.h"

#include <QString>

#include <optional>

namespace domain {

// What one scene sets in one group. Levels are in the unit of the brightness type current at the fetch.
struct AcceptanceProtocolSceneGroupData
{
    QString groupName {};
    MotionControlSetting motionControlSetting = MotionControlSetting::none;
    std::optional<int> shutOffDelay {}; // seconds
    std::optional<int> baseLightLevel {};
    std::optional<int> followUpTime {}; // minutes
    DimSetting dimSetting = DimSetting::none;
    std::optional<int> dimValue {};
    ColorTemperatureSetting colorTemperatureSetting = ColorTemperatureSetting::none;
    std::optional<QString> sequencerName {};
    std::optional<int> colorTemperature {}; // kelvin

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolSceneGroupData&, const AcceptanceProtocolSceneGroupData&)
        = default;
};

} // namespace domain
