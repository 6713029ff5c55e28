#pragma once

#include "domain/light_management/light_function/automatic_brightness.h"
#include "domain/light_management/light_function/automatic_color_temperature.h"
#include "domain/light_management/light_function/empty_group_light_function.h"
#include "domain/light_management/light_function/fixed_brightness.h"
#include "domain/light_management/light_function/fixed_color_temperature.h"
#include "domain/light_management/light_function/light_function_state.h"
#include "domain/light_management/light_function/on_off_function.h"
#include "domain/light_management/light_function/presence_detection.h"

#include <concepts>
#include <variant>

namespace domain {

// One thing a scene does to one group, as one of the kinds above. Type, controlled quantity and required
// features follow from the kind; equality compares the kind and its members.
class LightFunction
{
public:
    using Kind = std::variant<OnOffFunction, FixedBrightness, FixedColorTemperature, AutomaticBrightness,
        AutomaticColorTemperature, PresenceDetection, EmptyGroupLightFunction>;

    template <typename K>
    requires std::constructible_from<Kind, K> LightFunction(K kind)
        : m_kind(std::move(kind))
    {
    }

    LightFunctionType type() const;
    ControlledLightParameter controlledParameter() const;
    FeatureSet requiredFeatures() const;

    // The function as kind K, or null when it is of another kind.
    template <typename K> const K* as() const { return std::get_if<K>(&m_kind); }
    const Kind& kind() const { return m_kind; }

    QString toString() const;

    friend bool operator==(const LightFunction&, const LightFunction&) = default;
    friend size_t qHash(const LightFunction& function, size_t seed);

private:
    Kind m_kind;
};

size_t qHash(const LightFunction& function, size_t seed = 0);

// What a group must support to run a function of that type.
FeatureSet requiredFeaturesOf(LightFunctionType type);

// A group's automatic-function state as the group can show it: unavailable whenever the group's features do
// not support the function, whatever its modules report.
LightFunctionState stateForFeatures(
    LightFunctionType type, LightFunctionState state, const FeatureSet& features);

} // namespace domain
