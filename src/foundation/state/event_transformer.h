#pragma once

#include <QCoro/QCoroTask>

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

} // namespace foundation
