#include "domain/light_management/light_function/light_function.h"

namespace domain {

LightFunctionType LightFunction::type() const
{
    return std::visit([](const auto& kind) { return kind.type; }, m_kind);
}

ControlledLightParameter LightFunction::controlledParameter() const
{
    return std::visit([](const auto& kind) { return kind.controlledParameter; }, m_kind);
}

FeatureSet LightFunction::requiredFeatures() const
{
    return std::visit([](const auto& kind) { return kind.requiredFeatures(); }, m_kind);
}

QString LightFunction::toString() const
{
    return std::visit([](const auto& kind) { return kind.toString(); }, m_kind);
}

size_t qHash(const LightFunction& function, size_t seed)
{
    return std::visit([seed](const auto& kind) { return qHash(kind, seed); }, function.m_kind);
}

FeatureSet requiredFeaturesOf(LightFunctionType type)
{
    switch (type) {
    case LightFunctionType::motionSensorControl:
        return PresenceDetection::requiredFeatures();
    case LightFunctionType::automaticLightControl:
        return AutomaticBrightness::requiredFeatures();
    case LightFunctionType::automaticColorControl:
        return AutomaticColorTemperature::requiredFeatures();
    case LightFunctionType::lightLevel:
        return FixedBrightness::requiredFeatures();
    case LightFunctionType::onOff:
        return OnOffFunction::requiredFeatures();
    case LightFunctionType::color:
        return FixedColorTemperature::requiredFeatures();
    case LightFunctionType::invalidFunction:
        break;
    }
    return EmptyGroupLightFunction::requiredFeatures();
}

LightFunctionState stateForFeatures(
    LightFunctionType type, LightFunctionState state, const FeatureSet& features)
{
    return features.supports(std::nullopt, requiredFeaturesOf(type)) ? state
                                                                     : LightFunctionState::unavailable;
}

} // namespace domain
