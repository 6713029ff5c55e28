#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace foundation {

// Decides when the handler of each event of one type runs. A job starts one handler run for one event;
// a transformer never lets what a job throws escape (it is logged) and runs nothing after close().
class EventTransformer
{
public:
    using Job = std::function<QCoro::Task<>()>;

    virtual ~EventTransformer() = default;
    virtual void add(Job job) = 0;
    // An event that carries a key; only transformers that treat keys apart look at it.
    virtual void addWithKey(Job job, const QString& key)
    {
        Q_UNUSED(key);
        add(std::move(job));
    }
    // Drops waiting jobs; a handler already running goes on.
    virtual void close() = 0;
};

using EventTransformerFactory = std::function<std::unique_ptr<EventTransformer>()>;

// Each handler starts as soon as its event arrives, also while others run.
EventTransformerFactory concurrent();
// Each handler starts when the one before it has finished.
EventTransformerFactory sequential();
// An event passes on to `then` only when `wait` (through the time source) has gone by without a newer
// event; of a burst only the newest one passes.
EventTransformerFactory debounce(std::chrono::milliseconds wait, EventTransformerFactory then);
// As debounce, for each key apart: of each key's burst only the newest event passes, into the one `then`
// that all keys share.
EventTransformerFactory debounceByKey(std::chrono::milliseconds wait, EventTransformerFactory then);

} // namespace foundation
