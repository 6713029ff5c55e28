#pragma once

#include "foundation/async/shared_result.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace infra {

// Cached outcomes of reads by key. Readers of one key that come while its read is pending share it; a read
// that fails leaves the cache again, so the next reader of that key asks the controller anew. Counts the
// entries it drops or replaces, so that what was built from it can be kept while it holds the same.
template <typename T> class MultipleDtoCache
{
public:
    using Result = foundation::SharedResult<T>;
    using Fetch = std::function<QCoro::Task<T>(const QString& id)>;
    using Entries = QHash<QString, Result>;

    // The key's cached result, or the result of `fetch(id)` called once and stored before anything else runs.
    Result get(const Fetch& fetch, const QString& id)
    {
        const auto found = m_store->entries.constFind(id);
        if (found != m_store->entries.cend())
            return *found;
        Result result = Result::of(fetch(id));
        m_store->entries.insert(id, result);
        result.onFinished([store = std::weak_ptr(m_store), id, identity = result.identity()](const T* value) {
            if (!value)
                removeIfStillHeld(store.lock(), id, identity);
        });
        return result;
    }

    void invalidate()
    {
        m_store->entries.clear();
        ++m_store->changes;
    }
    void invalidateById(const QString& id)
    {
        m_store->entries.remove(id);
        ++m_store->changes;
    }

    // Stores a finished result under `id`, as if a read had just returned `value`.
    void put(const QString& id, T value)
    {
        m_store->entries.insert(id, Result::finished(std::move(value)));
        ++m_store->changes;
    }
    // Replaces every entry by finished results of `values`.
    // The values as finished entries: made apart from the cache, so that a worker can make thousands. The
    // values are moved in: hand over a table nothing else shares, or it is copied whole first.
    static Entries finishedEntries(QHash<QString, T> values)
    {
        Entries entries;
        entries.reserve(values.size());
        for (auto it = values.begin(); it != values.end(); ++it)
            entries.insert(it.key(), Result::finished(std::move(it.value())));
        return entries;
    }
    void replaceAll(Entries entries)
    {
        m_store->entries = std::move(entries);
        ++m_store->changes;
    }

    // Once each entry held now has finished with a value that `matches`, drops the entry if the key still
    // holds that same result; a later read or a refill under the key is kept.
    void invalidateWhenFinished(std::function<bool(const T&)> matches)
    {
        const Entries& entries = m_store->entries;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            it.value().onFinished([store = std::weak_ptr(m_store), id = it.key(),
                                      identity = it.value().identity(), matches](const T* value) {
                if (value && matches(*value))
                    removeIfStillHeld(store.lock(), id, identity);
            });
        }
    }

    bool isCached(const QString& id) const { return m_store->entries.contains(id); }
    qsizetype size() const { return m_store->entries.size(); }
    // How often entries were dropped or replaced (a first read of a key only adds one): while the count
    // stays, every value read from the cache still stands.
    quint64 changes() const { return m_store->changes; }

private:
    struct Store
    {
        Entries entries;
        quint64 changes = 0;
    };

    static void removeIfStillHeld(
        const std::shared_ptr<Store>& store, const QString& id, const void* identity)
    {
        if (!store)
            return;
        const auto found = store->entries.constFind(id);
        if (found != store->entries.cend() && found->identity() == identity) {
            store->entries.remove(id);
            ++store->changes;
        }
    }

    std::shared_ptr<Store> m_store = std::make_shared<Store>();
};

} // namespace infra
