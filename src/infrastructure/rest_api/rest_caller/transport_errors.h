#pragma once

#include "infrastructure/quorvane_connection/untrusted_certificate_error.h"

#include <optional>
#include <stdexcept>

namespace infra {

// A try that failed on the way: connecting, TLS, a bound that ran out, a socket or HTTP failure.
// `requestSent` tells whether the request may have reached the controller.
class TransportError : public std::runtime_error
{
public:
    enum class Kind { timeout, tlsHandshake, connection };

    TransportError(Kind kind, const std::string& message, bool requestSent)
        : std::runtime_error(message)
        , m_kind(kind)
        , m_requestSent(requestSent)
    {
    }

    Kind kind() const { return m_kind; }
    bool requestSent() const { return m_requestSent; }

private:
    Kind m_kind;
    bool m_requestSent;
};

// How a try that got no answer ended: a failure to try again after, or a certificate without any pin, which
// is reported to the caller at once (trying again cannot help; the fingerprint lets the user decide). A
// certificate other than the pinned one carries both: the caller decides which one counts.
struct TryFailure
{
    std::optional<TransportError> failure;
    std::optional<UntrustedCertificateError> untrusted;
};

// A path that does not form a valid request target.
class InvalidUriError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The answer's body could not be read: the connection dropped, or it is not valid UTF-8.
class AnswerBodyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A request was asked for before the controller's address and credentials were given.
class NotConnectedError : public std::logic_error
{
public:
    NotConnectedError()
        : std::logic_error("no controller connection parameters set")
    {
    }
};

} // namespace infra
