#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <QString>

#include <string_view>
#include <unordered_map>

namespace infra {

// A configuration map's entries by path. The whole configuration holds tens of thousands of them, which
// the JSON object itself could only search one by one for each of the thousands of paths its readers ask
// for. Holds the configuration by reference: it must outlive the entries.
class ConfigurationEntries
{
public:
    explicit ConfigurationEntries(const dto::Json& configuration);

    const dto::Json& json() const { return m_configuration; }
    // The value under `path`, or nullptr when there is none.
    const dto::Json* find(const QString& path) const;

private:
    const dto::Json& m_configuration;
    std::unordered_map<std::string_view, const dto::Json*> m_entries;
};

} // namespace infra
