/*
 * Keeps four independent hint flags in the preferences, each under its own key. The getters read
 * through shouldShow(), which treats a missing flag as true, and the setters all go through
 * clear(), which stores false. Nothing here sets a flag back to true.
 */
#include "application/light_management/scene_management/scene_preferences.h"

#include "domain/platform/preferences.h"

namespace app {
namespace {

// These strings identify the stored values. Changing one would orphan the flag saved under it, and
// the hint would appear again.
const QString brightnessKey = QStringLiteral("ShouldShowBrightnessMissingDimmableLightsHint");
const QString lightSensorKey = QStringLiteral("ShouldShowAutomaticLightControlMissingInputHint");
const QString motionSensorKey = QStringLiteral("ShouldShowPresenceDetectionMissingInputHint");
const QString colorTemperatureKey = QStringLiteral("ShouldShowColorTemperatureMissingLightsHint");

} // namespace

ScenePreferences::ScenePreferences(std::shared_ptr<domain::Preferences> preferences)
    : m_preferences(std::move(preferences))
{
}

bool ScenePreferences::shouldShowBrightnessMissingDimmableLightsHint() const
{
    return shouldShow(brightnessKey);
}

bool ScenePreferences::shouldShowAutomaticLightControlMissingInputHint() const
{
    return shouldShow(lightSensorKey);
}

bool ScenePreferences::shouldShowPresenceDetectionMissingInputHint() const
{
    return shouldShow(motionSensorKey);
}

bool ScenePreferences::shouldShowColorTemperatureMissingLightsHint() const
{
    return shouldShow(colorTemperatureKey);
}

// Takes no value despite its name: this setter and the three after it can only turn their hint
// off.
QCoro::Task<> ScenePreferences::setShouldShowBrightnessMissingDimmableLightsHint()
{
    return clear(brightnessKey);
}

QCoro::Task<> ScenePreferences::setShouldShowAutomaticLightControlMissingInputHint()
{
    return clear(lightSensorKey);
}

QCoro::Task<> ScenePreferences::setShouldShowPresenceDetectionMissingInputHint()
{
    return clear(motionSensorKey);
}

QCoro::Task<> ScenePreferences::setShouldShowColorTemperatureMissingLightsHint()
{
    return clear(colorTemperatureKey);
}

bool ScenePreferences::shouldShow(const QString& key) const
{
    // No stored value gives true, so a hint shows until clear() has written false for its key.
    return m_preferences->get<bool>(key).value_or(true);
}

QCoro::Task<> ScenePreferences::clear(QString key)
{
    // The write happens during the call itself, as a QCoro task starts at once and nothing is
    // awaited here; the returned task is already complete.
    m_preferences->set(key, false);
    co_return;
}

} // namespace app
