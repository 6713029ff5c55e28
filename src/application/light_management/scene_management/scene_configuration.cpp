/*
 * Turns one light scene and the chosen groups into editable values, with a pending flag for each
 * of three parts. The constructor picks a representative group per capability, reads the values
 * from that group's functions in the scene, then flags the parts in which the groups differ. Each
 * setter stores its value and goes through `changed()`, which raises the flag and runs the
 * callback. The cubit's `updateScene()` reads flags and values and, once the scene is written,
 * clears the flags with `configurationSaved()`.
 */
#include "application/light_management/scene_management/scene_configuration.h"

namespace app {
namespace {

using domain::DeviceFeature;
using domain::Group;
using domain::LightFunction;
using domain::LightFunctionType;
using Types = foundation::OrderedSet<LightFunctionType>;

constexpr int secondsPerMinute = 60;

bool supports(const Group& group, DeviceFeature feature)
{
    return group.supportedFeatures().supports(feature);
}

} // namespace

SceneConfiguration::SceneConfiguration(
    Groups currentGroups, std::function<void()> onChanged, domain::LightScene scene)
    : m_scene(std::move(scene))
    , m_currentGroups(std::move(currentGroups))
    , m_onChanged(std::move(onChanged))
{
    // The readers assign the members directly instead of using the setters, so construction never
    // runs the callback.
    const Representatives groups = representatives();
    readBrightness(groups);
    readPresence(groups);
    readColor(groups);
    markDifferingParts(groups);
}

void SceneConfiguration::configurationSaved()
{
    m_brightnessConfigurationChanged = false;
    m_presenceConfigurationChanged = false;
    m_colorConfigurationChanged = false;
}

// Like the other setters, marks its part even when the value stays the same, as nothing is
// compared.
void SceneConfiguration::setIsOn(bool on)
{
    m_isOn = on;
    changed(Part::brightness);
}

void SceneConfiguration::setBrightness(domain::Brightness brightness)
{
    m_brightness = brightness;
    changed(Part::brightness);
}

void SceneConfiguration::setEnableAutomaticBrightness(bool enable)
{
    m_enableAutomaticBrightness = enable;
    changed(Part::brightness);
}

void SceneConfiguration::setAutomaticBrightness(domain::Brightness brightness)
{
    m_automaticBrightness = brightness;
    changed(Part::brightness);
}

void SceneConfiguration::setMotionControlActive(bool active)
{
    m_motionControlActive = active;
    changed(Part::presence);
}

void SceneConfiguration::setMotionControlAutomaticMode(domain::AutomaticMode mode)
{
    m_motionControlAutomaticMode = mode;
    changed(Part::presence);
}

void SceneConfiguration::setMotionControlShutOffDelayInMinutes(int minutes)
{
    m_motionControlShutOffDelayInMinutes = minutes;
    changed(Part::presence);
}

void SceneConfiguration::setBaseLightActive(bool active)
{
    m_baseLightActive = active;
    changed(Part::presence);
}

void SceneConfiguration::setBaseLightLevel(domain::Brightness level)
{
    m_baseLightLevel = level;
    changed(Part::presence);
}

void SceneConfiguration::setBaseLightTimeDurationMode(bool ends)
{
    m_baseLightTimeDurationMode = ends;
    changed(Part::presence);
}

void SceneConfiguration::setBaseLightFollowUpTimeMinutes(int minutes)
{
    m_baseLightFollowUpTimeMinutes = minutes;
    changed(Part::presence);
}

void SceneConfiguration::setUseHclCurve(bool use)
{
    m_useHclCurve = use;
    changed(Part::color);
}

void SceneConfiguration::setColorTemperatureValue(int kelvin)
{
    m_colorTemperatureValue = kelvin;
    changed(Part::color);
}

// One pass in set order: each slot keeps its first match, and one group may fill several. With a
// dimmable group A before a dimmable group B that has a light sensor, `dimmable` is A and
// `automatic` is B.
SceneConfiguration::Representatives SceneConfiguration::representatives() const
{
    Representatives groups;
    for (const Group& group : m_currentGroups) {
        if (!groups.dimmable && supports(group, DeviceFeature::dimmable))
            groups.dimmable = group;
        if (!groups.motion && supports(group, DeviceFeature::motionSensing))
            groups.motion = group;
        if (!groups.color && supports(group, DeviceFeature::wwcw))
            groups.color = group;
        if (!groups.automatic && supports(group, DeviceFeature::dimmable)
            && supports(group, DeviceFeature::lightSensing))
            groups.automatic = group;
    }
    return groups;
}

// With no chosen groups `any_of` gives false, so nothing counts as lacking.
bool SceneConfiguration::anyGroupLacks(DeviceFeature feature) const
{
    return std::any_of(m_currentGroups.begin(), m_currentGroups.end(),
        [feature](const Group& group) { return !supports(group, feature); });
}

void SceneConfiguration::readBrightness(const Representatives& groups)
{
    m_isDimmable = groups.dimmable.has_value();
    m_supportsAutomaticBrightness = groups.automatic.has_value();
    m_lacksDimmableLights = anyGroupLacks(DeviceFeature::dimmable);
    m_lacksLightSensor = anyGroupLacks(DeviceFeature::lightSensing);
    // One group supplies all brightness values. If none is dimmable, the first chosen group is
    // used, so that its on/off state can still be read.
    std::optional<Group> source = groups.automatic ? groups.automatic : groups.dimmable;
    if (!source && !m_currentGroups.isEmpty())
        source = *m_currentGroups.begin();
    m_enableAutomaticBrightness = false;
    if (!source)
        return;
    // On/off and brightness are separate functions, so the loop does not stop at the first match.
    // A value without a stored function keeps its default from the header.
    for (const LightFunction& function : m_scene.functions(source->id())) {
        if (const auto* onOff = function.as<domain::OnOffFunction>())
            m_isOn = onOff->on;
        else if (const auto* fixed = function.as<domain::FixedBrightness>())
            m_brightness = fixed->brightness;
        else if (const auto* automatic = function.as<domain::AutomaticBrightness>()) {
            // Has no setter: it is kept so that a save can write it back when no new measurement
            // arrives.
            m_automaticBrightnessNominalValue = automatic->nominalValue;
            m_automaticBrightness = automatic->brightness;
            m_enableAutomaticBrightness = true;
        }
    }
}

void SceneConfiguration::readPresence(const Representatives& groups)
{
    m_hasPresenceDetection = groups.motion.has_value();
    m_lacksMotionSensor = anyGroupLacks(DeviceFeature::motionSensing);
    if (!groups.motion)
        return;
    const auto functions
        = m_scene.functions(groups.motion->id(), Types { LightFunctionType::motionSensorControl });
    // The scene may hold no motion function for this group, and `front()` needs a non-empty list.
    // Without a presence function the defaults stay.
    const auto* presence = functions.isEmpty() ? nullptr : functions.front().as<domain::PresenceDetection>();
    if (!presence)
        return;
    m_motionControlActive = presence->active;
    m_motionControlAutomaticMode = presence->motionControlAutomaticMode;
    // Integer division drops the remainder: 330 seconds read as 5 minutes, and saving the presence
    // part then writes 5 * 60 = 300.
    m_motionControlShutOffDelayInMinutes = presence->shutOffDelay / secondsPerMinute;
    m_baseLightActive = presence->baseLight.onState.on;
    m_baseLightLevel = presence->baseLight.brightness;
    m_baseLightTimeDurationMode = presence->baseLight.followUpOnState.on;
    m_baseLightFollowUpTimeMinutes = presence->baseLight.followUpTime.minutes;
}

void SceneConfiguration::readColor(const Representatives& groups)
{
    m_hasColorTemperature = groups.color.has_value();
    m_lacksColorTemperatureLights = anyGroupLacks(DeviceFeature::wwcw);
    if (!groups.color)
        return;
    for (const LightFunction& function : m_scene.functions(groups.color->id())) {
        if (const auto* fixed = function.as<domain::FixedColorTemperature>()) {
            m_colorTemperatureValue = fixed->colorTemperature;
            m_hue = fixed->hue;
            m_saturation = fixed->saturation;
        } else if (function.as<domain::AutomaticColorTemperature>()) {
            m_useHclCurve = true;
        }
    }
}

// Looks for each function of the representatives in every chosen group. If A is the representative
// with a fixed brightness of 100 and B, also dimmable, has 50, B does not contain A's function and
// brightness is marked.
void SceneConfiguration::markDifferingParts(const Representatives& groups)
{
    QList<LightFunction> used;
    const auto add = [this, &used](const std::optional<Group>& group, const Types& types) {
        if (group)
            used.append(m_scene.functions(group->id(), types));
    };
    // Each representative adds only the function types it stands for. Automatic control comes from
    // `automatic`, since the first dimmable group may have no light sensor.
    add(groups.dimmable, Types { LightFunctionType::lightLevel, LightFunctionType::onOff });
    add(groups.motion, Types { LightFunctionType::motionSensorControl });
    add(groups.color, Types { LightFunctionType::automaticColorControl, LightFunctionType::color });
    add(groups.automatic, Types { LightFunctionType::automaticLightControl });
    for (const Group& group : m_currentGroups) {
        const domain::LightScene::Functions stored = m_scene.functions(group.id());
        for (const LightFunction& function : used) {
            // A group that cannot carry out the function is passed over. Otherwise a group without
            // a motion sensor would mark the presence part merely for lacking a motion function.
            if (stored.contains(function)
                || !group.supportedFeatures().supports(std::nullopt, function.requiredFeatures()))
                continue;
            if (const std::optional<Part> part = partOf(function.type()))
                flagOf(*part) = true;
        }
    }
}

// The flag goes up before the callback, so a listener that reads the model already sees it.
// Calling an empty `std::function` would throw, hence the check.
void SceneConfiguration::changed(Part part)
{
    flagOf(part) = true;
    if (m_onChanged)
        m_onChanged();
}

bool& SceneConfiguration::flagOf(Part part)
{
    switch (part) {
    case Part::brightness:
        return m_brightnessConfigurationChanged;
    case Part::presence:
        return m_presenceConfigurationChanged;
    case Part::color:
        break;
    }
    return m_colorConfigurationChanged;
}

// A save rewrites a part as a whole, so on/off, fixed and automatic brightness share one part.
// `invalidFunction` belongs to none and gives no value.
std::optional<SceneConfiguration::Part> SceneConfiguration::partOf(LightFunctionType type)
{
    switch (type) {
    case LightFunctionType::automaticLightControl:
    case LightFunctionType::lightLevel:
    case LightFunctionType::onOff:
        return Part::brightness;
    case LightFunctionType::motionSensorControl:
        return Part::presence;
    case LightFunctionType::color:
    case LightFunctionType::automaticColorControl:
        return Part::color;
    case LightFunctionType::invalidFunction:
        break;
    }
    return std::nullopt;
}

} // namespace app
