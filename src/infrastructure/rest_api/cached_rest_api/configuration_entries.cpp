/*
 * Indexes the top level of a JSON object by path without copying keys or values.
 */
#include "infrastructure/rest_api/cached_rest_api/configuration_entries.h"

namespace infra {

ConfigurationEntries::ConfigurationEntries(const dto::Json& configuration)
    : m_configuration(configuration)
{
    // Anything but an object leaves the index empty, so each lookup then returns nullptr.
    if (!configuration.is_object())
        return;
    m_entries.reserve(configuration.size());
    for (const auto& [path, value] : configuration.get_ref<const dto::Json::object_t&>())
        m_entries.emplace(path, &value);
}

const dto::Json* ConfigurationEntries::find(const QString& path) const
{
    const std::string key = path.toStdString();
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second;
}

} // namespace infra
