#pragma once

#include "infrastructure/rest_api/cached_rest_api/cache_fill.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_entries.h"
#include "infrastructure/rest_api/dto/record/json.h"

namespace infra {

// A caching client: its caches can be filled from the whole configuration (resource path -> JSON object)
// without a request. A fill stops at the first required entry that is missing or malformed.
class ICachableApi
{
public:
    virtual ~ICachableApi() = default;
    // Reads what the caches take from the configuration without touching them, so that it can run in a
    // worker; the fill is then stored on the caches' thread.
    virtual CacheFill readShowChildren(const ConfigurationEntries& configuration) const = 0;
    void fillWithShowChildren(const dto::Json& configuration)
    {
        readShowChildren(ConfigurationEntries(configuration)).store();
    }
};

} // namespace infra
