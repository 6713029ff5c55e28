#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace infra::whole_configuration {

// Hands the whole-configuration answer's "rest" map to each client: every client reads its share in a
// worker of its own, the answer is released in a worker too, then the fills are stored here in the given
// order, pausing for the event loop every few milliseconds, so that this thread neither decodes records nor
// frees the large tree nor stores thousands of records in one go. A fill that fails is logged and the next
// one is still stored. An answer without a "rest" object fills nothing.
QCoro::Task<> fillCaches(dto::Json answer, QList<std::shared_ptr<ICachableApi>> clients);

} // namespace infra::whole_configuration
