#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

#include "foundation/async/exception_text.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "misc/logger.h"

namespace infra::whole_configuration {

void fillCaches(const dto::Json& answer, const QList<std::shared_ptr<ICachableApi>>& clients)
{
    const auto rest = answer.find("rest");
    if (rest == answer.end() || !rest->is_object())
        return;
    for (const auto& client : clients) {
        try {
            client->fillWithShowChildren(*rest);
        } catch (...) {
            foundation::log(QStringLiteral("Filling a cache from the whole configuration failed: ")
                    + foundation::currentExceptionText(),
                foundation::LogLevel::warning, ApiUtils::logSection);
        }
    }
}

} // namespace infra::whole_configuration
