#pragma once

#include "foundation/state/dispose_handler.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace foundation {

// An observable value holder. Listeners are called synchronously on every setValue, also when the new value
// equals the old one: holders built on it decide themselves what counts as a change (a repository, for
// example, republishes an empty set). Once disposed, its listeners are dropped and setting a value is an
// error.
template <typename T> class ValueNotifier
{
public:
    using Listener = std::function<void(const T&)>;

    explicit ValueNotifier(T initial)
        : m_value(std::move(initial))
    {
    }
    virtual ~ValueNotifier() = default;
    ValueNotifier(const ValueNotifier&) = delete;
    ValueNotifier& operator=(const ValueNotifier&) = delete;

    const T& value() const { return m_value; }

    void setValue(T value)
    {
        if (m_disposed)
            throw std::logic_error("a value was set on a disposed notifier");
        m_value = std::move(value);
        notify();
    }

    // Adds `listener`; with `fireImmediately` it is called at once with the current value. The returned
    // handler removes it again and stays safe to call after the notifier is gone.
    DisposeHandler addListener(Listener listener, bool fireImmediately = true)
    {
        if (m_disposed)
            throw std::logic_error("a listener was added to a disposed notifier");
        auto entry = std::make_shared<Entry>(Entry { std::move(listener) });
        m_entries->push_back(entry);
        std::weak_ptr<Entries> entries = m_entries;
        std::weak_ptr<Entry> weakEntry = entry;
        DisposeHandler remove([entries, weakEntry] { removeEntry(entries.lock(), weakEntry.lock()); });
        if (fireImmediately)
            entry->listener(m_value);
        return remove;
    }

    bool hasListeners() const { return !m_entries->empty(); }
    bool isDisposed() const { return m_disposed; }

    virtual void dispose()
    {
        m_disposed = true;
        for (const auto& entry : *m_entries)
            entry->active = false;
        m_entries->clear();
    }

private:
    struct Entry
    {
        Listener listener;
        bool active = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    static void removeEntry(const std::shared_ptr<Entries>& entries, const std::shared_ptr<Entry>& entry)
    {
        if (!entry)
            return;
        entry->active = false;
        if (entries)
            std::erase(*entries, entry);
    }

    // Works on a copy of the list: a listener may add or remove listeners; one removed meanwhile is skipped.
    void notify()
    {
        const Entries snapshot = *m_entries;
        for (const auto& entry : snapshot) {
            if (entry->active)
                entry->listener(m_value);
        }
    }

    T m_value;
    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
    bool m_disposed = false;
};

} // namespace foundation
