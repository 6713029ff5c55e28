#include "foundation/state/event_transformer.h"

#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"

#include <QTimer>

#include <deque>
#include <map>

namespace foundation {

namespace {

const QString handlerName = QStringLiteral("An event handler");

class Concurrent final : public EventTransformer
{
public:
    void add(Job job) override
    {
        if (!m_closed)
            fireAndForget(job(), handlerName);
    }
    void close() override { m_closed = true; }

private:
    bool m_closed = false;
};

struct JobQueue
{
    std::deque<EventTransformer::Job> jobs;
    bool running = false;
    bool closed = false;
};

// Shares the queue, not the transformer: the holder may go while a handler is running.
QCoro::Task<> runInTurn(std::shared_ptr<JobQueue> queue)
{
    queue->running = true;
    while (!queue->closed && !queue->jobs.empty()) {
        auto job = std::move(queue->jobs.front());
        queue->jobs.pop_front();
        try {
            co_await job();
        } catch (...) {
            detail::logDetachedFailure(handlerName, currentExceptionText());
        }
    }
    queue->running = false;
}

class Sequential final : public EventTransformer
{
public:
    ~Sequential() override { close(); }

    void add(Job job) override
    {
        if (m_queue->closed)
            return;
        m_queue->jobs.push_back(std::move(job));
        if (!m_queue->running)
            fireAndForget(runInTurn(m_queue));
    }

    void close() override
    {
        m_queue->closed = true;
        m_queue->jobs.clear();
    }

private:
    std::shared_ptr<JobQueue> m_queue = std::make_shared<JobQueue>();
};

class Debounce final : public EventTransformer
{
public:
    Debounce(std::chrono::milliseconds wait, std::unique_ptr<EventTransformer> then)
        : m_wait(wait)
        , m_then(std::move(then))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
        QObject::connect(&m_timer, &QTimer::timeout, [this] { passNewest(); });
    }

    void add(Job job) override
    {
        if (m_closed)
            return;
        m_newest = std::move(job);
        TimeSource::setInterval(m_timer, m_wait);
        m_timer.start();
    }

    void close() override
    {
        m_closed = true;
        m_timer.stop();
        m_newest = {};
        m_then->close();
    }

private:
    void passNewest()
    {
        if (m_newest)
            m_then->add(std::exchange(m_newest, {}));
    }

    const std::chrono::milliseconds m_wait;
    std::unique_ptr<EventTransformer> m_then;
    QTimer m_timer;
    Job m_newest;
    bool m_closed = false;
};

// Hands every job to a transformer that someone else owns and closes.
class PassTo final : public EventTransformer
{
public:
    explicit PassTo(EventTransformer& then)
        : m_then(then)
    {
    }

    void add(Job job) override { m_then.add(std::move(job)); }
    void close() override { }

private:
    EventTransformer& m_then;
};

class DebounceByKey final : public EventTransformer
{
public:
    DebounceByKey(std::chrono::milliseconds wait, std::unique_ptr<EventTransformer> then)
        : m_wait(wait)
        , m_then(std::move(then))
    {
    }

    void add(Job job) override { addWithKey(std::move(job), QString()); }

    void addWithKey(Job job, const QString& key) override
    {
        if (m_closed)
            return;
        auto found = m_debounces.find(key);
        if (found == m_debounces.end())
            found = m_debounces
                        .emplace(key, std::make_unique<Debounce>(m_wait, std::make_unique<PassTo>(*m_then)))
                        .first;
        found->second->add(std::move(job));
    }

    void close() override
    {
        m_closed = true;
        for (const auto& [key, debounce] : m_debounces)
            debounce->close();
        m_then->close();
    }

private:
    const std::chrono::milliseconds m_wait;
    // Outlives the debounces that pass jobs to it.
    std::unique_ptr<EventTransformer> m_then;
    std::map<QString, std::unique_ptr<Debounce>> m_debounces;
    bool m_closed = false;
};

} // namespace

EventTransformerFactory concurrent()
{
    return [] { return std::make_unique<Concurrent>(); };
}

EventTransformerFactory sequential()
{
    return [] { return std::make_unique<Sequential>(); };
}

EventTransformerFactory debounce(std::chrono::milliseconds wait, EventTransformerFactory then)
{
    return [wait, then] { return std::make_unique<Debounce>(wait, then()); };
}

EventTransformerFactory debounceByKey(std::chrono::milliseconds wait, EventTransformerFactory then)
{
    return [wait, then] { return std::make_unique<DebounceByKey>(wait, then()); };
}

} // namespace foundation
