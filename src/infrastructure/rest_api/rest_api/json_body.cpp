/*
 * Builds small JSON request bodies by assigning members one at a time. The helpers nest: member
 * makes the one-key object, text converts the strings, and the larger bodies are put together from
 * these two.
 */
#include "infrastructure/rest_api/rest_api/json_body.h"

namespace infra::json_body {

dto::Json member(const char* key, dto::Json value)
{
    dto::Json object = dto::Json::object();
    object[key] = std::move(value);
    return object;
}

dto::Json text(const QString& value)
{
    // Goes through UTF-8, so characters outside ASCII are kept.
    return value.toStdString();
}

dto::Json path(const char* key, const QString& objectPath)
{
    return member(key, text(objectPath));
}

dto::Json sceneMemory(const QString& sceneId, const dto::Json& memory)
{
    dto::Json scene = member("id", text(sceneId));
    scene["sceneMemory"] = memory;
    return member("scene", scene);
}

dto::Json nameAndType(const QString& name, const QString& type)
{
    dto::Json body = member("name", text(name));
    body["type"] = text(type);
    return body;
}

} // namespace infra::json_body
