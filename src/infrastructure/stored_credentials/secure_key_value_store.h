#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The platform's store for secrets: texts by text key, kept across runs. Failures throw SecureStoreError.
class SecureKeyValueStore
{
public:
    virtual ~SecureKeyValueStore() = default;

    // None when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Deleting a key that holds nothing succeeds.
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace infra
