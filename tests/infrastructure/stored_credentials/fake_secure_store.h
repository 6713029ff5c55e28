#pragma once

#include "infrastructure/stored_credentials/secure_key_value_store.h"
#include "infrastructure/stored_credentials/secure_store_error.h"

#include <QMap>

namespace test {

// A secure store in memory that can be told to fail, for the failure paths a real store seldom shows.
class FakeSecureStore : public infra::SecureKeyValueStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        failIfBroken();
        co_return entries.contains(key) ? std::optional<QString>(entries.value(key)) : std::nullopt;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        failIfBroken();
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        failIfBroken();
        entries.remove(key);
        co_return;
    }

    QMap<QString, QString> entries;
    bool broken = false;

private:
    void failIfBroken() const
    {
        if (broken)
            throw infra::SecureStoreError(QStringLiteral("The keyring is locked"));
    }
};

} // namespace test
