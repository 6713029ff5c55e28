#include "application/om_solo_connection/om_solo_connection_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString plainSoloState(const char* variant)
{
    return QStringLiteral("OmSoloConnectionState.") + QLatin1String(variant) + QStringLiteral("()");
}

} // namespace

OmSoloConnectionState::OmSoloConnectionState(Variant value)
    : m_value(std::move(value))
{
}

QString OmSoloConnectionState::toString() const
{
    if (const auto* loggedIn = as<LoggedIn>()) {
        return foundation::TextForm(QStringLiteral("OmSoloConnectionState.loggedIn"))
            .field(QStringLiteral("isOnline"), loggedIn->isOnline)
            .field(QStringLiteral("userDetails"), loggedIn->userDetails)
            .toString();
    }
    if (is<LoggedOut>())
        return plainSoloState("loggedOut");
    if (is<LoggingIn>())
        return plainSoloState("loggingIn");
    if (is<LoggingOut>())
        return plainSoloState("loggingOut");
    if (is<Error>())
        return plainSoloState("error");
    return plainSoloState("reLoginNecessary");
}

} // namespace app
