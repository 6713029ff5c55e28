#include "foundation/async/time_source.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <cmath>

namespace foundation {
namespace {

double& currentScale()
{
    static double factor = 1.0;
    return factor;
}

} // namespace

double TimeSource::scale()
{
    return currentScale();
}

void TimeSource::setScale(double factor)
{
    Q_ASSERT(factor >= 0.0);
    currentScale() = factor;
}

std::chrono::milliseconds TimeSource::scaled(std::chrono::milliseconds duration)
{
    if (duration.count() <= 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::llround(static_cast<double>(duration.count()) * currentScale()));
}

void TimeSource::setInterval(QTimer& timer, std::chrono::milliseconds interval)
{
    timer.setInterval(scaled(interval));
}

void TimeSource::singleShot(
    std::chrono::milliseconds delay, const QObject* context, std::function<void()> callback)
{
    QTimer::singleShot(scaled(delay), context, std::move(callback));
}

TimeSource::ScopedScale::ScopedScale(double factor)
    : m_previous(scale())
{
    setScale(factor);
}

TimeSource::ScopedScale::~ScopedScale()
{
    setScale(m_previous);
}

QCoro::Task<> delay(std::chrono::milliseconds duration)
{
    // A coarse timer may fire up to 5 % early; a delay is a lower bound that callers' timing rules rely on.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(TimeSource::scaled(duration));
    co_await timer;
}

} // namespace foundation
