#pragma once

#include "infrastructure/platform_adapters/preference_store.h"

#include <QCoro/QCoroTask>
#include <QSettings>

#include <memory>

namespace infra {

// The platform preferences store: an INI file in the user's configuration folder, kept across runs.
class SettingsPreferenceStore : public PreferenceStore
{
public:
    explicit SettingsPreferenceStore(const QString& filePath);

    // The store at filePath (the user's configuration folder when empty), or a MemorySharedPreferences
    // when that file cannot be opened for reading and writing.
    static QCoro::Task<std::shared_ptr<PreferenceStore>> open(QString filePath = {});

    bool containsKey(const QString& key) const override;
    std::optional<QVariant> read(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

private:
    bool isUsable() const;

    mutable QSettings m_settings;
};

} // namespace infra
