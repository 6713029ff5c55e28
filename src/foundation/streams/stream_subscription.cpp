#include "foundation/streams/stream_subscription.h"

namespace foundation {

StreamSubscription::StreamSubscription(std::shared_ptr<detail::SubscriptionLink> link)
    : m_link(std::move(link))
{
}

StreamSubscription::~StreamSubscription()
{
    cancel();
}

StreamSubscription& StreamSubscription::operator=(StreamSubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_link = std::move(other.m_link);
    }
    return *this;
}

void StreamSubscription::cancel()
{
    if (auto link = std::move(m_link))
        link->cancel();
}

bool StreamSubscription::isActive() const
{
    return m_link && m_link->isActive();
}

} // namespace foundation
