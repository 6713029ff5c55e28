#pragma once

#include "foundation/async/shared_result.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace infra {

// Cached outcomes of reads by key. Readers of one key that come while its read is pending share it; a read
// that fails leaves the cache again, so the next reader of that key asks the controller anew.
template <typename T> class MultipleDtoCache
{
public:
    using Result = foundation::SharedResult<T>;
    using Fetch = std::function<QCoro::Task<T>(const QString& id)>;
    using Entries = QHash<QString, Result>;

    // The key's cached result, or the result of `fetch(id)` called once and stored before anything else runs.
    Result get(const Fetch& fetch, const QString& id)
    {
        const auto found = m_map->constFind(id);
        if (found != m_map->cend())
            return *found;
        Result result = Result::of(fetch(id));
        m_map->insert(id, result);
        result.onFinished([map = std::weak_ptr(m_map), id, identity = result.identity()](const T* value) {
            if (!value)
                removeIfStillHeld(map.lock(), id, identity);
        });
        return result;
    }

    void invalidate() { m_map->clear(); }
    void invalidateById(const QString& id) { m_map->remove(id); }

    // Stores a finished result under `id`, as if a read had just returned `value`.
    void put(const QString& id, T value) { m_map->insert(id, Result::finished(std::move(value))); }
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
    void replaceAll(Entries entries) { *m_map = std::move(entries); }

    // Once each entry held now has finished with a value that `matches`, drops the entry if the key still
    // holds that same result; a later read or a refill under the key is kept.
    void invalidateWhenFinished(std::function<bool(const T&)> matches)
    {
        for (auto it = m_map->cbegin(); it != m_map->cend(); ++it) {
            it.value().onFinished([map = std::weak_ptr(m_map), id = it.key(),
                                      identity = it.value().identity(), matches](const T* value) {
                if (value && matches(*value))
                    removeIfStillHeld(map.lock(), id, identity);
            });
        }
    }

    bool isCached(const QString& id) const { return m_map->contains(id); }
    qsizetype size() const { return m_map->size(); }

private:
    static void removeIfStillHeld(
        const std::shared_ptr<Entries>& map, const QString& id, const void* identity)
    {
        if (!map)
            return;
        const auto found = map->constFind(id);
        if (found != map->cend() && found->identity() == identity)
            map->remove(id);
    }

    std::shared_ptr<Entries> m_map = std::make_shared<Entries>();
};

} // namespace infra
