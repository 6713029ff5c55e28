#include "application/light_management/utils/brightness_type/brightness_type_preferences.h"

#include "domain/platform/preferences.h"

namespace app {
namespace {

const QString key = QStringLiteral("LastBrightnessType");

} // namespace

BrightnessTypePreferences::BrightnessTypePreferences(std::shared_ptr<domain::Preferences> preferences)
    : m_preferences(std::move(preferences))
{
}

domain::BrightnessType BrightnessTypePreferences::lastBrightnessType() const
{
    return domain::brightnessTypeByTypeString(m_preferences->get<QString>(key).value_or(QString()));
}

QCoro::Task<> BrightnessTypePreferences::setLastBrightnessType(domain::BrightnessType type)
{
    m_preferences->set(key, domain::typeString(type));
    co_return;
}

} // namespace app
