/*
 * Fills the values a group tile shows, either from the group's live light state or from what a
 * scene sets for that group. Both paths start from the same base of name, device counts and
 * brightness unit, then add the light values their own way. Fields a path leaves alone keep the
 * defaults of the struct, so a scene tile stays off with a disabled switch unless its functions
 * say otherwise.
 */
#include "presentation/utils/om_widgets/tiles/om_group_tile_parameters.h"

#include "domain/light_management/light_scene/light_scene.h"

#include <algorithm>

namespace ui {

namespace {

using domain::Brightness;

QString textOf(const Brightness& brightness)
{
    return QString::number(brightness.value()) + brightness.unit();
}

// The unit comes from converting the minimum level, so it is there even for a group that reports
// no brightness.
QString currentUnit()
{
    return Brightness::fromDali(Brightness::minimumLevel).unit();
}

OmGroupTileParameters common(const domain::Group& group)
{
    OmGroupTileParameters parameters;
    parameters.name = group.name().text();
    parameters.supportsColorTemperature = group.supportedFeatures().supports(domain::DeviceFeature::wwcw);
    parameters.brightnessUnit = currentUnit();
    parameters.lightCount = group.numberOfAssignedLights();
    parameters.sensorCount = group.numberOfAssignedSensors();
    parameters.switchCount = group.numberOfAssignedSwitches();
    return parameters;
}

} // namespace

OmGroupTileParameters OmGroupTileParameters::ofGroup(const domain::Group& group)
{
    OmGroupTileParameters parameters = common(group);
    const domain::LightParameter& light = group.lightParameter();
    // A group without a known on state counts as off.
    parameters.isOn = light.onState() && light.onState()->on;
    parameters.switchEnabled = true;
    parameters.colorTemperature = light.colorTemperature() ? light.colorTemperature()->value : 0;
    parameters.brightnessText
        = light.brightness() ? textOf(*light.brightness()) : QStringLiteral("0") + parameters.brightnessUnit;
    parameters.lightFunctionStates = group.lightFunctionStates();
    return parameters;
}

OmGroupTileParameters OmGroupTileParameters::ofScene(
    const domain::Group& group, const domain::LightScene& scene)
{
    OmGroupTileParameters parameters = common(group);
    parameters.brightnessText = QStringLiteral("0%");
    domain::LightScene::Functions functions = scene.functions(group.id());
    // Each function overwrites what an earlier one set, so the order decides the result. The sort
    // is stable: of two functions of one type, the later in the scene wins.
    std::stable_sort(functions.begin(), functions.end(),
        [](const domain::LightFunction& a, const domain::LightFunction& b) { return a.type() < b.type(); });
    for (const domain::LightFunction& function : functions) {
        parameters.lightFunctionStates.insert(function.type(), domain::LightFunctionState::active);
        if (const auto* automatic = function.as<domain::AutomaticBrightness>())
            parameters.brightnessText = textOf(automatic->brightness);
        else if (const auto* fixed = function.as<domain::FixedBrightness>())
            parameters.brightnessText = textOf(fixed->brightness);
        else if (const auto* onOff = function.as<domain::OnOffFunction>())
            parameters.isOn = onOff->on;
        else if (const auto* temperature = function.as<domain::FixedColorTemperature>())
            parameters.colorTemperature = temperature->colorTemperature;
    }
    return parameters;
}

} // namespace ui
