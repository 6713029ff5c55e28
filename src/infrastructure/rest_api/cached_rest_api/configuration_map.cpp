/*
 * Looks up objects in a configuration map and builds such a map from a subtree request.
 */
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"

#include "infrastructure/rest_api/dto/record/read_errors.h"

namespace infra::configuration_map {

// A non-object value already throws inside optionalObject; only a missing or null entry reaches
// the throw here.
const dto::Json& requiredObject(const ConfigurationEntries& configuration, const QString& path)
{
    const dto::Json* object = optionalObject(configuration, path);
    if (!object)
        throw dto::JsonTypeError("the configuration has no object under \"" + path.toStdString() + "\"");
    return *object;
}

const dto::Json* optionalObject(const ConfigurationEntries& configuration, const QString& path)
{
    const dto::Json* found = configuration.find(path);
    if (!found || found->is_null())
        return nullptr;
    if (!found->is_object())
        throw dto::JsonTypeError("the configuration entry \"" + path.toStdString() + "\" is not an object");
    return found;
}

dto::Json fromSubtreeAnswer(const dto::Json& answer, const QString& path)
{
    // The temporary index dies after this statement, but the reference points into `answer`, and
    // the object is copied.
    dto::Json configuration = requiredObject(ConfigurationEntries(answer), path);
    // For path "p", the answer {"p": {"p/1": A}} becomes {"p/1": A, "p": {"p": {"p/1": A}}}.
    configuration[path.toStdString()] = answer;
    return configuration;
}

QCoro::Task<dto::Json> readSubtree(
    std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils, QString path)
{
    auto requested = restCaller->request(RequestType::get, path + QStringLiteral("?showChildren"));
    const OmResponse response = co_await std::move(requested);
    co_return fromSubtreeAnswer(apiUtils->handleJsonMapResponse(response), path);
}

} // namespace infra::configuration_map
