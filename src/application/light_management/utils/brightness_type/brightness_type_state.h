#pragma once

#include "domain/light_management/light_parameter/brightness_type.h"

#include <QString>

namespace app {

// The scale in which brightness is shown.
struct BrightnessTypeState
{
    domain::BrightnessType brightnessType = domain::BrightnessType::perceivedBrightness;

    BrightnessTypeState copyWith(domain::BrightnessType type) const { return { type }; }
    // "BrightnessTypeState(brightnessType: BrightnessType.dali)".
    QString toString() const;
    friend bool operator==(const BrightnessTypeState&, const BrightnessTypeState&) = default;
};

} // namespace app
