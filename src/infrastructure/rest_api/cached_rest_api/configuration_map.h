#pragma once

#include "infrastructure/rest_api/cached_rest_api/configuration_entries.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace infra::configuration_map {

// The JSON object under `path`; a missing entry or another value is a type error.
const dto::Json& requiredObject(const ConfigurationEntries& configuration, const QString& path);
// The JSON object under `path`, or nullptr when the entry is missing or null; another value is a type error.
const dto::Json* optionalObject(const ConfigurationEntries& configuration, const QString& path);
// The configuration map of a subtree answer (GET path + "?showChildren"): the map of the paths below
// `path`, holding the whole answer under `path` itself.
dto::Json fromSubtreeAnswer(const dto::Json& answer, const QString& path);
// GET `path` + "?showChildren", checked, as a configuration map.
QCoro::Task<dto::Json> readSubtree(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils, QString path);

} // namespace infra::configuration_map
