/*
 * Maps each lifetime to the text of its enumerator's name.
 */
#include "foundation/registry/registration_info.h"

namespace foundation {

QString toText(RegistrationLifetime lifetime)
{
    switch (lifetime) {
    case RegistrationLifetime::factory:
        return QStringLiteral("factory");
    case RegistrationLifetime::factoryWithArguments:
        return QStringLiteral("factoryWithArguments");
    case RegistrationLifetime::lazySingleton:
        return QStringLiteral("lazySingleton");
    case RegistrationLifetime::singleton:
        return QStringLiteral("singleton");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is a
    // null QString.
    return {};
}

} // namespace foundation
