#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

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

void store(const QList<CacheFill>& fills)
{
    for (const CacheFill& fill : fills) {
        try {
            fill.store();
        } catch (...) {
            foundation::log(QStringLiteral("Filling a cache from the whole configuration failed: ")
                    + foundation::currentExceptionText(),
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
    for (QFuture<CacheFill>& read : reads)
        fills.append(co_await read);
    auto released = QtConcurrent::run([last = std::move(shared)]() mutable { last.reset(); });
    co_await released;
    store(fills);
}

} // namespace infra::whole_configuration
