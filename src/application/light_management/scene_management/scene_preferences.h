#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class Preferences;
}

namespace app {

// Whether the scene configuration may still show each of its four hints about a capability the chosen
// groups lack. A hint is shown until the user asks not to see it again; the flags then stay cleared, also
// across restarts.
class ScenePreferences
{
public:
    explicit ScenePreferences(std::shared_ptr<domain::Preferences> preferences);

    bool shouldShowBrightnessMissingDimmableLightsHint() const;
    bool shouldShowAutomaticLightControlMissingInputHint() const;
    bool shouldShowPresenceDetectionMissingInputHint() const;
    bool shouldShowColorTemperatureMissingLightsHint() const;

    // Each clears its flag for good.
    QCoro::Task<> setShouldShowBrightnessMissingDimmableLightsHint();
    QCoro::Task<> setShouldShowAutomaticLightControlMissingInputHint();
    QCoro::Task<> setShouldShowPresenceDetectionMissingInputHint();
    QCoro::Task<> setShouldShowColorTemperatureMissingLightsHint();

private:
    bool shouldShow(const QString& key) const;
    QCoro::Task<> clear(QString key);

    std::shared_ptr<domain::Preferences> m_preferences;
};

} // namespace app
