#pragma once

#include <memory>

namespace foundation {

namespace detail {

// What a subscription handle controls; implemented by each stream's listener record.
class SubscriptionLink
{
public:
    virtual ~SubscriptionLink() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

} // namespace detail

// The handle of one listener of a stream. Destroying it cancels the listener, so a subscription lives
// exactly as long as its owner keeps the handle. Cancelling is allowed at any time, also from inside the
// listener's own callback; a cancelled listener is never called again.
class StreamSubscription
{
public:
    StreamSubscription() = default;
    explicit StreamSubscription(std::shared_ptr<detail::SubscriptionLink> link);
    ~StreamSubscription();
    StreamSubscription(StreamSubscription&& other) noexcept = default;
    StreamSubscription& operator=(StreamSubscription&& other) noexcept;
    StreamSubscription(const StreamSubscription&) = delete;
    StreamSubscription& operator=(const StreamSubscription&) = delete;

    void cancel();
    // False once cancelled or after the stream has ended for this listener.
    bool isActive() const;

private:
    std::shared_ptr<detail::SubscriptionLink> m_link;
};

} // namespace foundation
