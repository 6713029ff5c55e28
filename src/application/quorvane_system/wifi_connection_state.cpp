#include "application/quorvane_system/wifi_connection_state.h"

#include "foundation/text/text_form.h"

namespace app {

WifiConnectionState::WifiConnectionState(Variant value)
    : m_value(std::move(value))
{
}

QString WifiConnectionState::toString() const
{
    if (is<Unknown>())
        return QStringLiteral("WifiConnectionState.unknown()");
    if (is<NotConnected>())
        return QStringLiteral("WifiConnectionState.notConnected()");
    const Connected& connected = std::get<Connected>(m_value);
    return foundation::TextForm(QStringLiteral("WifiConnectionState.connected"))
        .field(QStringLiteral("networkName"), connected.networkName)
        .field(QStringLiteral("isConnectedToOriginalQuorvaneNetwork"),
            connected.isConnectedToOriginalQuorvaneNetwork)
        .toString();
}

} // namespace app
