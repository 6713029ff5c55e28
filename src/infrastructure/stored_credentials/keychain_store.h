#pragma once

#include "infrastructure/stored_credentials/secure_key_value_store.h"

namespace QKeychain {
class Job;
}

namespace infra {

// The secure store of the desktop session (the Secret Service on Linux) through QtKeychain. Without a
// running store every operation fails; nothing ever falls back to a plain-text file.
class KeychainStore : public SecureKeyValueStore
{
public:
    // `service` groups the entries of this application in the store.
    explicit KeychainStore(QString service = QStringLiteral("Quorvane"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    // Starts `job` and waits, bounded, for its end; the job is released afterwards.
    static QCoro::Task<QKeychain::Job*> run(QKeychain::Job* job);

    QString m_service;
};

} // namespace infra
