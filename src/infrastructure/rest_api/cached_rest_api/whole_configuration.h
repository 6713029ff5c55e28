#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"

#include <QList>

#include <memory>

namespace infra::whole_configuration {

// Hands the whole-configuration answer's "rest" map to each client's fill, in the given order; a fill
// that fails is logged and the next one still runs. An answer without a "rest" object fills nothing.
void fillCaches(const dto::Json& answer, const QList<std::shared_ptr<ICachableApi>>& clients);

} // namespace infra::whole_configuration
