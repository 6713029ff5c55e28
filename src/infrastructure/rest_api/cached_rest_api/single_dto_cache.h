#pragma once

#include "foundation/async/shared_result.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace infra {

// The cached outcome of one list read. Readers that come while the read is pending share it; a read that
// fails leaves the cache again, so the next reader asks the controller anew. Counts how often it dropped or
// replaced its value, so that what was built from it can be kept while it holds the same.
template <typename T> class SingleDtoCache
{
public:
    using Result = foundation::SharedResult<T>;
    using Fetch = std::function<QCoro::Task<T>()>;

    // The cached result, or the result of `fetch` called once and stored before anything else can run.
    Result get(const Fetch& fetch)
    {
        if (m_slot->cache)
            return *m_slot->cache;
        Result result = Result::of(fetch());
        m_slot->cache = result;
        result.onFinished([slot = std::weak_ptr(m_slot), identity = result.identity()](const T* value) {
            const auto held = slot.lock();
            if (!value && held && held->cache && held->cache->identity() == identity)
                held->replace(std::nullopt);
        });
        return result;
    }

    void invalidate() { m_slot->replace(std::nullopt); }
    // Stores a finished result, as if a read had just returned `value`.
    void set(T value) { m_slot->replace(Result::finished(std::move(value))); }
    bool isCached() const { return m_slot->cache.has_value(); }
    // How often the value was dropped or replaced (a first read only fills it): while the count stays, a
    // value read from the cache still stands.
    quint64 changes() const { return m_slot->changes; }

private:
    struct Slot
    {
        std::optional<Result> cache;
        quint64 changes = 0;

        void replace(std::optional<Result> result)
        {
            cache = std::move(result);
            ++changes;
        }
    };

    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};

} // namespace infra
