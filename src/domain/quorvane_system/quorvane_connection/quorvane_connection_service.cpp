/*
 * Ties the login to a channel of session errors. Errors run from the adapter through the
 * subscription into the controller, and from there to the listeners of sessionErrorStream(). Login
 * and logout are free coroutines that share ownership of the adapter and the channel, so they can
 * finish after the service is gone.
 */
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"

#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "foundation/streams/stream_controller.h"
#include "foundation/streams/stream_subscription.h"

#include <stdexcept>

namespace domain {

namespace detail {

// The current channel and the subscription that feeds it from the adapter.
struct SessionErrorChannel
{
    std::unique_ptr<foundation::StreamController<SessionError>> controller;
    foundation::StreamSubscription subscription;
};

} // namespace detail

namespace {

using Channel = std::shared_ptr<detail::SessionErrorChannel>;

// Takes its arguments by value because the coroutine frame must own them across the suspension.
QCoro::Task<std::shared_ptr<const Quorvane>> login(std::shared_ptr<QuorvaneConnectionAdapter> adapter,
    Channel channel, QuorvaneAddress address, Username username, Password password)
{
    // Holds the refusal beyond the handler, so the subscription is cancelled before the same
    // exception goes on to the caller. The controller is left open.
    std::exception_ptr refused;
    try {
        co_return co_await adapter->connect(std::move(address), std::move(username), std::move(password));
    } catch (const InputError&) {
        refused = std::current_exception();
    }
    channel->subscription.cancel();
    std::rethrow_exception(refused);
}

QCoro::Task<> logout(std::shared_ptr<QuorvaneConnectionAdapter> adapter, Channel channel)
{
    // The feed stays up while the adapter disconnects, and is cut before the controller closes, so
    // that it adds nothing to a closed one.
    co_await adapter->disconnect();
    channel->subscription.cancel();
    if (channel->controller)
        channel->controller->close();
}

} // namespace

QuorvaneConnectionService::QuorvaneConnectionService(std::shared_ptr<QuorvaneConnectionAdapter> adapter)
    : m_adapter(std::move(adapter))
    , m_channel(std::make_shared<detail::SessionErrorChannel>())
{
}

QCoro::Task<std::shared_ptr<const Quorvane>> QuorvaneConnectionService::connect(
    QuorvaneAddress address, Username username, Password password)
{
    // This method is no coroutine, so the channel is replaced right at the call, before the login
    // begins. Streams taken from an earlier channel are not fed by the new one.
    setupSessionErrorStream();
    return login(m_adapter, m_channel, std::move(address), std::move(username), std::move(password));
}

QCoro::Task<> QuorvaneConnectionService::disconnect()
{
    return logout(m_adapter, m_channel);
}

QCoro::Task<> QuorvaneConnectionService::reconnect()
{
    return m_adapter->reconnect();
}

std::shared_ptr<const Quorvane> QuorvaneConnectionService::getCurrentQuorvane() const
{
    return m_adapter->connectedQuorvane();
}

void QuorvaneConnectionService::setupSessionErrorStream()
{
    // Cuts the old feed before its controller is replaced.
    m_channel->subscription.cancel();
    m_channel->controller = std::make_unique<foundation::StreamController<SessionError>>();
    // Weak, because the channel owns the subscription: a strong pointer in the callback could keep
    // the channel alive through itself.
    std::weak_ptr<detail::SessionErrorChannel> channel = m_channel;
    m_channel->subscription = m_adapter->sessionErrorState().listen([channel](const SessionError& error) {
        if (const auto current = channel.lock(); current && current->controller)
            current->controller->add(error);
    });
}

void QuorvaneConnectionService::closeSessionErrorStream()
{
    // The closed controller stays in place, so sessionErrorStream() does not throw afterwards but
    // gives the closed channel's stream.
    m_channel->subscription.cancel();
    if (m_channel->controller)
        m_channel->controller->close();
}

foundation::Stream<SessionError> QuorvaneConnectionService::sessionErrorStream() const
{
    if (!m_channel->controller)
        throw std::logic_error("the session-error stream is read before it was set up");
    return m_channel->controller->stream();
}

} // namespace domain
