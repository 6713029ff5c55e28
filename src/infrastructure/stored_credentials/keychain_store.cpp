#include "infrastructure/stored_credentials/keychain_store.h"

#include "infrastructure/stored_credentials/secure_store_error.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

#include <chrono>
#include <memory>

namespace infra {
namespace {

// The store may ask the user to unlock it; that answer is awaited, but not for ever.
constexpr std::chrono::minutes kJobBound { 2 };

struct JobDeleter
{
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};
using JobHandle = std::unique_ptr<QKeychain::Job, JobDeleter>;

template <typename J> J* prepared(J* job, const QString& key)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

void throwOnError(const QKeychain::Job& job)
{
    if (job.error() != QKeychain::NoError)
        throw SecureStoreError(job.errorString());
}

} // namespace

KeychainStore::KeychainStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<QKeychain::Job*> KeychainStore::run(QKeychain::Job* job)
{
    auto finished = qCoro(job, &QKeychain::Job::finished, kJobBound);
    job->start();
    const std::optional<QKeychain::Job*> ended = co_await std::move(finished);
    if (!ended) {
        // The job keeps running; it frees itself when it ends.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        throw SecureStoreError(QStringLiteral("the secure store did not answer"));
    }
    co_return job;
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key)
{
    auto* job = prepared(new QKeychain::ReadPasswordJob(m_service), key);
    auto running = run(job);
    JobHandle done(co_await std::move(running));
    auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(done.get());
    if (readJob->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    throwOnError(*readJob);
    co_return readJob->textData();
}

QCoro::Task<> KeychainStore::write(QString key, QString value)
{
    auto* job = prepared(new QKeychain::WritePasswordJob(m_service), key);
    job->setTextData(value);
    auto running = run(job);
    JobHandle done(co_await std::move(running));
    throwOnError(*done);
}

QCoro::Task<> KeychainStore::remove(QString key)
{
    auto* job = prepared(new QKeychain::DeletePasswordJob(m_service), key);
    auto running = run(job);
    JobHandle done(co_await std::move(running));
    if (done->error() != QKeychain::EntryNotFound)
        throwOnError(*done);
}

} // namespace infra
