#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/pool_thread_release.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_entries.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "misc/logger.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

namespace infra::whole_configuration {
namespace {

// What each client reads from the answer's configuration map, read at once in workers; nothing when the
// answer has none.
QList<CacheFill> readAll(const dto::Json& answer, const QList<std::shared_ptr<ICachableApi>>& clients)
{
    const auto rest = answer.find("rest");
    if (rest == answer.end() || !rest->is_object())
        return {};
    const ConfigurationEntries entries(*rest);
    const foundation::PoolThreadRelease waiting;
    return QtConcurrent::blockingMapped<QList<CacheFill>>(
        clients, [&entries](const std::shared_ptr<ICachableApi>& client) {
            return client->readShowChildren(entries);
        });
}

QCoro::Task<> store(QList<CacheFill> fills)
{
    const auto slice = std::make_shared<foundation::TimeSlice>();
    for (const CacheFill& fill : fills) {
        auto storing = foundation::attempt(CacheFill::storeInSlices(fill, slice));
        const foundation::Attempt<std::monostate> stored = co_await std::move(storing);
        if (stored.failed()) {
            foundation::log(QStringLiteral("Filling a cache from the whole configuration failed: ")
                    + foundation::exceptionText(stored.error),
                foundation::LogLevel::warning, ApiUtils::logSection);
        }
    }
}

} // namespace

QCoro::Task<> fillCaches(dto::Json answer, QList<std::shared_ptr<ICachableApi>> clients)
{
    auto shared = std::make_shared<const dto::Json>(std::move(answer));
    QFuture<QList<CacheFill>> reading
        = QtConcurrent::run([shared, clients] { return readAll(*shared, clients); });
    co_await QFuture<void>(reading);
    QList<CacheFill> fills = reading.takeResult();
    // The large tree is freed in a worker while the caches take what was read; nothing waits for it.
    static_cast<void>(QtConcurrent::run([last = std::move(shared)]() mutable { last.reset(); }));
    auto storing = store(std::move(fills));
    co_await std::move(storing);
}

} // namespace infra::whole_configuration
