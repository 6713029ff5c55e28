#include "infrastructure/platform_adapters/discovery/avahi_qt_poll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/time.h>

// Avahi looks these up by name; they are its opaque watch and timeout handles.
struct AvahiWatch
{
    int fd = -1;
    AvahiWatchEvent happened = static_cast<AvahiWatchEvent>(0);
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

struct AvahiTimeout
{
    QTimer* timer = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
};

namespace infra {
namespace {

void fire(AvahiWatch* watch, AvahiWatchEvent event)
{
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

// Avahi may change or free a watch from inside its callback, that is inside the notifier's signal: the
// notifier is switched off at once and deleted later.
void retire(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

QSocketNotifier* notifierFor(AvahiWatch* watch, QSocketNotifier::Type type, AvahiWatchEvent event)
{
    auto* notifier = new QSocketNotifier(watch->fd, type);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [watch, event] { fire(watch, event); });
    return notifier;
}

void applyEvents(AvahiWatch* watch, AvahiWatchEvent events)
{
    retire(watch->read);
    retire(watch->write);
    if (events & AVAHI_WATCH_IN)
        watch->read = notifierFor(watch, QSocketNotifier::Read, AVAHI_WATCH_IN);
    if (events & AVAHI_WATCH_OUT)
        watch->write = notifierFor(watch, QSocketNotifier::Write, AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(
    const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback, void* userdata)
{
    auto* watch = new AvahiWatch;
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    applyEvents(watch, event);
    return watch;
}

void watchUpdate(AvahiWatch* watch, AvahiWatchEvent event)
{
    applyEvents(watch, event);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* watch)
{
    return watch->happened;
}

void watchFree(AvahiWatch* watch)
{
    retire(watch->read);
    retire(watch->write);
    delete watch;
}

// Arms the timer for an absolute time; a null time disarms it.
void armTimeout(AvahiTimeout* timeout, const struct timeval* tv)
{
    timeout->timer->stop();
    if (!tv)
        return;
    struct timeval now
    {
    };
    gettimeofday(&now, nullptr);
    const long long ms
        = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000 + (tv->tv_usec - now.tv_usec) / 1000;
    timeout->timer->start(static_cast<int>(ms > 0 ? ms : 0));
}

AvahiTimeout* timeoutNew(
    const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata)
{
    auto* timeout = new AvahiTimeout;
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->timer = new QTimer;
    timeout->timer->setSingleShot(true);
    QObject::connect(timeout->timer, &QTimer::timeout, timeout->timer,
        [timeout] { timeout->callback(timeout, timeout->userdata); });
    armTimeout(timeout, tv);
    return timeout;
}

void timeoutUpdate(AvahiTimeout* timeout, const struct timeval* tv)
{
    armTimeout(timeout, tv);
}

// Freed from inside its own callback too: the timer goes later.
void timeoutFree(AvahiTimeout* timeout)
{
    timeout->timer->stop();
    timeout->timer->deleteLater();
    delete timeout;
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
    : m_poll { this, watchNew, watchUpdate, watchGetEvents, watchFree, timeoutNew, timeoutUpdate,
        timeoutFree }
{
}

} // namespace infra
