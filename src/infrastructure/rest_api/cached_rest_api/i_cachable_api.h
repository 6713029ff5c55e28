#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

namespace infra {

// A caching client: its caches can be filled from the whole configuration (resource path -> JSON object)
// without a request. A fill stops at the first required entry that is missing or malformed.
class ICachableApi
{
public:
    virtual ~ICachableApi() = default;
    virtual void fillWithShowChildren(const dto::Json& configuration) = 0;
};

} // namespace infra
