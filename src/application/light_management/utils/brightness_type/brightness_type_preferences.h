#pragma once

#include "domain/light_management/light_parameter/brightness_type.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class Preferences;
}

namespace app {

// The brightness scale chosen last, kept across restarts under "LastBrightnessType".
class BrightnessTypePreferences
{
public:
    explicit BrightnessTypePreferences(std::shared_ptr<domain::Preferences> preferences);

    // perceivedBrightness when nothing or an unknown text is stored.
    domain::BrightnessType lastBrightnessType() const;
    QCoro::Task<> setLastBrightnessType(domain::BrightnessType type);

private:
    std::shared_ptr<domain::Preferences> m_preferences;
};

} // namespace app
