#pragma once

#include "domain/quorvane_system/error_handling/session_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {

// Logs in to a controller and keeps the record of the connected one.
class QuorvaneConnectionAdapter
{
public:
    virtual ~QuorvaneConnectionAdapter() = default;

    // The login; the record becomes the connected controller. A controller that was not found fails with
    // InputError(ipError: wrong), a refused password with InputError(passwordError: wrong).
    virtual QCoro::Task<std::shared_ptr<const Quorvane>> connect(
        QuorvaneAddress address, Username username, Password password)
        = 0;
    // Stops listening to communication errors and forgets the connected controller.
    virtual QCoro::Task<> disconnect() = 0;
    // Resets the communication monitor and the HTTP client; keeps the connected controller.
    virtual QCoro::Task<> reconnect() = 0;
    // One session error per communication error.
    virtual foundation::Stream<SessionError> sessionErrorState() const = 0;
    // None before a login and after disconnect().
    virtual std::shared_ptr<const Quorvane> connectedQuorvane() const = 0;
    // Replaces the connected record by a copy with the new host name, also in the logged-in scope.
    virtual void updateHostname(QString hostname) = 0;
    // Gives the REST caller the new password and replaces the connected record by a copy with it.
    virtual void updatePassword(Password password) = 0;
};

} // namespace domain
