#pragma once

#include "infrastructure/platform_adapters/preference_store.h"

#include <QHash>

namespace infra {

// Stands in for the platform store when that cannot be opened: values live for this run only.
class MemorySharedPreferences : public PreferenceStore
{
public:
    bool containsKey(const QString& key) const override;
    std::optional<QVariant> read(const QString& key) const override;
    bool write(const QString& key, const QVariant& value) override;

private:
    QHash<QString, QVariant> m_values;
};

} // namespace infra
