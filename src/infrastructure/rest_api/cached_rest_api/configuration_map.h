#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <QString>

namespace infra::configuration_map {

// The JSON object under `path`; a missing entry or another value is a type error.
const dto::Json& requiredObject(const dto::Json& configuration, const QString& path);
// The JSON object under `path`, or nullptr when the entry is missing or null; another value is a type error.
const dto::Json* optionalObject(const dto::Json& configuration, const QString& path);
// The configuration map of a subtree answer (GET path + "?showChildren"): the map of the paths below
// `path`, holding the whole answer under `path` itself.
dto::Json fromSubtreeAnswer(const dto::Json& answer, const QString& path);

} // namespace infra::configuration_map
