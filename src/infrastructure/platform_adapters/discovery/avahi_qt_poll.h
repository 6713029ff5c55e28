#pragma once

#include <avahi-common/watch.h>

namespace infra {

// Runs the Avahi client's sockets and timers on the Qt event loop of the thread that creates it.
class AvahiQtPoll
{
public:
    AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* poll() const { return &m_poll; }

private:
    AvahiPoll m_poll;
};

} // namespace infra
