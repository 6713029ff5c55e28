#include "init/register_shared_preferences_module.h"

#include "infrastructure/platform_adapters/settings_preference_store.h"

namespace init {

RegisterSharedPreferencesModule::RegisterSharedPreferencesModule(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QCoro::Task<std::shared_ptr<infra::PreferenceStore>> RegisterSharedPreferencesModule::preferenceStore() const
{
    return infra::SettingsPreferenceStore::open(m_filePath);
}

} // namespace init
