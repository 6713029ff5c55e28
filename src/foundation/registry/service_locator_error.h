#pragma once

#include <QString>

#include <stdexcept>

namespace foundation {

// Everything the service registry refuses; the reason tells callers and tests which rule was broken.
class ServiceLocatorError : public std::runtime_error
{
public:
    enum class Reason {
        notRegistered, // no scope holds the type under that instance name
        alreadyRegistered, // the same type and instance name twice in one scope
        unknownScope, // no droppable scope of that name
        wrongArguments, // a factory asked with other arguments than it was registered with
    };

    ServiceLocatorError(Reason reason, const QString& message);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace foundation
