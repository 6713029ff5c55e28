#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace infra {

// The platform's key-value store under the typed preferences: it keeps plain values by text key.
class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    virtual bool containsKey(const QString& key) const = 0;
    // The stored value, absent when the key has none.
    virtual std::optional<QVariant> read(const QString& key) const = 0;
    // Returns whether the store accepted the value.
    virtual bool write(const QString& key, const QVariant& value) = 0;
};

} // namespace infra
