#include "application/om_solo_connection/om_solo_connection_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString plain(const char* variant)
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
        return plain("loggedOut");
    if (is<LoggingIn>())
        return plain("loggingIn");
    if (is<LoggingOut>())
        return plain("loggingOut");
    if (is<Error>())
        return plain("error");
    return plain("reLoginNecessary");
}

} // namespace app
