#pragma once

#include "domain/platform/preferences.h"
#include "infrastructure/platform_adapters/preference_store.h"

#include <memory>

namespace infra {

// The only reader and writer of preferences. Nothing is cached: every call goes to the store.
class SharedPrefs : public domain::Preferences
{
public:
    explicit SharedPrefs(std::shared_ptr<PreferenceStore> store);

protected:
    std::optional<bool> getBool(const QString& key) const override;
    std::optional<int> getInt(const QString& key) const override;
    std::optional<double> getDouble(const QString& key) const override;
    std::optional<QString> getString(const QString& key) const override;
    std::optional<QStringList> getStringList(const QString& key) const override;
    bool setBool(const QString& key, bool value) override;
    bool setInt(const QString& key, int value) override;
    bool setDouble(const QString& key, double value) override;
    bool setString(const QString& key, const QString& value) override;
    bool setStringList(const QString& key, const QStringList& value) override;

private:
    std::shared_ptr<PreferenceStore> m_store;
};

} // namespace infra
