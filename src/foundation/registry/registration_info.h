#pragma once

#include <QString>

namespace foundation {

// How the registry builds the object of a registration.
enum class RegistrationLifetime {
    factory, // a new object per request, none kept
    factoryWithArguments, // as factory, the request passes one or two arguments
    lazySingleton, // built at the first request, then kept while its scope lives
    singleton, // built (or handed over) at registration
};

// "factory", "factoryWithArguments", "lazySingleton", "singleton".
QString toText(RegistrationLifetime lifetime);

// One row of the registry's read-only listing.
struct RegistrationInfo
{
    // The readable name of the registered type, with its namespace ("app::GetGroupsCubit").
    QString typeName;
    // Empty: unnamed.
    QString instanceName;
    RegistrationLifetime lifetime;
    QString scopeName;
    // The scope's drop gives the object to an action (disposes it).
    bool disposedAtDrop = false;
    // The scope keeps a built object.
    bool built = false;

    friend bool operator==(const RegistrationInfo&, const RegistrationInfo&) = default;
};

} // namespace foundation
