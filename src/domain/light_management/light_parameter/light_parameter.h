#pragma once

#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_parameter/color_temperature.h"
#include "domain/light_management/light_parameter/on_state.h"
#include "domain/value_hash.h"

#include <QString>

#include <optional>

namespace domain {

// What an owner (group, line, scene) sets on its lights; an absent member is not set or not supported.
class LightParameter
{
public:
    LightParameter() = default;
    LightParameter(std::optional<Brightness> brightness, std::optional<ColorTemperature> colorTemperature,
        std::optional<OnState> onState);

    // The parameter with nothing set; a new group starts with it.
    static const LightParameter& empty();

    const std::optional<Brightness>& brightness() const { return m_brightness; }
    const std::optional<ColorTemperature>& colorTemperature() const { return m_colorTemperature; }
    const std::optional<OnState>& onState() const { return m_onState; }

    // Each given value replaces its member; an absent one keeps it (removing takes the delete calls).
    LightParameter copyWith(std::optional<Brightness> newBrightness = std::nullopt,
        std::optional<ColorTemperature> newColorTemperature = std::nullopt,
        std::optional<OnState> newOnState = std::nullopt) const;
    LightParameter deleteBrightness() const;
    LightParameter deleteColorTemperature() const;
    LightParameter deleteOnState() const;

    // The brightness, else the level the on state implies, else the lowest level.
    Brightness combinedBrightness() const;

    QString toString() const;

    friend bool operator==(const LightParameter&, const LightParameter&) = default;
    friend size_t qHash(const LightParameter& parameter, size_t seed = 0)
    {
        return qHashMulti(seed, qHashOptional(parameter.m_onState), qHashOptional(parameter.m_brightness),
            qHashOptional(parameter.m_colorTemperature));
    }

private:
    std::optional<Brightness> m_brightness;
    std::optional<ColorTemperature> m_colorTemperature;
    std::optional<OnState> m_onState;
};

} // namespace domain
