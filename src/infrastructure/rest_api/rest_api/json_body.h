#pragma once

#include "infrastructure/rest_api/dto/record/json.h"

#include <QString>

namespace infra::json_body {

// {key: value}: a request body of one member, built outside coroutine bodies (no braced lists there).
dto::Json member(const char* key, dto::Json value);
dto::Json text(const QString& value);
// {key: text}: a body that refers to another object by its path.
dto::Json path(const char* key, const QString& objectPath);
// {"scene": {"id": sceneId, "sceneMemory": memory}}: what a group or task module stores for a scene.
dto::Json sceneMemory(const QString& sceneId, const dto::Json& memory);
// {"name": name, "type": type}: the body that creates a caller, sensor group or task module.
dto::Json nameAndType(const QString& name, const QString& type);

} // namespace infra::json_body
