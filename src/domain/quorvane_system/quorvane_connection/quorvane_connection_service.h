#pragma once

#include "domain/quorvane_system/error_handling/session_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {

class QuorvaneConnectionAdapter;

namespace detail {
struct SessionErrorChannel;
} // namespace detail

// Login, reload and logout, framed by the channel of session errors: the channel lives from connect() (or
// the end of a reload) to disconnect() (or the start of a reload); its listeners learn its end.
class QuorvaneConnectionService
{
public:
    explicit QuorvaneConnectionService(std::shared_ptr<QuorvaneConnectionAdapter> adapter);

    // Opens a new session-error channel and logs in. A refused address or password (InputError) also ends
    // the subscription to the adapter's errors; any other failure leaves it until disconnect() or the next
    // setupSessionErrorStream().
    QCoro::Task<std::shared_ptr<const Quorvane>> connect(
        QuorvaneAddress address, Username username, Password password);
    QCoro::Task<> disconnect();
    // Resets the communication of the adapter; the session-error channel is not touched.
    QCoro::Task<> reconnect();
    std::shared_ptr<const Quorvane> getCurrentQuorvane() const;

    // A new broadcast channel, fed by the adapter's session errors.
    void setupSessionErrorStream();
    // Ends the subscription to the adapter and closes the channel; nothing when there is none.
    void closeSessionErrorStream();
    // The stream of the current channel. Throws std::logic_error before the first setupSessionErrorStream().
    foundation::Stream<SessionError> sessionErrorStream() const;

private:
    std::shared_ptr<QuorvaneConnectionAdapter> m_adapter;
    // Shared with a running connect(), which may outlive the service.
    std::shared_ptr<detail::SessionErrorChannel> m_channel;
};

} // namespace domain
