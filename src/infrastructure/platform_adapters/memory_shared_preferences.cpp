#include "infrastructure/platform_adapters/memory_shared_preferences.h"

namespace infra {

bool MemorySharedPreferences::containsKey(const QString& key) const
{
    return m_values.contains(key);
}

std::optional<QVariant> MemorySharedPreferences::read(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

bool MemorySharedPreferences::write(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    return true;
}

} // namespace infra
