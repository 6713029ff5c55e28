#include "infrastructure/light_management/device_interfaces/poll_timer.h"

#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"

#include <QTimer>

namespace infra {

struct PollTimer::Ticks
{
    Poll poll;
    bool pollInFlight = false;
};

namespace {

QCoro::Task<> runPoll(std::shared_ptr<PollTimer::Ticks> ticks)
{
    auto polling = foundation::attempt(ticks->poll());
    const foundation::Attempt<std::monostate> polled = co_await std::move(polling);
    ticks->pollInFlight = false;
    if (polled.failed())
        std::rethrow_exception(polled.error);
}

} // namespace

PollTimer::PollTimer()
    : m_ticks(std::make_shared<Ticks>())
{
}

PollTimer::~PollTimer()
{
    stop();
}

void PollTimer::start(std::chrono::milliseconds period, Poll poll)
{
    stop();
    m_ticks->poll = std::move(poll);
    m_timer = new QTimer();
    foundation::TimeSource::setInterval(*m_timer, period);
    std::weak_ptr<Ticks> weak = m_ticks;
    QObject::connect(m_timer, &QTimer::timeout, [weak] {
        const auto ticks = weak.lock();
        if (!ticks || ticks->pollInFlight)
            return;
        ticks->pollInFlight = true;
        foundation::fireAndForget(runPoll(ticks), QStringLiteral("poll"));
    });
    m_timer->start();
}

void PollTimer::stop()
{
    // The timer may be the one whose tick got here: it goes once its signal is done.
    if (QTimer* timer = std::exchange(m_timer, nullptr)) {
        timer->stop();
        timer->deleteLater();
    }
}

} // namespace infra
