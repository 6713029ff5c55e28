#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/light_function/automatic_mode.h"
#include "domain/light_management/light_parameter/brightness.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <functional>

namespace app {

// What the scene configuration screen edits: the settings one scene gives a chosen set of its groups, read
// from the scene at construction, what those groups can take at all, and per part (brightness, presence,
// colour) whether it must be written. Setters mark their part changed and then call `onChanged`. Lives as
// long as the screen's visit.
class SceneConfiguration
{
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    SceneConfiguration(Groups currentGroups, std::function<void()> onChanged, domain::LightScene scene);

    const domain::LightScene& scene() const { return m_scene; }
    const Groups& currentGroups() const { return m_currentGroups; }

    bool brightnessConfigurationChanged() const { return m_brightnessConfigurationChanged; }
    bool presenceConfigurationChanged() const { return m_presenceConfigurationChanged; }
    bool colorConfigurationChanged() const { return m_colorConfigurationChanged; }
    // The three parts are written: nothing is pending any more. Calls no `onChanged`.
    void configurationSaved();

    // Brightness part.
    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);
    domain::Brightness brightness() const { return m_brightness; }
    void setBrightness(domain::Brightness brightness);
    bool enableAutomaticBrightness() const { return m_enableAutomaticBrightness; }
    void setEnableAutomaticBrightness(bool enable);
    domain::Brightness automaticBrightness() const { return m_automaticBrightness; }
    void setAutomaticBrightness(domain::Brightness brightness);
    int automaticBrightnessNominalValue() const { return m_automaticBrightnessNominalValue; }
    bool isDimmable() const { return m_isDimmable; }
    bool lacksDimmableLights() const { return m_lacksDimmableLights; }
    bool lacksLightSensor() const { return m_lacksLightSensor; }
    bool supportsAutomaticBrightness() const { return m_supportsAutomaticBrightness; }

    // Presence part.
    bool motionControlActive() const { return m_motionControlActive; }
    void setMotionControlActive(bool active);
    domain::AutomaticMode motionControlAutomaticMode() const { return m_motionControlAutomaticMode; }
    void setMotionControlAutomaticMode(domain::AutomaticMode mode);
    int motionControlShutOffDelayInMinutes() const { return m_motionControlShutOffDelayInMinutes; }
    void setMotionControlShutOffDelayInMinutes(int minutes);
    bool baseLightActive() const { return m_baseLightActive; }
    void setBaseLightActive(bool active);
    domain::Brightness baseLightLevel() const { return m_baseLightLevel; }
    void setBaseLightLevel(domain::Brightness level);
    bool baseLightTimeDurationMode() const { return m_baseLightTimeDurationMode; }
    void setBaseLightTimeDurationMode(bool ends);
    int baseLightFollowUpTimeMinutes() const { return m_baseLightFollowUpTimeMinutes; }
    void setBaseLightFollowUpTimeMinutes(int minutes);
    bool hasPresenceDetection() const { return m_hasPresenceDetection; }
    bool lacksMotionSensor() const { return m_lacksMotionSensor; }

    // Colour part.
    bool useHclCurve() const { return m_useHclCurve; }
    void setUseHclCurve(bool use);
    int colorTemperatureValue() const { return m_colorTemperatureValue; }
    void setColorTemperatureValue(int kelvin);
    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    bool hasColorTemperature() const { return m_hasColorTemperature; }
    bool lacksColorTemperatureLights() const { return m_lacksColorTemperatureLights; }

private:
    enum class Part { brightness, presence, color };

    // The group of each kind whose settings the model shows: the first chosen one that supports it.
    struct Representatives
    {
        std::optional<domain::Group> dimmable;
        std::optional<domain::Group> motion;
        std::optional<domain::Group> color;
        std::optional<domain::Group> automatic;
    };

    Representatives representatives() const;
    bool anyGroupLacks(domain::DeviceFeature feature) const;
    void readBrightness(const Representatives& groups);
    void readPresence(const Representatives& groups);
    void readColor(const Representatives& groups);
    // Marks the parts whose functions differ between the chosen groups, so a save makes them equal.
    void markDifferingParts(const Representatives& groups);
    void changed(Part part);
    bool& flagOf(Part part);
    static std::optional<Part> partOf(domain::LightFunctionType type);

    domain::LightScene m_scene;
    Groups m_currentGroups;
    std::function<void()> m_onChanged;

    bool m_brightnessConfigurationChanged = false;
    bool m_presenceConfigurationChanged = false;
    bool m_colorConfigurationChanged = false;

    bool m_isOn = false;
    domain::Brightness m_brightness = domain::Brightness::fromDali(85);
    bool m_isDimmable = false;
    bool m_lacksDimmableLights = false;
    bool m_lacksLightSensor = false;
    bool m_enableAutomaticBrightness = false;
    domain::Brightness m_automaticBrightness = domain::Brightness::fromDali(85);
    int m_automaticBrightnessNominalValue = 0;
    bool m_supportsAutomaticBrightness = false;

    bool m_hasPresenceDetection = false;
    bool m_lacksMotionSensor = false;
    bool m_motionControlActive = false;
    domain::AutomaticMode m_motionControlAutomaticMode = domain::AutomaticMode::full;
    int m_motionControlShutOffDelayInMinutes = 5;
    bool m_baseLightActive = false;
    domain::Brightness m_baseLightLevel = domain::Brightness::fromDali(195);
    bool m_baseLightTimeDurationMode = false;
    int m_baseLightFollowUpTimeMinutes = 10;

    bool m_hasColorTemperature = false;
    bool m_lacksColorTemperatureLights = false;
    bool m_useHclCurve = false;
    int m_colorTemperatureValue = 4000;
    int m_hue = 0;
    int m_saturation = 0;
};

} // namespace app
