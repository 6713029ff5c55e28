#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "misc/logger.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace infra::whole_configuration {
namespace {

using Answer = std::shared_ptr<const dto::Json>;

QList<QFuture<CacheFill>> startReading(
    const Answer& answer, const QList<std::shared_ptr<ICachableApi>>& clients)
{
    QList<QFuture<CacheFill>> reads;
    const auto rest = answer->find("rest");
    if (rest == answer->end() || !rest->is_object())
        return reads;
    const dto::Json* configuration = &*rest;
    for (const auto& client : clients) {
        reads.append(QtConcurrent::run(
            [answer, client, configuration] { return client->readShowChildren(*configuration); }));
    }
    return reads;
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
    Answer shared = std::make_shared<const dto::Json>(std::move(answer));
    QList<QFuture<CacheFill>> reads = startReading(shared, clients);
    QList<CacheFill> fills;
    for (QFuture<CacheFill>& read : reads) {
        co_await QFuture<void>(read);
        fills.append(read.takeResult());
    }
    auto released = QtConcurrent::run([last = std::move(shared)]() mutable { last.reset(); });
    co_await released;
    auto storing = store(std::move(fills));
    co_await std::move(storing);
}

} // namespace infra::whole_configuration
