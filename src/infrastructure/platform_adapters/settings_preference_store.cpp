#include "infrastructure/platform_adapters/settings_preference_store.h"

#include "infrastructure/platform_adapters/memory_shared_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace infra {
namespace {

QString defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/preferences.ini");
}

} // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat)
{
}

QCoro::Task<std::shared_ptr<PreferenceStore>> SettingsPreferenceStore::open(QString filePath)
{
    if (filePath.isEmpty())
        filePath = defaultFilePath();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    auto store = std::make_shared<SettingsPreferenceStore>(filePath);
    if (!store->isUsable())
        co_return std::make_shared<MemorySharedPreferences>();
    co_return store;
}

bool SettingsPreferenceStore::isUsable() const
{
    return m_settings.status() == QSettings::NoError && m_settings.isWritable();
}

bool SettingsPreferenceStore::containsKey(const QString& key) const
{
    return m_settings.contains(key);
}

std::optional<QVariant> SettingsPreferenceStore::read(const QString& key) const
{
    if (!m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key);
}

bool SettingsPreferenceStore::write(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

} // namespace infra
